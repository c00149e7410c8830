/*
 * Wraps a cairo image surface and converts between its pixels and Raster. Cairo keeps each pixel
 * as a native 32-bit word with the colour already multiplied by alpha, while Raster holds straight
 * alpha, so raster divides and paint multiplies. The free functions work on a cairo context or
 * pattern passed to them.
 */
#include "control/art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace mottlet::art {

Canvas::Canvas(int width, int height) : mWidth(width), mHeight(height) {
    mSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through the surface's status, not a null pointer. The destructor does
    // not run when a constructor throws, so the surface is released here.
    if (cairo_surface_status(mSurface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(mSurface);
        throw std::runtime_error("cannot create a drawing surface");
    }
    mCr = cairo_create(mSurface);
}

Canvas::~Canvas() {
    cairo_destroy(mCr);
    cairo_surface_destroy(mSurface);
}

Raster Canvas::raster() const {
    // Completes pending drawing before the pixels are read directly.
    cairo_surface_flush(mSurface);
    const unsigned char* data = cairo_image_surface_get_data(mSurface);
    const int stride = cairo_image_surface_get_stride(mSurface);
    Raster out(mWidth, mHeight);
    for (int y = 0; y < mHeight; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < mWidth; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            // With zero alpha there is no colour to recover, and the division below would be by
            // zero.
            if (a == 0) {
                out.setPixel(x, y, 0);
                continue;
            }
            // Adding a / 2 rounds to nearest: 64 stored at alpha 128 gives (16320 + 64) / 128 =
            // 128.
            auto un = [a](unsigned c) { return static_cast<std::uint8_t>((c * 255 + a / 2) / a); };
            out.setPixel(x, y,
                         std::uint32_t{a} << 24 | std::uint32_t{un((p >> 16) & 0xFF)} << 16 |
                             std::uint32_t{un((p >> 8) & 0xFF)} << 8 | un(p & 0xFF));
        }
    }
    return out;
}

void Canvas::paint(const Raster& picture, double x, double y) {
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int row = 0; row < picture.height; ++row) {
        auto* out =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        for (int col = 0; col < picture.width; ++col) {
            const std::uint32_t p = picture.pixel(col, row);
            const unsigned a = alphaOf(p);
            // The other direction, also rounded: 128 at alpha 128 gives (16384 + 127) / 255 = 64.
            auto pre = [a](unsigned c) { return (c * a + 127) / 255; };
            out[col] = a << 24 | pre(redOf(p)) << 16 | pre(greenOf(p)) << 8 | pre(blueOf(p));
        }
    }
    // Tells cairo that the pixels were changed directly, so it does not rely on anything it
    // cached.
    cairo_surface_mark_dirty(s);
    cairo_save(mCr);
    cairo_set_source_surface(mCr, s, x, y);
    cairo_pattern_set_filter(cairo_get_source(mCr), CAIRO_FILTER_NEAREST);
    cairo_paint(mCr);
    cairo_restore(mCr);
    cairo_surface_destroy(s);
}

void setColour(cairo_t* cr, std::uint32_t rrggbb, double alpha) {
    cairo_set_source_rgba(cr, redOf(rrggbb) / 255.0, greenOf(rrggbb) / 255.0,
                          blueOf(rrggbb) / 255.0, alpha);
}

void addStop(cairo_pattern_t* pattern, double offset, std::uint32_t rrggbb, double alpha) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, redOf(rrggbb) / 255.0,
                                      greenOf(rrggbb) / 255.0, blueOf(rrggbb) / 255.0, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so neighbouring corners can meet but not
    // overlap.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, a line would join the previous point to the first arc. Cairo itself
    // draws the straight sides between the arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

}  // namespace mottlet::art
