#pragma once
// The label: a caption painted by its container. AutoSize sizes it to its text as pango measures
// it (with WordWrap, the width stays and the height follows the wrapped lines). On a hidden form
// the text is measured once something reads the size or the form is shown, so that a form loaded
// hidden opens no fonts and repeated changes measure once.
#include "platform/forms/Control.h"
#include "platform/forms/Font.h"

namespace platform::forms {

inline constexpr short vbTransparent = 0;
inline constexpr short vbOpaque = 1;

class Label final : public RectControl, public WithFont {
public:
    Label(Root& root, Container& container, std::u16string name, std::optional<int> index);
    std::string_view kind() const override { return "Label"; }

    const std::u16string& Caption() const { return caption_; }
    void Caption(std::u16string v);
    bool AutoSize() const { return autoSize_; }
    void AutoSize(bool v);
    bool WordWrap() const { return wordWrap_; }
    void WordWrap(bool v);
    short BackStyle() const { return backStyle_; }
    void BackStyle(short v);
    short BorderStyle() const { return borderStyle_; }
    void BorderStyle(short v);
    // 0 left, 1 right, 2 centre.
    short Alignment() const { return alignment_; }
    void Alignment(short v);
    OLE_COLOR ForeColor() const { return foreColor_; }
    void ForeColor(OLE_COLOR v);
    OLE_COLOR BackColor() const { return backColor_; }
    void BackColor(OLE_COLOR v);

    bool applyDesign(const DesignReader& r) override;
    bool applyDesignGroup(const FormGroup& g, const FormSource& source) override;
    void saveDesign(FormNode& node) const override;
    void designLoaded() override { refit(); }
    std::optional<render::Element> element() const override;

private:
    // The text or its look changed: fits now on a shown root, else leaves the size due.
    void refit();
    void fitDueSize() override { fit(); }
    void fit();
    std::u16string caption_;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    short backStyle_ = vbOpaque;
    short borderStyle_ = 0;
    short alignment_ = 0;
    OLE_COLOR foreColor_ = vbButtonText;
    OLE_COLOR backColor_ = vbButtonFace;
    bool fitting_ = false;
};

}  // namespace platform::forms
