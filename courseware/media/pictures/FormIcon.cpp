#include <cmath>

#include "control/art/Canvas.h"
#include "courseware/media/pictures/VelmoraArt.h"

using namespace mottlet::art;

namespace velmora::media {

namespace {

// Sixteen colours chosen for this picture: the ball's oranges, the ghosts' blues, the arrow's gold.
constexpr mottlet::art::Palette16 kIconPalette = {
    0x000000, 0x0C1A30, 0x24406A, 0x4F78B0, 0x9DB8DD, 0xFFFFFF, 0xC8CED8, 0x6A7382,
    0x5A2000, 0xA84808, 0xE8740E, 0xFFA640, 0xFFDCA8, 0xF2C24A, 0x8A6A10, 0x3A5A8A,
};

void sphere(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* body =
        cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
    addStop(body, 0.0, 0xFFDCA8);
    addStop(body, 0.3, 0xFFA640);
    addStop(body, 0.75, 0xE8740E);
    addStop(body, 1.0, 0x7A3004);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    setColour(cr, 0x5A2000);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

}  // namespace

IndexedImage formIcon() {
    Canvas canvas(32, 32);
    cairo_t* cr = canvas.cr();
    // Earlier pictures of the falling ball, further apart as it speeds up, then the ball itself.
    const double x = 12.5;
    const double ghosts[][2] = {{3.6, 2.6}, {11.6, 3.2}};
    for (const auto& g : ghosts) {
        cairo_arc(cr, x, g[0], g[1], 0, 2 * M_PI);
        setColour(cr, 0x3A5A8A);
        cairo_fill_preserve(cr);
        setColour(cr, 0x9DB8DD);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    sphere(cr, x, 25.0, 6.3);

    // The pull of gravity: an arrow down the right-hand side, hard-edged so that it keeps one
    // clean colour among the sixteen.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    setColour(cr, 0xF2C24A);
    cairo_rectangle(cr, 25, 3, 3, 20);
    cairo_fill(cr);
    cairo_move_to(cr, 21, 22);
    cairo_line_to(cr, 26.5, 30);
    cairo_line_to(cr, 32, 22);
    cairo_close_path(cr);
    cairo_fill(cr);
    return quantise(canvas.raster(), kIconPalette);
}

}  // namespace velmora::media
