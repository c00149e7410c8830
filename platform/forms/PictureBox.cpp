/*
 * Keeps a box, its border, its drawing surface and its still picture in step. The surface takes
 * the outer size less the border on both sides, and is refitted when the size or the border
 * changes. With AutoSize on it works the other way: the picture and border decide the outer size.
 * Form data mostly just fills fields, and designLoaded then hands them to the surface and fits the
 * sizes.
 */
#include "platform/forms/PictureBox.h"

#include <cmath>

#include "platform/forms/DesignWriter.h"
#include "platform/forms/Root.h"
#include "platform/gdi/PictureFiles.h"

namespace platform::forms {

namespace {
int toPixels(double twips) {
    double px = std::round(twips / kTwipsPerPixel);
    // Clamped because casting a double outside the range of int is undefined.
    return px > 1e9 ? 1000000000 : px < -1e9 ? -1000000000 : static_cast<int>(px);
}
}  // namespace

PictureBox::PictureBox(Root& root, Container& container, std::u16string name,
                       std::optional<int> index)
    : WindowedControl(root, container, std::move(name), index),
      surface_(std::make_unique<Surface>(1, 1, backColor_)) {
    font_.onChange([this] { changed(); });
    // The damaged area is dropped: damage anywhere reports the whole control as changed.
    surface_->onDamage([this](const gdi::Rect&) { changed(); });
}

PictureBox::~PictureBox() = default;

void PictureBox::fitSurface() {
    int b = borderPixels();
    // A bordered box 900 twips wide is 60 pixels, which leaves the surface 56.
    surface_->resize(toPixels(twipsFromUnits(width_, true)) - 2 * b,
                     toPixels(twipsFromUnits(height_, false)) - 2 * b);
}

void PictureBox::resized() {
    // Fitted before the event, so a Resize procedure already works on a surface of the new size.
    fitSurface();
    raise(u"Resize");
}

void PictureBox::fitToPicture() {
    if (!autoSize_ || !picture_ || !picture_->Handle()) return;
    int b = borderPixels();
    // A picture 100 pixels wide with a border needs 104 pixels, or 1560 twips.
    double w = (picture_->pixelWidth() + 2 * b) * static_cast<double>(kTwipsPerPixel);
    double h = (picture_->pixelHeight() + 2 * b) * static_cast<double>(kTwipsPerPixel);
    setSize(unitsFromTwips(w, true), unitsFromTwips(h, false));
}

void PictureBox::Picture(StdPicture p) {
    picture_ = std::move(p);
    surface_->setPicture(picture_);
    fitToPicture();
    changed();
}

void PictureBox::AutoSize(bool v) {
    autoSize_ = v;
    // Turning AutoSize off leaves the box at its present size, since fitToPicture then returns at
    // once.
    fitToPicture();
}

void PictureBox::BackColor(OLE_COLOR v) {
    backColor_ = v;
    surface_->setBackColor(v);
}

void PictureBox::BorderStyle(short v) {
    if (v != 0 && v != 1) com::raiseError(com::errInvalidPropertyValue);
    borderStyle_ = v;
    // The outer size has not changed yet, but the inner one has: dropping the border of a 60 pixel
    // box widens its surface from 56 to 60. Only then may AutoSize alter the outer size.
    fitSurface();
    fitToPicture();
    changed();
}

float PictureBox::ScaleWidth() const {
    // A bordered box of 900 twips has 840 inside, or 56 when the scale is pixels. A box smaller
    // than its border reports 0, not a negative size.
    double inner = twipsFromUnits(width_, true) - 2.0 * borderPixels() * kTwipsPerPixel;
    return static_cast<float>(std::max(0.0, inner) / twipsPerUnit());
}

float PictureBox::ScaleHeight() const {
    double inner = twipsFromUnits(height_, false) - 2.0 * borderPixels() * kTwipsPerPixel;
    return static_cast<float>(std::max(0.0, inner) / twipsPerUnit());
}

void PictureBox::Refresh() {
    surface_->repaint();
    changed();
}

TwipsRect PictureBox::clientRootRect() const {
    TwipsRect r = rootRect();
    double b = borderPixels() * static_cast<double>(kTwipsPerPixel);
    return {r.left + b, r.top + b, std::max(0.0, r.width - 2 * b), std::max(0.0, r.height - 2 * b)};
}

bool PictureBox::applyDesign(const DesignReader& r) {
    if (r.is("Picture")) {
        auto bytes = r.asset();
        try {
            picture_ = gdi::loadPictureFromBytes(bytes);
        } catch (const com::RuntimeError& e) {
            r.fail("not a picture: " + com::toUtf8(e.description()));
        }
    } else if (r.is("AutoSize")) autoSize_ = r.boolean();
    else if (r.is("AutoRedraw")) surface_->setAutoRedraw(r.boolean());
    else if (r.is("BackColor")) backColor_ = r.color();
    else if (r.is("ForeColor")) foreColor_ = r.color();
    else if (r.is("BorderStyle")) borderStyle_ = static_cast<short>(r.integer(0, 1));
    else if (r.is("ScaleMode")) {
        auto v = r.integer(1, 3);
        // The range check lets 2 through because it lies between the two accepted values, so it is
        // refused here.
        if (v == 2) r.fail("only twips (1) and pixels (3)");
        scaleMode_ = static_cast<short>(v);
    } else return WindowedControl::applyDesign(r);
    return true;
}

bool PictureBox::applyDesignGroup(const FormGroup& g, const FormSource& source) {
    return applyFontGroup(g, source) || WindowedControl::applyDesignGroup(g, source);
}

// Runs after the properties are read, so their order in the form data does not matter: AutoSize
// may come before Picture or BorderStyle.
void PictureBox::designLoaded() {
    surface_->setBackColor(backColor_);
    surface_->setPicture(picture_);
    fitSurface();
    fitToPicture();
}

void PictureBox::saveDesign(FormNode& node) const {
    if (autoSize_) putBool(node, "AutoSize", true);
    if (surface_->autoRedraw()) putBool(node, "AutoRedraw", true);
    if (backColor_ != vbButtonFace) putNumber(node, "BackColor", backColor_);
    if (foreColor_ != vbButtonText) putNumber(node, "ForeColor", foreColor_);
    // The default is 1, so only a box without a border writes this entry.
    if (borderStyle_ != 1) putNumber(node, "BorderStyle", borderStyle_);
    if (scaleMode_ != vbTwips) putNumber(node, "ScaleMode", scaleMode_);
    WindowedControl::saveDesign(node);
    saveFont(node);
}

}  // namespace platform::forms
