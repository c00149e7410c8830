/*
 * Declares a text box whose content, colours and lock can be changed by code, while MultiLine,
 * ScrollBars and BorderStyle have no setter and come from form data through applyDesign(). Text
 * and both colours call changed() when set, and Text also raises Change.
 */
#pragma once
// The text box: Text, MultiLine, ScrollBars (0 none, 1 horizontal, 2 vertical, 3 both), Locked
// (no typing). Typing inserts at the end of the text; Backspace removes the last character.
#include "platform/forms/Control.h"
#include "platform/forms/Font.h"

namespace platform::forms {

class TextBox final : public WindowedControl, public WithFont {
public:
    TextBox(Root& root, Container& container, std::u16string name, std::optional<int> index);
    std::string_view kind() const override { return "TextBox"; }

    const std::u16string& Text() const { return text_; }
    void Text(std::u16string v);
    bool MultiLine() const { return multiLine_; }
    short ScrollBars() const { return scrollBars_; }
    bool Locked() const { return locked_; }
    // Stops typing only: keyPress() checks it, while Text(v) still replaces the text of a locked
    // box.
    void Locked(bool v) { locked_ = v; }
    short BorderStyle() const { return borderStyle_; }
    OLE_COLOR BackColor() const { return backColor_; }
    void BackColor(OLE_COLOR v);
    OLE_COLOR ForeColor() const { return foreColor_; }
    void ForeColor(OLE_COLOR v);

    bool applyDesign(const DesignReader& r) override;
    bool applyDesignGroup(const FormGroup& g, const FormSource& source) override;
    void saveDesign(FormNode& node) const override;
    std::optional<render::Element> element() const override;
    // May pass a changed key code back to the caller through the reference.
    void keyPress(short& keyAscii) override;

private:
    std::u16string text_;
    bool multiLine_ = false;
    short scrollBars_ = 0;
    bool locked_ = false;
    // applyDesign() admits 0 or 1; saveDesign() treats this 1 as the value to leave out.
    short borderStyle_ = 1;
    OLE_COLOR backColor_ = vbWindowBackground;
    OLE_COLOR foreColor_ = vbWindowText;
};

}  // namespace platform::forms
