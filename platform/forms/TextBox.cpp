/*
 * Holds the text and look of a text box and turns key presses into edits. keyPress() works on a
 * copy of the text and passes it to Text(), which stores it, calls changed() and raises Change, so
 * typing and assignment by code share one path. Form data is written straight to the fields and
 * raises no Change.
 */
#include "platform/forms/TextBox.h"

#include "platform/forms/DesignWriter.h"
#include "platform/forms/Root.h"

namespace platform::forms {

TextBox::TextBox(Root& root, Container& container, std::u16string name, std::optional<int> index)
    : WindowedControl(root, container, std::move(name), index) {
    font_.onChange([this] { changed(); });
}

void TextBox::Text(std::u16string v) {
    // Equal text ends here without a Change event, as when Backspace is pressed in an empty box.
    if (v == text_) return;
    text_ = std::move(v);
    changed();
    raise(u"Change");
}

void TextBox::BackColor(OLE_COLOR v) {
    backColor_ = v;
    changed();
}

void TextBox::ForeColor(OLE_COLOR v) {
    foreColor_ = v;
    changed();
}

void TextBox::keyPress(short& keyAscii) {
    // The base class goes first and gets the key by reference, so the tests below see whatever
    // value it leaves; 0 means nothing to type.
    WindowedControl::keyPress(keyAscii);
    if (locked_ || !active() || keyAscii == 0) return;
    std::u16string t = text_;
    if (keyAscii == 8) {
        if (!t.empty()) t.pop_back();
    } else if (keyAscii == 13) {
        if (!multiLine_) return;
        t += u"\r\n";
    } else if (keyAscii >= 32 || keyAscii < 0) {
        // Codes from 0x8000 up are negative in a short: -21504 becomes 0xAC00 again in this cast.
        t += static_cast<char16_t>(keyAscii);
    } else {
        // Other control codes, such as Tab (9), leave the text alone.
        return;
    }
    Text(std::move(t));
}

bool TextBox::applyDesign(const DesignReader& r) {
    if (r.is("Text")) text_ = r.text();
    else if (r.is("MultiLine")) multiLine_ = r.boolean();
    else if (r.is("ScrollBars")) scrollBars_ = static_cast<short>(r.integer(0, 3));
    else if (r.is("Locked")) locked_ = r.boolean();
    else if (r.is("BorderStyle")) borderStyle_ = static_cast<short>(r.integer(0, 1));
    else if (r.is("BackColor")) backColor_ = r.color();
    else if (r.is("ForeColor")) foreColor_ = r.color();
    else return WindowedControl::applyDesign(r);
    return true;
}

bool TextBox::applyDesignGroup(const FormGroup& g, const FormSource& source) {
    return applyFontGroup(g, source) || WindowedControl::applyDesignGroup(g, source);
}

void TextBox::saveDesign(FormNode& node) const {
    putText(node, "Text", text_);
    if (multiLine_) putBool(node, "MultiLine", true);
    if (scrollBars_) putNumber(node, "ScrollBars", scrollBars_);
    if (locked_) putBool(node, "Locked", true);
    // Left out at its initial value of 1, which a new box has anyway. Changing a field's initial
    // value means changing its test here too.
    if (borderStyle_ != 1) putNumber(node, "BorderStyle", borderStyle_);
    if (backColor_ != vbWindowBackground) putNumber(node, "BackColor", backColor_);
    if (foreColor_ != vbWindowText) putNumber(node, "ForeColor", foreColor_);
    WindowedControl::saveDesign(node);
    saveFont(node);
}

}  // namespace platform::forms
