#pragma once
// Something that holds controls: a form, a user control, a property page or a picture box.
#include <vector>

#include "platform/forms/Control.h"

namespace platform::forms {

inline constexpr short vbTwips = 1;
inline constexpr short vbPixels = 3;

class Container {
public:
    virtual ~Container() = default;

    // The children in z-order, back to front (the order of the form data).
    const std::vector<Control*>& children() const { return children_; }

    // Scale: twips (the default) or pixels; positions of the children are in this unit.
    short ScaleMode() const { return scaleMode_; }
    void ScaleMode(short v);
    float twipsPerUnit() const { return scaleMode_ == vbPixels ? kTwipsPerPixel : 1.0f; }

    // The client area relative to the root's client area, in twips.
    virtual TwipsRect clientRootRect() const = 0;
    virtual bool containerShown() const = 0;
    virtual bool containerEnabled() const = 0;

    // The elements of the children, in order.
    std::vector<render::Element> childElements() const;

    void addChild(Control* c) { children_.push_back(c); }
    void removeChild(Control* c);

protected:
    short scaleMode_ = vbTwips;

private:
    std::vector<Control*> children_;
};

}  // namespace platform::forms
