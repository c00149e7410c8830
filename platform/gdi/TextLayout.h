#pragma once
// Text in a font, measured and drawn with pango over cairo; the same with or without a display.
// Sizes and positions are pixels. Lines break at CR LF (and LF); with a wrap width, text also
// wraps at word boundaries, or between characters where a word does not fit (Chinese text).
#include <cairo.h>
#include <pango/pango.h>

#include <string_view>

#include "platform/gdi/Font.h"
#include "platform/gdi/Types.h"

namespace platform::gdi {

struct TextExtent {
    double width = 0;
    double height = 0;
};

inline constexpr double kNoWrap = -1;

// The logical size of the text as drawn: width of the widest line, height of all lines.
TextExtent measureText(const Font& font, std::u16string_view text, double wrapWidth = kNoWrap);

// Draws the text with its top-left corner at (x, y) in a colour (system colours resolve).
void drawText(cairo_t* cr, const Font& font, std::u16string_view text, COLORREF color, double x,
              double y, double wrapWidth = kNoWrap);

// The font's cell height (ascent plus descent) for each pixel of em height.
double cellHeightPerEm(const Font& font);

// A pango layout of the text for a cairo context (the caller unrefs it), for callers that
// need more than drawText, such as line positions.
PangoLayout* createLayout(cairo_t* cr, const Font& font, std::u16string_view text,
                          double wrapWidth = kNoWrap);

}  // namespace platform::gdi
