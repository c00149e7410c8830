#pragma once
// The image control: a picture painted by its container. Without Stretch it takes the picture's
// size; with Stretch the picture fills it.
#include "platform/forms/Control.h"
#include "platform/forms/PictureBox.h"

namespace platform::forms {

class Image final : public RectControl {
public:
    Image(Root& root, Container& container, std::u16string name, std::optional<int> index);
    std::string_view kind() const override { return "Image"; }

    StdPicture Picture() const { return picture_; }
    void Picture(StdPicture p);
    bool Stretch() const { return stretch_; }
    void Stretch(bool v);
    short BorderStyle() const { return borderStyle_; }
    void BorderStyle(short v);

    bool applyDesign(const DesignReader& r) override;
    void saveDesign(FormNode& node) const override;
    void designLoaded() override { fit(); }
    std::optional<render::Element> element() const override;

private:
    void fit();
    StdPicture picture_;
    bool stretch_ = false;
    short borderStyle_ = 0;
};

}  // namespace platform::forms
