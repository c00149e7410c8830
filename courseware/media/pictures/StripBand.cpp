/*
 * Builds the strip in layers: a vertical gradient over the full 24 rows, then a light first row
 * and a rim-coloured last row drawn over it, so the order of the fills decides what shows.
 */
#include "courseware/media/pictures/StripBand.h"

#include "control/art/Canvas.h"
#include "courseware/media/pictures/Theme.h"

using namespace mottlet::art;

namespace velmora::media {

void paintStripBand(cairo_t* cr, double x, double width) {
    cairo_save(cr);
    cairo_rectangle(cr, x, 0, width, 24);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, 24);
    addStop(band, 0, kStripTopColour);
    addStop(band, 1, kStripBottomColour);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    // The context keeps its own reference to its source pattern; this releases the one from
    // creation.
    cairo_pattern_destroy(band);
    // A light edge along the top.
    cairo_rectangle(cr, x, 0, width, 1);
    setColour(cr, 0x4A6690);
    cairo_fill(cr);
    cairo_rectangle(cr, x, 23, width, 1);
    setColour(cr, kPanelRim);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace velmora::media
