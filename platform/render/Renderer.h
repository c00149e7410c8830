#pragma once
// Paints an element tree with cairo and pango into any cairo context: a window on the desktop,
// an image in memory for a snapshot. The root's top-left corner lies at the context's origin
// (its own left and top are not applied); a clip region limits the painting to a damaged area.
#include <cairo.h>

#include "platform/render/Element.h"

namespace platform::render {

// `clip`, in the context's pixels, may be null for everything.
void paint(cairo_t* cr, const Element& root, const cairo_region_t* clip = nullptr);

// The root's size in pixels.
int pixelWidth(const Element& root);
int pixelHeight(const Element& root);

}  // namespace platform::render
