/*
 * Keeps the check box's state and turns input into changes of it. Mouse, Space and access key all
 * go through toggle() to the Value setter, which stores the new state and then raises Click.
 * Loading a design writes the fields directly instead, so it raises no Click.
 */
#include "platform/forms/CheckBox.h"

#include "platform/forms/DesignWriter.h"
#include "platform/forms/Root.h"

namespace platform::forms {

CheckBox::CheckBox(Root& root, Container& container, std::u16string name, std::optional<int> index)
    : WindowedControl(root, container, std::move(name), index) {
    font_.onChange([this] { changed(); });
}

void CheckBox::Value(short v) {
    // Checked before anything is stored, so a bad value leaves the box as it was.
    if (v < 0 || v > 2) com::raiseError(com::errInvalidPropertyValue);
    if (v == value_) return;
    value_ = v;
    changed();
    // Raised last, so a handler that reads Value gets the new state.
    raise(u"Click");
}

// Both clear (0) and greyed (2) go to ticked (1); only ticked goes to clear, so toggling never
// produces 2.
void CheckBox::toggle() { Value(value_ == 1 ? 0 : 1); }

void CheckBox::Caption(std::u16string v) {
    caption_ = std::move(v);
    changed();
}
void CheckBox::BackColor(OLE_COLOR v) {
    backColor_ = v;
    changed();
}
void CheckBox::ForeColor(OLE_COLOR v) {
    foreColor_ = v;
    changed();
}

void CheckBox::mouseUp(short button, short shift, double x, double y) {
    WindowedControl::mouseUp(button, shift, x, y);
    // A click of the left button inside the box toggles it; the click event is the change.
    if (button == vbLeftButton && x >= 0 && y >= 0 && x < twipsFromUnits(width_, true) &&
        y < twipsFromUnits(height_, false) && active())
        toggle();
}

void CheckBox::keyPress(short& keyAscii) {
    // The base class gets the key by reference and runs first, so if it changes a space to 0 the
    // box does not toggle.
    WindowedControl::keyPress(keyAscii);
    if (keyAscii == u' ' && active()) toggle();
}

void CheckBox::accessKeyPressed() {
    if (!active()) return;
    if (canFocus()) SetFocus();
    toggle();
}

bool CheckBox::applyDesign(const DesignReader& r) {
    if (r.is("Value")) value_ = static_cast<short>(r.integer(0, 2));
    else if (r.is("Caption")) caption_ = r.text();
    else if (r.is("BackColor")) backColor_ = r.color();
    else if (r.is("ForeColor")) foreColor_ = r.color();
    else return WindowedControl::applyDesign(r);
    return true;
}

bool CheckBox::applyDesignGroup(const FormGroup& g, const FormSource& source) {
    // The font group is tried first; the base class sees only groups that it does not take.
    return applyFontGroup(g, source) || WindowedControl::applyDesignGroup(g, source);
}

void CheckBox::saveDesign(FormNode& node) const {
    putText(node, "Caption", caption_);
    // Zero is the initial state, so it is left out of the saved node.
    if (value_) putNumber(node, "Value", value_);
    if (backColor_ != vbButtonFace) putNumber(node, "BackColor", backColor_);
    if (foreColor_ != vbButtonText) putNumber(node, "ForeColor", foreColor_);
    WindowedControl::saveDesign(node);
    saveFont(node);
}

}  // namespace platform::forms
