/*
 * A push button whose look and reactions come from three values kept here: caption, back colour
 * and whether it is held down. Mouse, key and access key input arrives through overrides of the
 * WindowedControl hooks. Design values come in through applyDesign and applyDesignGroup and go out
 * through saveDesign, and element gives the container what to draw.
 */
#pragma once
// The command button: Caption (with an access key after "&"), Click.
#include "platform/forms/Control.h"
#include "platform/forms/Font.h"

namespace platform::forms {

class CommandButton final : public WindowedControl, public WithFont {
public:
    CommandButton(Root& root, Container& container, std::u16string name,
                  std::optional<int> index);
    std::string_view kind() const override { return "CommandButton"; }

    const std::u16string& Caption() const { return caption_; }
    void Caption(std::u16string v);
    // Setting True clicks the button.
    bool Value() const { return false; }
    void Value(bool v);
    OLE_COLOR BackColor() const { return backColor_; }
    void BackColor(OLE_COLOR v);

    bool applyDesign(const DesignReader& r) override;
    bool applyDesignGroup(const FormGroup& g, const FormSource& source) override;
    void saveDesign(FormNode& node) const override;
    std::optional<render::Element> element() const override;

    void mouseDown(short button, short shift, double x, double y) override;
    void mouseUp(short button, short shift, double x, double y) override;
    void keyPress(short& keyAscii) override;
    void keyDown(short& keyCode, short& shift) override;
    // Worked out from the caption on each call, so a new Caption needs no second value kept in
    // step; "&ok" gives 'O'.
    char16_t accessKey() const override { return accessKeyOf(caption_); }
    void accessKeyPressed() override;
    bool pressed() const { return pressed_; }

private:
    std::u16string caption_;
    OLE_COLOR backColor_ = vbButtonFace;
    bool pressed_ = false;
};

}  // namespace platform::forms
