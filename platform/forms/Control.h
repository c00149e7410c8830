#pragma once
// The control model. Every control belongs to one root (a form, user control or property page)
// and sits in a container (the root itself or a picture box). Positions and sizes are single
// precision in the container's scale (twips on forms, pixels inside user controls), kept exactly
// as assigned.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Backend.h"
#include "platform/forms/Color.h"
#include "platform/forms/DesignReader.h"
#include "platform/forms/Events.h"
#include "platform/gdi/Picture.h"
#include "platform/render/Element.h"

namespace platform::forms {

class Root;
class Container;

inline constexpr float kTwipsPerPixel = 15.0f;

// A reference to a picture object; empty for no picture.
using StdPicture = com::ComPtr<gdi::IPicture>;

struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool contains(double x, double y) const {
        return x >= left && y >= top && x < left + width && y < top + height;
    }
};

// The pixels a twips rectangle touches, its edges rounded outward. Positions are kept as
// assigned, so they can lie anywhere a single can reach: the edges are held within a range that
// any pixel arithmetic after them can take.
struct PixelEdges {
    int left = 0, top = 0, right = 0, bottom = 0;
};
inline PixelEdges pixelEdges(const TwipsRect& a) {
    auto edge = [](double px) { return std::isnan(px) ? 0 : static_cast<int>(std::clamp(px, -1e9, 1e9)); };
    return {edge(std::floor(a.left / kTwipsPerPixel)), edge(std::floor(a.top / kTwipsPerPixel)),
            edge(std::ceil((a.left + a.width) / kTwipsPerPixel)), edge(std::ceil((a.top + a.height) / kTwipsPerPixel))};
}

class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    // "Label", "PictureBox", ... as form data names the kind.
    virtual std::string_view kind() const = 0;

    const std::u16string& Name() const { return name_; }
    // The index within its control array; error 343 for a control that is not in one.
    short Index() const;
    bool inArray() const { return index_.has_value(); }
    Root& root() const { return root_; }
    Container& container() const { return *container_; }

    // Design properties from form data; false for a key this kind does not know.
    virtual bool applyDesign(const DesignReader& r);
    virtual bool applyDesignGroup(const FormGroup& g, const FormSource& source);
    // Writes the properties that differ from the kind's defaults.
    virtual void saveDesign(FormNode& node) const;
    // After all design properties are in (AutoSize measuring, timers arming, ...).
    virtual void designLoaded() {}

    // What the control shows, as an element of its container's render tree; nothing for a
    // control that shows nothing.
    virtual std::optional<render::Element> element() const { return std::nullopt; }
    // The window was uncovered: a windowed control repaints its surface from its layers.
    virtual void expose() {}
    virtual bool isWindowless() const { return true; }

protected:
    Control(Root& root, Container& container, std::u16string name, std::optional<int> index);

    // Raises an event to the root's procedure bound for this control, if any.
    template <class... A>
    void raise(std::u16string_view event, A&... args) {
        EventArg list[] = {EventArg::of(args)..., EventArg{}};
        raiseEvent(event, EventArgs(list, sizeof...(A)));
    }
    void raiseEvent(std::u16string_view event, EventArgs args);
    // The control's look changed: its area is painted again.
    virtual void changed();

private:
    Root& root_;
    Container* container_;
    std::u16string name_;
    std::optional<int> index_;
};

// Controls that can be shown and hidden.
class VisualControl : public Control {
public:
    bool Visible() const { return visible_; }
    void Visible(bool v);
    // Visible, with every container up to the root visible too.
    bool shown() const;

    bool applyDesign(const DesignReader& r) override;
    void saveDesign(FormNode& node) const override;

protected:
    using Control::Control;
    bool visible_ = true;
};

// Controls with a rectangle: everything but lines and timers.
class RectControl : public VisualControl {
public:
    float Left() const { return left_; }
    void Left(float v);
    float Top() const { return top_; }
    void Top(float v);
    float Width() const {
        settleSize();
        return width_;
    }
    void Width(float v);
    float Height() const {
        settleSize();
        return height_;
    }
    void Height(float v);
    void Move(float left, std::optional<float> top = {}, std::optional<float> width = {},
              std::optional<float> height = {});

    bool Enabled() const { return enabled_; }
    void Enabled(bool v);
    // Enabled, with every container up to the root enabled too.
    bool active() const;

    const std::u16string& ToolTipText() const { return toolTip_; }
    void ToolTipText(std::u16string v) { toolTip_ = std::move(v); }
    // 0 default, 1 arrow, 2 cross, 3 I-beam, 11 hourglass, 99 custom (MouseIcon).
    short MousePointer() const { return mousePointer_; }
    void MousePointer(short v);
    // The custom pointer's picture (MousePointer 99) and its hot spot in pixels; form data gives
    // them as MouseIcon = file "hand.ico", MouseIconHotX, MouseIconHotY.
    StdPicture MouseIcon() const { return mouseIcon_; }
    void MouseIcon(StdPicture p) { mouseIcon_ = std::move(p); }
    int mouseIconHotX() const { return hotX_; }
    int mouseIconHotY() const { return hotY_; }

    // The rectangle in twips relative to the root's client area.
    TwipsRect rootRect() const;
    // The same with the size as it stands, a size still due not worked out: the area last
    // painted, which is what a repaint must cover.
    TwipsRect placedRect() const;
    // Works out a size left due (an AutoSize label's on a hidden form measures its text only
    // once something reads its size). The control itself is never const, only the reader.
    void settleSize() const {
        if (sizeDue_) const_cast<RectControl*>(this)->fitDueSize();
    }
    // The element's box: position and size in twips in the container's inner area, visibility.
    render::Element box() const;

    bool applyDesign(const DesignReader& r) override;
    void saveDesign(FormNode& node) const override;

    // Input, already routed to this control; coordinates in twips relative to the control.
    virtual void mouseDown(short button, short shift, double x, double y);
    virtual void mouseMove(short button, short shift, double x, double y);
    virtual void mouseUp(short button, short shift, double x, double y);
    virtual void click();
    virtual void dblClick();
    // The pointer left the control (moved onto another, or out of the window).
    virtual void mouseLeft() {}

protected:
    using VisualControl::VisualControl;
    void changed() override;
    // The size changed (Width, Height, Move, AutoSize).
    virtual void resized() {}
    // Enabled changed.
    virtual void enabledChanged() {}
    // Sets the size without the public setters' rules (AutoSize).
    void setSize(float w, float h);
    // Sets the size left due (sizeDue_) and clears it.
    virtual void fitDueSize() { sizeDue_ = false; }
    // Units of the container for one twip.
    float unitsFromTwips(double twips, bool horizontal) const;
    double twipsFromUnits(float units, bool horizontal) const;
    void changedArea(const TwipsRect& before);

    float left_ = 0;
    float top_ = 0;
    float width_ = 0;
    float height_ = 0;
    bool sizeDue_ = false;
    bool enabled_ = true;
    std::u16string toolTip_;
    short mousePointer_ = 0;
    StdPicture mouseIcon_;
    int hotX_ = 0;
    int hotY_ = 0;
};

// Controls that can take the focus and sit above the windowless ones.
class WindowedControl : public RectControl {
public:
    short TabIndex() const { return tabIndex_; }
    void TabIndex(short v);
    bool TabStop() const { return tabStop_; }
    void TabStop(bool v) { tabStop_ = v; }
    // Error 5 when the control cannot take the focus (hidden, disabled, its form not shown).
    void SetFocus();
    bool canFocus() const;
    bool focused() const;

    bool isWindowless() const override { return false; }
    bool applyDesign(const DesignReader& r) override;
    void saveDesign(FormNode& node) const override;

    // Keyboard input while the control has the focus.
    virtual void keyDown(short& keyCode, short& shift);
    virtual void keyUp(short& keyCode, short& shift);
    virtual void keyPress(short& keyAscii);
    virtual void gotFocus();
    virtual void lostFocus();
    // The access key after "&" in the caption, upper case; 0 when none.
    virtual char16_t accessKey() const { return 0; }
    // Alt + the access key, or Space/Enter on a button.
    virtual void accessKeyPressed() {}

protected:
    using RectControl::RectControl;
    short tabIndex_ = 0;
    bool tabStop_ = true;
};

// The access key of a caption: the letter after a single "&", upper case; "&&" is a literal &.
char16_t accessKeyOf(std::u16string_view caption);
// The caption as shown: "&&" becomes "&" and a single "&" disappears.
std::u16string displayCaption(std::u16string_view caption);

}  // namespace platform::forms
