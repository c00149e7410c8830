#pragma once
// The tree of visual elements that the renderer paints: a form and its controls as boxes in
// twips (single precision, fractions kept as assigned), each with what it shows. Pixels are
// reached only when painting, at 15 twips per pixel.
//
// A box paints, in this order and clipped to itself: its fill, its picture, its surface (the
// GDI bitmap of a window), its text and its border; then its children inside the border, first
// the windowless ones and then the windowed ones, each group in its own order. A line element
// is drawn in its container's coordinates and shows nothing else.
#include <optional>
#include <string>
#include <vector>

#include "platform/com/Unknown.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/Types.h"

namespace platform::render {

enum class LineStyle { Solid, Dot };

struct Line {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips, in the container's inner area
    int width = 1;                          // pixels; a dotted line of more than 1 is solid
    gdi::COLORREF color = 0;
    LineStyle style = LineStyle::Solid;
};

struct Text {
    std::u16string caption;
    gdi::Font font;
    gdi::COLORREF color = 0x80000012u;  // button text
    bool wordWrap = false;              // wrap in the box's width; otherwise one line per line break
};

enum class PictureFit {
    Clip,     // at the inner top-left in its own size, cut at the box
    Stretch,  // scaled to the inner area
};

struct Element {
    float left = 0, top = 0, width = 0, height = 0;  // twips, in the container's inner area
    bool visible = true;
    bool windowed = false;

    std::optional<gdi::COLORREF> fill;  // no fill: transparent
    com::ComPtr<gdi::IPicture> picture;
    PictureFit pictureFit = PictureFit::Clip;
    gdi::HBITMAP surface = 0;  // shown 1:1 at the inner top-left
    std::optional<Text> text;
    std::optional<Line> line;  // makes this a line element
    int borderWidth = 0;       // pixels, inside the box
    gdi::COLORREF borderColor = 0;

    std::vector<Element> children;
};

inline constexpr float kTwipsPerPixel = 15.0f;

// The pixel edge a twip position falls on, to the nearest pixel.
int pixelsFromTwips(float twips);

}  // namespace platform::render
