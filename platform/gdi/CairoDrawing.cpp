/*
 * Lets cairo draw on bitmaps by working on a copy of their pixels. The requested area is clipped
 * to the bitmap and copied out with red and blue swapped; the caller's function draws on that
 * copy, and the result is converted back, stored and reported as damage. Bitmaps are reached
 * through the shared object table, so a pointer to one is good only until foreign code runs.
 */
#include "platform/gdi/CairoDrawing.h"

#include <algorithm>
#include <cstdint>

#include "platform/gdi/ObjectTable.h"

namespace platform::gdi {

using namespace detail;

namespace {

// 0x00BBGGRR and cairo's opaque native 0xAARRGGBB hold the same bytes with red and blue swapped.
std::uint32_t toCairo(std::uint32_t c) {
    // Pure red, 0x000000FF here, becomes 0xFFFF0000 for cairo.
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
std::uint32_t fromCairo(std::uint32_t c) {
    // The alpha byte is dropped, so stored pixels keep a zero top byte.
    return ((c >> 16) & 0xFFu) | (c & 0xFF00u) | ((c & 0xFFu) << 16);
}

// The rectangle must already lie inside the bitmap and not be empty, as both callers ensure by
// intersecting first. A solid bitmap is copied from its colour alone, without making its pixel
// buffer.
cairo_surface_t* copyOut(const BitmapObject& o, const Rect& r) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.width(), r.height());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    const Bitmap& b = o.bitmap;
    for (int y = 0; y < r.height(); ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        if (o.solid) {
            std::fill_n(out, r.width(), toCairo(*o.solid));
            continue;
        }
        const std::uint32_t* in =
            b.pixels.data() + static_cast<std::size_t>(r.top + y) * b.width + r.left;
        for (int x = 0; x < r.width(); ++x) out[x] = toCairo(in[x]);
    }
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace

cairo_surface_t* cairoSurfaceOf(HGDIOBJ bitmapOrIcon, const Rect& area) {
    auto* b = find<BitmapObject>(bitmapOrIcon);
    if (!b) return nullptr;
    Rect r = area.intersect({0, 0, b->bitmap.width, b->bitmap.height});
    if (r.empty()) return nullptr;
    return copyOut(*b, r);
}

bool drawWithCairo(HDC dc, const Rect& area, const std::function<void(cairo_t*)>& draw) {
    auto* d = find<DcObject>(dc);
    BitmapObject* t = d ? find<BitmapObject>(d->bitmap) : nullptr;
    if (!t) return false;
    const HBITMAP handle = d->bitmap;
    Rect r = area.intersect({0, 0, t->bitmap.width, t->bitmap.height});
    if (r.empty() || !pixelsOf(*t)) return false;
    cairo_surface_t* s = copyOut(*t, r);
    if (!s) return false;
    // Shifts the origin so that callers draw in bitmap coordinates: with r.left at 10, x = 10
    // lands in the copy's first column.
    cairo_surface_set_device_offset(s, -r.left, -r.top);
    cairo_t* cr = cairo_create(s);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    // `draw` may have deleted, resized or filled the bitmap: look it up again by its handle.
    t = find<BitmapObject>(handle);
    // If the area no longer fits the bitmap as it is now, the drawing is dropped, yet the call
    // still returns true.
    if (t && r.intersect({0, 0, t->bitmap.width, t->bitmap.height}) == r && pixelsOf(*t)) {
        unsigned char* data = cairo_image_surface_get_data(s);
        int stride = cairo_image_surface_get_stride(s);
        Bitmap& b = t->bitmap;
        for (int y = 0; y < r.height(); ++y) {
            auto* in = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
            std::uint32_t* out = b.pixels.data() + static_cast<std::size_t>(r.top + y) * b.width + r.left;
            for (int x = 0; x < r.width(); ++x) out[x] = fromCairo(in[x]);
        }
        damage(*t, r);
    }
    cairo_surface_destroy(s);
    return true;
}

}  // namespace platform::gdi
