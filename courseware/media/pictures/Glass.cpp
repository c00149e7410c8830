/*
 * Mixes colours channel by channel and builds a button face from translucent layers over one
 * gradient body. The state picks the body colours first, then the strength of the gloss, then the
 * edge effects that go on top. Paint stays inside the rounded outline, so what the caller drew
 * beneath still shows at the corners.
 */
#include "courseware/media/pictures/Glass.h"

#include <algorithm>
#include <cmath>

#include "control/art/Canvas.h"

using namespace mottlet::art;

namespace velmora::media {

// Keep t within 0 to 1, because the mask wraps a larger result instead of limiting it. For
// example, 0x4A86C8 mixed with white at 0.22 has red 74 + 181 * 0.22 = 113.8, rounded to 114, and
// comes to 0x72A1D4.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    auto channel = [t](unsigned ca, unsigned cb) {
        // The cast to double lets the difference go negative; in unsigned arithmetic it would
        // wrap.
        return static_cast<std::uint32_t>(std::lround(ca + (static_cast<double>(cb) - ca) * t)) &
               0xFF;
    };
    return channel(a >> 16 & 0xFF, b >> 16 & 0xFF) << 16 |
           channel(a >> 8 & 0xFF, b >> 8 & 0xFF) << 8 | channel(a & 0xFF, b & 0xFF);
}

void drawGlass(cairo_t* cr, double x, double y, double w, double h, double radius,
               const GlassColours& colours, FaceState state) {
    std::uint32_t top = colours.top, bottom = colours.bottom;
    if (state == FaceState::Hover) {
        top = mix(top, 0xFFFFFF, 0.22);
        bottom = mix(bottom, 0xFFFFFF, 0.16);
    } else if (state == FaceState::Pressed) {
        // The two ends trade places, so a pressed face runs from dark to light and looks hollow.
        top = mix(colours.bottom, 0x000000, 0.18);
        bottom = mix(colours.top, 0x000000, 0.08);
    }
    cairo_save(cr);

    // Body.
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(body, 0, top);
    // Two stops this close make a sharp break at mid-height: on a face 27 high they are about half
    // a pixel apart.
    addStop(body, 0.5, mix(top, bottom, 0.55));
    addStop(body, 0.52, mix(top, bottom, 0.75));
    addStop(body, 1, bottom);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    setColour(cr, colours.border);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    // Gloss over the upper half, lighter at the top; a pressed button has only a trace of it.
    const double glossAlpha = state == FaceState::Pressed ? 0.10 : 0.38;
    // The lower limit keeps the corner radius positive when the caller's radius is small.
    roundedRect(cr, x + 1.5, y + 1.5, w - 3, (h - 3) * 0.48, std::max(radius - 1.5, 0.5));
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y + 1, 0, y + 1 + h * 0.5);
    addStop(gloss, 0, 0xFFFFFF, glossAlpha);
    addStop(gloss, 1, 0xFFFFFF, glossAlpha * 0.25);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);

    if (state == FaceState::Pressed) {
        // A shadow along the inner top edge: the face has sunk.
        roundedRect(cr, x + 1, y + 1, w - 2, h - 2, std::max(radius - 1, 0.5));
        cairo_clip(cr);
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, y + 1, 0, y + 4);
        addStop(shade, 0, 0x000000, 0.45);
        addStop(shade, 1, 0x000000, 0);
        cairo_set_source(cr, shade);
        cairo_paint(cr);
        cairo_pattern_destroy(shade);
    } else {
        // A soft light along the lower edge, as from light passing through the glass.
        roundedRect(cr, x + 1, y + 1, w - 2, h - 2, std::max(radius - 1, 0.5));
        cairo_clip(cr);
        cairo_pattern_t* under = cairo_pattern_create_linear(0, y + h - 5, 0, y + h - 1);
        addStop(under, 0, 0xFFFFFF, 0);
        addStop(under, 1, 0xFFFFFF, state == FaceState::Hover ? 0.30 : 0.16);
        cairo_set_source(cr, under);
        cairo_paint(cr);
        cairo_pattern_destroy(under);
        // The rim and the bright line must not be cut by the inset clip; the final restore brings
        // back the clip held on entry.
        cairo_reset_clip(cr);
        if (state == FaceState::Hover) {
            roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, std::max(radius - 1, 0.5));
            setColour(cr, colours.glow, 0.85);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        } else {
            // A bright line just inside the top edge.
            cairo_move_to(cr, x + radius, y + 1.5);
            cairo_line_to(cr, x + w - radius, y + 1.5);
            setColour(cr, 0xFFFFFF, 0.45);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace velmora::media
