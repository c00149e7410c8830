/*
 * Paints the ball as three layers over a lane-coloured square: the shaded body, a faint glow and a
 * white highlight. Each layer builds its path, fills it from its own radial gradient and then
 * releases that gradient, and the order matters because later layers tint earlier ones.
 */
#include <cmath>

#include "control/art/Canvas.h"
#include "courseware/media/pictures/Theme.h"
#include "courseware/media/pictures/VelmoraArt.h"

using namespace mottlet::art;

namespace velmora::media {

Raster ballPicture() {
    Canvas canvas(24, 24);
    cairo_t* cr = canvas.cr();
    setColour(cr, kLane);
    cairo_paint(cr);

    // A glossy orange sphere lit from the upper left.
    const double cx = 12, cy = 12, r = 10.6;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - 3.6, cy - 4.0, 0.5, cx, cy, r);
    addStop(body, 0.0, 0xFFE2B0);
    addStop(body, 0.22, 0xFFAE45);
    addStop(body, 0.70, 0xE8700E);
    addStop(body, 1.0, 0x8C3604);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    // Light thrown back from below, and the highlight.
    cairo_arc(cr, cx, cy, r - 0.6, 0, 2 * M_PI);
    cairo_pattern_t* rim = cairo_pattern_create_radial(cx + 3, cy + 5, 1, cx + 1, cy + 2, r);
    addStop(rim, 0.55, 0xFFC070, 0.0);
    addStop(rim, 1.0, 0xFFC070, 0.28);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);

    // The scale flattens the circle to a half-height of 2.6 * 0.7 = 1.82. Cairo keeps the path
    // through the restore, so the gradient below stays round and unscaled while the filled shape
    // is an ellipse.
    cairo_save(cr);
    cairo_translate(cr, cx - 4.2, cy - 5.0);
    cairo_scale(cr, 1.0, 0.7);
    cairo_arc(cr, 0, 0, 2.6, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_pattern_t* shine =
        cairo_pattern_create_radial(cx - 4.2, cy - 5.0, 0, cx - 4.2, cy - 5.0, 2.6);
    addStop(shine, 0, 0xFFFFFF, 0.95);
    addStop(shine, 1, 0xFFFFFF, 0.0);
    cairo_set_source(cr, shine);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
    return canvas.raster();
}

}  // namespace velmora::media
