#pragma once
// Drawing into a GDI bitmap with cairo and pango (text, lines, pictures), for what the run
// time draws on a surface or persistent image beyond single pixels.
#include <cairo.h>

#include <functional>

#include "platform/gdi/Types.h"

namespace platform::gdi {

// Runs `draw` on a cairo context over `area` of the DC's bitmap, in the bitmap's pixel
// coordinates and clipped to the area; the pixels outside stay untouched. The area is reported
// as damaged. False for a bad DC or an area outside the bitmap.
bool drawWithCairo(HDC dc, const Rect& area, const std::function<void(cairo_t*)>& draw);

// Copies a rectangle of a bitmap into a new opaque cairo image surface (the caller destroys
// it); nullptr for a bad handle or an empty area.
cairo_surface_t* cairoSurfaceOf(HGDIOBJ bitmapOrIcon, const Rect& area);

}  // namespace platform::gdi
