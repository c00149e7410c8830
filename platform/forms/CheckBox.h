#pragma once
// The check box: Value 0 (clear), 1 (ticked) or 2 (greyed). Click comes whenever Value changes,
// also when code sets it, and never when it is set to the value it has.
#include "platform/forms/Control.h"
#include "platform/forms/Font.h"

namespace platform::forms {

class CheckBox final : public WindowedControl, public WithFont {
public:
    CheckBox(Root& root, Container& container, std::u16string name, std::optional<int> index);
    std::string_view kind() const override { return "CheckBox"; }

    short Value() const { return value_; }
    void Value(short v);
    const std::u16string& Caption() const { return caption_; }
    void Caption(std::u16string v);

    OLE_COLOR BackColor() const { return backColor_; }
    void BackColor(OLE_COLOR v);
    OLE_COLOR ForeColor() const { return foreColor_; }
    void ForeColor(OLE_COLOR v);

    bool applyDesign(const DesignReader& r) override;
    bool applyDesignGroup(const FormGroup& g, const FormSource& source) override;
    void saveDesign(FormNode& node) const override;
    std::optional<render::Element> element() const override;

    void mouseUp(short button, short shift, double x, double y) override;
    void click() override {}  // the click is the change of Value
    void keyPress(short& keyAscii) override;
    char16_t accessKey() const override { return accessKeyOf(caption_); }
    void accessKeyPressed() override;

private:
    void toggle();
    short value_ = 0;
    std::u16string caption_;
    OLE_COLOR backColor_ = vbButtonFace;
    OLE_COLOR foreColor_ = vbButtonText;
};

}  // namespace platform::forms
