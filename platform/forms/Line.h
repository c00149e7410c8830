#pragma once
// The line: from (X1, Y1) to (X2, Y2) in the container's scale, painted by its container.
// BorderStyle 0 transparent, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 inside solid.
#include "platform/forms/Control.h"

namespace platform::forms {

class Line final : public VisualControl {
public:
    Line(Root& root, Container& container, std::u16string name, std::optional<int> index);
    std::string_view kind() const override { return "Line"; }

    float X1() const { return x1_; }
    void X1(float v) { set(x1_, v); }
    float Y1() const { return y1_; }
    void Y1(float v) { set(y1_, v); }
    float X2() const { return x2_; }
    void X2(float v) { set(x2_, v); }
    float Y2() const { return y2_; }
    void Y2(float v) { set(y2_, v); }
    OLE_COLOR BorderColor() const { return color_; }
    void BorderColor(OLE_COLOR v);
    // 1 to 8192 pixels.
    short BorderWidth() const { return width_; }
    void BorderWidth(short v);
    short BorderStyle() const { return style_; }
    void BorderStyle(short v);

    // The end points in twips relative to the root's client area.
    TwipsRect rootBounds() const;

    bool applyDesign(const DesignReader& r) override;
    void saveDesign(FormNode& node) const override;
    std::optional<render::Element> element() const override;

private:
    void set(float& field, float v);
    void changed() override;
    float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    OLE_COLOR color_ = vbWindowText;
    short width_ = 1;
    short style_ = 1;
};

}  // namespace platform::forms
