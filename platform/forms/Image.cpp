/*
 * Gives an image control the size of its picture unless Stretch is set. The setters store a value,
 * refit and then call changed, while applyDesign just stores, leaving the fit to designLoaded.
 */
#include "platform/forms/Image.h"

#include "platform/forms/DesignWriter.h"
#include "platform/forms/Root.h"
#include "platform/gdi/PictureFiles.h"

namespace platform::forms {

Image::Image(Root& root, Container& container, std::u16string name, std::optional<int> index)
    : RectControl(root, container, std::move(name), index) {}

void Image::fit() {
    if (stretch_ || !picture_ || !picture_->Handle()) return;
    // Two pixels on each side when there is a border: a picture 100 pixels wide gives 100 + 2 * 2
    // = 104. Without a picture or a handle the present size stays.
    double b = borderStyle_ ? 2.0 : 0.0;
    setSize(unitsFromTwips((picture_->pixelWidth() + 2 * b) * kTwipsPerPixel, true),
            unitsFromTwips((picture_->pixelHeight() + 2 * b) * kTwipsPerPixel, false));
}

void Image::Picture(StdPicture p) {
    picture_ = std::move(p);
    fit();
    changed();
}

void Image::Stretch(bool v) {
    stretch_ = v;
    fit();
    changed();
}

void Image::BorderStyle(short v) {
    if (v != 0 && v != 1) com::raiseError(com::errInvalidPropertyValue);
    borderStyle_ = v;
    fit();
    changed();
}

bool Image::applyDesign(const DesignReader& r) {
    if (r.is("Picture")) {
        auto bytes = r.asset();
        // A decoding error is passed to the reader's fail, so that it is reported as a fault in
        // the form data.
        try {
            picture_ = gdi::loadPictureFromBytes(bytes);
        } catch (const com::RuntimeError& e) {
            r.fail("not a picture: " + com::toUtf8(e.description()));
        }
    } else if (r.is("Stretch")) stretch_ = r.boolean();
    else if (r.is("BorderStyle")) borderStyle_ = static_cast<short>(r.integer(0, 1));
    else return RectControl::applyDesign(r);
    return true;
}

void Image::saveDesign(FormNode& node) const {
    if (stretch_) putBool(node, "Stretch", true);
    if (borderStyle_) putNumber(node, "BorderStyle", borderStyle_);
    RectControl::saveDesign(node);
}

}  // namespace platform::forms
