// What each standard control shows, as elements of its container's render tree.
#include <cmath>

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Container.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TextMeasure.h"
#include "platform/gdi/Bitmap.h"

namespace platform::forms {

namespace {
constexpr gdi::COLORREF kFrame = 0x00808080;  // the classic 3D frame's shadow
constexpr gdi::COLORREF kBlack = 0x00000000;

// Makes a text element whose position and size are in twips, relative to the element it is added
// to.
render::Element textAt(float left, float top, float width, float height, std::u16string caption,
                       const Font& font, gdi::COLORREF color, bool wrap = false) {
    render::Element e;
    e.left = left;
    e.top = top;
    e.width = width;
    e.height = height;
    e.text = render::Text{std::move(caption), font.toGdi(), color, wrap};
    return e;
}
}  // namespace

// Keeps the order of the child list, in which later children count as the upper ones (Root::hit
// searches it from the end). A control that returns no element is left out.
std::vector<render::Element> Container::childElements() const {
    std::vector<render::Element> out;
    for (Control* c : children_)
        if (auto e = c->element()) out.push_back(std::move(*e));
    return out;
}

render::Element RectControl::box() const {
    // The size has to be settled before width_ and height_ are read below.
    settleSize();
    render::Element e;
    // The fields hold the container's own units while the render tree uses twips; the flag picks
    // the horizontal or the vertical scale.
    e.left = static_cast<float>(twipsFromUnits(left_, true));
    e.top = static_cast<float>(twipsFromUnits(top_, false));
    e.width = static_cast<float>(twipsFromUnits(width_, true));
    e.height = static_cast<float>(twipsFromUnits(height_, false));
    e.visible = visible_;
    e.windowed = !isWindowless();
    return e;
}

std::optional<render::Element> Label::element() const {
    render::Element e = box();
    // Without a fill, whatever lies beneath a transparent label shows through.
    if (backStyle_ == vbOpaque) e.fill = backColor_;
    if (borderStyle_) {
        e.borderWidth = 1;
        e.borderColor = kBlack;
    }
    gdi::COLORREF color = active() ? foreColor_ : vbGrayText;
    std::u16string shown = displayCaption(caption_);
    // Left-aligned or wrapped text belongs to the element itself and needs no measuring.
    if (alignment_ == 0 || wordWrap_) {
        e.text = render::Text{std::move(shown), font_.toGdi(), color, wordWrap_};
    } else {
        // Right or centred: the text in a child placed by its measured width.
        TextExtent t = measureText(font_, shown);
        // Rounded up to a whole pixel so the last glyph is not cut. Text 40.2 pixels wide takes
        // 41; in a label 101 pixels wide it starts at pixel 60 when right-aligned and at 30 when
        // centred. Text wider than the label gets a negative start.
        float tw = static_cast<float>(std::ceil(t.width) * kTwipsPerPixel);
        float x = alignment_ == 1 ? e.width - tw : (e.width - tw) / 2;
        e.children.push_back(textAt(x, 0, tw, e.height, std::move(shown), font_, color));
    }
    return e;
}

// A line has no box: its end points are scaled straight from the container's units to twips, and
// the element keeps its default position. Style 0 hides the line, 3 is dotted and the others are
// solid.
std::optional<render::Element> Line::element() const {
    render::Element e;
    e.visible = visible_ && style_ != 0;
    double k = container().twipsPerUnit();
    render::Line l;
    l.x1 = static_cast<float>(x1_ * k);
    l.y1 = static_cast<float>(y1_ * k);
    l.x2 = static_cast<float>(x2_ * k);
    l.y2 = static_cast<float>(y2_ * k);
    l.width = width_;
    l.color = color_;
    l.style = style_ == 3 ? render::LineStyle::Dot : render::LineStyle::Solid;
    e.line = l;
    return e;
}

std::optional<render::Element> Image::element() const {
    render::Element e = box();
    e.picture = picture_;
    e.pictureFit = stretch_ ? render::PictureFit::Stretch : render::PictureFit::Clip;
    if (borderStyle_) {
        e.borderWidth = 1;
        e.borderColor = kBlack;
    }
    return e;
}

std::optional<render::Element> PictureBox::element() const {
    render::Element e = box();
    // Taken once, so that the window and the still picture used below come from the same state of
    // the surface.
    Surface::Shown shown = surface_->shown();
    e.surface = shown.window;
    e.borderWidth = borderPixels();
    e.borderColor = kFrame;
    e.children = childElements();
    if (shown.picture) {
        // A picture nobody has drawn over is painted from its own pixels, over the back colour,
        // beneath the controls inside: the window need not hold a copy of it.
        render::Element still;
        // The surface measures in pixels, hence the conversion to twips.
        still.width = static_cast<float>(surface_->width()) * kTwipsPerPixel;
        still.height = static_cast<float>(surface_->height()) * kTwipsPerPixel;
        still.picture = std::move(shown.picture);
        // Put at the front because the controls already in the list have to paint over it.
        e.children.insert(e.children.begin(), std::move(still));
    }
    return e;
}

std::optional<render::Element> CheckBox::element() const {
    render::Element e = box();
    e.fill = backColor_;
    // The box: 13 pixels, white, framed, with a tick when set; greyed when the value is 2 or
    // the control is disabled.
    render::Element mark;
    mark.left = 0;
    // Centred vertically, but never above the top edge: a control 21 pixels high puts the mark at
    // pixel 4, one of 10 pixels puts it at 0 and lets it reach past the bottom.
    mark.top = std::max(0.0f, (e.height - 13 * kTwipsPerPixel) / 2);
    mark.width = mark.height = 13 * kTwipsPerPixel;
    mark.fill = (value_ == 2 || !active()) ? vbButtonFace : vbWindowBackground;
    mark.borderWidth = 1;
    mark.borderColor = kFrame;
    // Value 2 gets the tick as well; only the grey fill tells it from 1.
    if (value_ != 0) {
        render::Element tick;
        // A square of 7 pixels set in by 3 leaves 3 on the far side (3 + 7 + 3 = 13), so it sits
        // in the middle of the mark.
        tick.left = tick.top = 3 * kTwipsPerPixel;
        tick.width = tick.height = 7 * kTwipsPerPixel;
        tick.fill = active() ? kBlack : vbGrayText;
        mark.children.push_back(tick);
    }
    e.children.push_back(mark);
    // The 13 pixels of the mark and a gap of 4.
    float textLeft = 17 * kTwipsPerPixel;
    TextExtent t = measureText(font_, displayCaption(caption_));
    float th = static_cast<float>(std::ceil(t.height) * kTwipsPerPixel);
    // The caption gets the width that is left, and zero rather than a negative width when the
    // control is narrower than the mark and gap.
    e.children.push_back(textAt(textLeft, std::max(0.0f, (e.height - th) / 2),
                                std::max(0.0f, e.width - textLeft), th, displayCaption(caption_),
                                font_, active() ? foreColor_ : vbGrayText));
    return e;
}

std::optional<render::Element> CommandButton::element() const {
    render::Element e = box();
    e.fill = backColor_;
    e.borderWidth = 1;
    e.borderColor = focused() ? kBlack : kFrame;
    std::u16string shown = displayCaption(caption_);
    TextExtent t = measureText(font_, shown);
    float tw = static_cast<float>(std::ceil(t.width) * kTwipsPerPixel);
    float th = static_cast<float>(std::ceil(t.height) * kTwipsPerPixel);
    // A pressed button moves its caption one pixel right and down; the frame stays where it is.
    float shift = pressed_ ? kTwipsPerPixel : 0;
    // The caption is centred both ways from its measured size, so one larger than the button
    // starts at a negative offset and overhangs equally on both sides.
    e.children.push_back(textAt((e.width - tw) / 2 + shift, (e.height - th) / 2 + shift, tw, th,
                                std::move(shown), font_, active() ? vbButtonText : vbGrayText));
    return e;
}

std::optional<render::Element> TextBox::element() const {
    render::Element e = box();
    e.fill = backColor_;
    if (borderStyle_) {
        e.borderWidth = 1;
        e.borderColor = kFrame;
    }
    float pad = 2 * kTwipsPerPixel;
    // Scroll bars (only a multi-line box shows them): grey gutters at the right and bottom.
    const float bar = 16 * kTwipsPerPixel;
    // The border width is held in pixels; without a border this is zero.
    float inner = static_cast<float>(e.borderWidth) * kTwipsPerPixel;
    // scrollBars_ is a pair of bits: 1 is horizontal, 2 vertical and 3 both. A single-line box
    // ignores them.
    bool vertical = multiLine_ && (scrollBars_ & 2), horizontal = multiLine_ && (scrollBars_ & 1);
    // A box of 100 by 50 pixels with both bars leaves 100 - 4 - 16 = 80 by 50 - 4 - 16 = 30 for
    // the text.
    float textW = e.width - 2 * pad - (vertical ? bar : 0);
    float textH = e.height - 2 * pad - (horizontal ? bar : 0);
    e.children.push_back(textAt(pad, pad, std::max(0.0f, textW), std::max(0.0f, textH), text_,
                                font_, active() ? foreColor_ : vbGrayText, multiLine_));
    auto gutter = [&](float l, float t, float w, float h) {
        render::Element g;
        g.left = l;
        g.top = t;
        g.width = std::max(0.0f, w);
        g.height = std::max(0.0f, h);
        g.fill = vbScrollBars;
        g.borderWidth = 1;
        g.borderColor = kFrame;
        e.children.push_back(g);
    };
    float innerW = e.width - 2 * inner, innerH = e.height - 2 * inner;
    // Each gutter stops short of the other, leaving the corner empty. In a bordered box of 100 by
    // 50 pixels the inner size is 98 by 48: the vertical gutter starts at x 82 and is 32 high, the
    // horizontal one starts at y 32 and is 82 wide.
    if (vertical) gutter(innerW - bar, 0, bar, innerH - (horizontal ? bar : 0));
    if (horizontal) gutter(0, innerH - bar, innerW - (vertical ? bar : 0), bar);
    return e;
}

}  // namespace platform::forms
