/*
 * Holds a label's properties and, with AutoSize on, sizes it to its caption. Changes that can
 * alter the text's extent go through refit(), which measures at once on a shown root and otherwise
 * marks the size as due; fit() does the measuring and clears that mark. Design values go straight
 * into the fields without a fit, and designLoaded() then asks for a single one. saveDesign()
 * writes the keys that applyDesign() reads.
 */
#include "platform/forms/Label.h"

#include <cmath>

#include "platform/forms/DesignWriter.h"
#include "platform/forms/Root.h"
#include "platform/forms/TextMeasure.h"

namespace platform::forms {

Label::Label(Root& root, Container& container, std::u16string name, std::optional<int> index)
    : RectControl(root, container, std::move(name), index) {
    // Font changes made through Font() bypass the label's setters; this callback is how they reach
    // the size and the painting.
    font_.onChange([this] {
        refit();
        changed();
    });
}

void Label::Caption(std::u16string v) {
    caption_ = std::move(v);
    refit();
    changed();
}

void Label::AutoSize(bool v) {
    // Switched off, it keeps the size it has, a fit still due included.
    if (!v) settleSize();
    // Assigned after settling, because fit() returns without measuring once this flag is false and
    // the due size would be lost.
    autoSize_ = v;
    refit();
}

void Label::WordWrap(bool v) {
    // Wrapping keeps the width, the one an unwrapped fit still due gives it.
    if (v && !wordWrap_) settleSize();
    // fit() picks wrapped or unwrapped measuring by this flag, so it may change only after the due
    // fit has run.
    wordWrap_ = v;
    refit();
    changed();
}

void Label::BackStyle(short v) {
    if (v != vbTransparent && v != vbOpaque) com::raiseError(com::errInvalidPropertyValue);
    backStyle_ = v;
    changed();
}

void Label::BorderStyle(short v) {
    if (v != 0 && v != 1) com::raiseError(com::errInvalidPropertyValue);
    borderStyle_ = v;
    refit();
    changed();
}

void Label::Alignment(short v) {
    if (v < 0 || v > 2) com::raiseError(com::errInvalidPropertyValue);
    alignment_ = v;
    changed();
}

void Label::ForeColor(OLE_COLOR v) {
    foreColor_ = v;
    changed();
}

void Label::BackColor(OLE_COLOR v) {
    backColor_ = v;
    changed();
}

void Label::refit() {
    if (!autoSize_) return;
    // A shown root repaints the label's area, so it needs the size now.
    if (root().rootShown())
        fit();
    else
        sizeDue_ = true;
}

void Label::fit() {
    sizeDue_ = false;
    // The fitting_ flag keeps a call made while setSize() runs from starting a second fit inside
    // the first.
    if (!autoSize_ || fitting_) return;
    fitting_ = true;
    // The border takes one pixel on each side.
    double border = borderStyle_ ? 2.0 : 0.0;
    std::u16string shown = displayCaption(caption_);
    TextExtent e;
    double wTwips;
    if (wordWrap_) {
        // At 15 twips per pixel, a bordered label 3000 twips wide wraps at 200 - 2 = 198 pixels.
        // The floor of 1 below keeps a very narrow label from asking for a zero or negative width.
        double wrapPx = twipsFromUnits(width_, true) / kTwipsPerPixel - border;
        e = measureText(font_, shown, wrapPx > 1 ? wrapPx : 1);
        wTwips = twipsFromUnits(width_, true);
    } else {
        e = measureText(font_, shown);
        // Rounding up keeps the last partial pixel of text: 20.3 pixels with a border become 21 +
        // 2 = 23 pixels, or 345 twips.
        wTwips = (std::ceil(e.width) + border) * kTwipsPerPixel;
    }
    double hTwips = (std::ceil(e.height) + border) * kTwipsPerPixel;
    setSize(unitsFromTwips(wTwips, true), unitsFromTwips(hTwips, false));
    fitting_ = false;
}

bool Label::applyDesign(const DesignReader& r) {
    if (r.is("Caption")) caption_ = r.text();
    else if (r.is("AutoSize")) autoSize_ = r.boolean();
    else if (r.is("WordWrap")) wordWrap_ = r.boolean();
    else if (r.is("BackStyle")) backStyle_ = static_cast<short>(r.integer(0, 1));
    else if (r.is("BorderStyle")) borderStyle_ = static_cast<short>(r.integer(0, 1));
    else if (r.is("Alignment")) alignment_ = static_cast<short>(r.integer(0, 2));
    else if (r.is("ForeColor")) foreColor_ = r.color();
    else if (r.is("BackColor")) backColor_ = r.color();
    else return RectControl::applyDesign(r);
    return true;
}

bool Label::applyDesignGroup(const FormGroup& g, const FormSource& source) {
    return applyFontGroup(g, source) || RectControl::applyDesignGroup(g, source);
}

void Label::saveDesign(FormNode& node) const {
    // The caption is written even when empty. The values below are skipped when they equal the
    // initial values in Label.h, so changing a default there means changing its test here.
    putText(node, "Caption", caption_);
    if (autoSize_) putBool(node, "AutoSize", true);
    if (wordWrap_) putBool(node, "WordWrap", true);
    if (backStyle_ != vbOpaque) putNumber(node, "BackStyle", backStyle_);
    if (borderStyle_) putNumber(node, "BorderStyle", borderStyle_);
    if (alignment_) putNumber(node, "Alignment", alignment_);
    if (foreColor_ != vbButtonText) putNumber(node, "ForeColor", foreColor_);
    if (backColor_ != vbButtonFace) putNumber(node, "BackColor", backColor_);
    RectControl::saveDesign(node);
    saveFont(node);
}

}  // namespace platform::forms
