/*
 * Turns the ways of pressing a button into Click. Enter, Space, the access key and setting Value
 * to true raise it here directly, while the mouse handlers keep the pressed state and pass the
 * input on to WindowedControl. Loading a design fills the fields without calling changed().
 */
#include "platform/forms/CommandButton.h"

#include "platform/forms/DesignWriter.h"
#include "platform/forms/Root.h"

namespace platform::forms {

CommandButton::CommandButton(Root& root, Container& container, std::u16string name,
                             std::optional<int> index)
    : WindowedControl(root, container, std::move(name), index) {
    font_.onChange([this] { changed(); });
}

void CommandButton::Caption(std::u16string v) {
    caption_ = std::move(v);
    changed();
}

void CommandButton::BackColor(OLE_COLOR v) {
    backColor_ = v;
    changed();
}

void CommandButton::Value(bool v) {
    // Nothing is stored: true acts as a press, and false does nothing.
    if (v) raise(u"Click");
}

void CommandButton::mouseDown(short button, short shift, double x, double y) {
    if (button == vbLeftButton) {
        pressed_ = true;
        // The focus moves before the base class handles the press. A button that cannot take the
        // focus still goes down.
        if (canFocus()) root().focusControl(this);
        changed();
    }
    WindowedControl::mouseDown(button, shift, x, y);
}

void CommandButton::mouseUp(short button, short shift, double x, double y) {
    bool wasPressed = pressed_;
    // Cleared for whichever button is released and wherever the pointer is, and before the base
    // call, so code run from there finds the button up.
    pressed_ = false;
    changed();
    WindowedControl::mouseUp(button, shift, x, y);
    (void)wasPressed;
}

void CommandButton::keyDown(short& keyCode, short& shift) {
    WindowedControl::keyDown(keyCode, shift);
    // 13 is the Enter key. It is tested after the base call, which gets keyCode by reference and
    // can cancel the click by changing it.
    if (keyCode == 13 && active()) raise(u"Click");
}

void CommandButton::keyPress(short& keyAscii) {
    WindowedControl::keyPress(keyAscii);
    // Space clicks on the typed character rather than on the key going down, again after the base
    // class has had its chance to change it.
    if (keyAscii == u' ' && active()) raise(u"Click");
}

void CommandButton::accessKeyPressed() {
    if (!active()) return;
    // The focus moves before Click is raised; a button that cannot take it is clicked all the
    // same.
    if (canFocus()) SetFocus();
    raise(u"Click");
}

bool CommandButton::applyDesign(const DesignReader& r) {
    if (r.is("Caption")) caption_ = r.text();
    else if (r.is("BackColor")) backColor_ = r.color();
    else return WindowedControl::applyDesign(r);
    return true;
}

bool CommandButton::applyDesignGroup(const FormGroup& g, const FormSource& source) {
    return applyFontGroup(g, source) || WindowedControl::applyDesignGroup(g, source);
}

void CommandButton::saveDesign(FormNode& node) const {
    putText(node, "Caption", caption_);
    // The default colour is not written, so a node without BackColor leaves the initial
    // vbButtonFace in place when read.
    if (backColor_ != vbButtonFace) putNumber(node, "BackColor", backColor_);
    WindowedControl::saveDesign(node);
    saveFont(node);
}

}  // namespace platform::forms
