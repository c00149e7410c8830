#pragma once

#include <cairo.h>

namespace velmora::media {

// The bottom strip's rows, 24 high from y = 0, painted from x to x + width. The panel
// background and the title strip both use it, so the title strip sits in the strip unseen.
void paintStripBand(cairo_t* cr, double x, double width);

}  // namespace velmora::media
