/*
 * Paints an element tree into an off-screen cairo image, copies that image into a vector of
 * platform colours, and answers pixel questions from the copy. Painting and PNG loading end in the
 * same reader, so a loaded file and a fresh painting can be compared value by value. Writing goes
 * the other way, through a temporary RGB24 surface. Cairo objects live only within the function
 * that makes them, and a Snapshot keeps nothing but its size and its vector.
 */
#include "platform/headless/Snapshot.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>

#include "platform/render/Renderer.h"

namespace platform::headless {

namespace {

// cairo keeps 0x00RRGGBB in native order; the platform's colours are 0x00BBGGRR.
gdi::COLORREF fromCairo(std::uint32_t c) {
    // Red and blue swap ends and green stays: 0x00FC987E becomes 0x007E98FC. The masks also drop
    // the top byte, which is unused in RGB24 and alpha in ARGB32.
    return ((c >> 16) & 0xFFu) | (c & 0xFF00u) | ((c & 0xFFu) << 16);
}
std::uint32_t toCairo(gdi::COLORREF c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

}  // namespace

// Must stay outside the unnamed namespace: the header befriends
// platform::headless::SnapshotAccess, and a class inside would be another type without access to
// the private fields.
class SnapshotAccess {
public:
    // Takes the pixels of an image surface; an image with transparency counts as over black.
    static Snapshot read(cairo_surface_t* s) {
        Snapshot shot;
        cairo_surface_flush(s);
        shot.width_ = cairo_image_surface_get_width(s);
        shot.height_ = cairo_image_surface_get_height(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        shot.pixels_.resize(static_cast<std::size_t>(shot.width_) * shot.height_);
        for (int y = 0; y < shot.height_; ++y) {
            // The stride counts bytes and may exceed four times the width, so each row is found
            // from it and not from the width.
            auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
            for (int x = 0; x < shot.width_; ++x)
                shot.pixels_[static_cast<std::size_t>(y) * shot.width_ + x] = fromCairo(row[x]);
        }
        return shot;
    }
};

Snapshot Snapshot::of(const render::Element& root) {
    // An element without extent still gives a 1 x 1 image.
    const int w = std::max(1, render::pixelWidth(root)), h = std::max(1, render::pixelHeight(root));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    render::paint(cr, root);
    cairo_destroy(cr);
    Snapshot shot = SnapshotAccess::read(s);
    cairo_surface_destroy(s);
    return shot;
}

std::optional<Snapshot> Snapshot::loadPng(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    std::optional<Snapshot> shot;
    // Cairo reports a failed load through the status of the surface it returns, never through a
    // null pointer, so the surface is destroyed on both paths.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_format_t f = cairo_image_surface_get_format(s);
        // The reader takes 32-bit pixels, so an image in another format gives nothing.
        if (f == CAIRO_FORMAT_RGB24 || f == CAIRO_FORMAT_ARGB32) shot = SnapshotAccess::read(s);
    }
    cairo_surface_destroy(s);
    return shot;
}

gdi::COLORREF Snapshot::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return gdi::CLR_INVALID;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

std::optional<gdi::Rect> Snapshot::inkBounds(const gdi::Rect& area, gdi::COLORREF background) const {
    // Clipping comes first because pixel() answers CLR_INVALID outside the image, which would
    // count as ink.
    gdi::Rect r = area.intersect({0, 0, width_, height_});
    std::optional<gdi::Rect> ink;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            if (pixel(x, y) == background) continue;
            if (!ink)
                ink = gdi::Rect{x, y, x + 1, y + 1};
            else
                *ink = {std::min(ink->left, x), std::min(ink->top, y), std::max(ink->right, x + 1),
                        std::max(ink->bottom, y + 1)};
        }
    return ink;
}

bool Snapshot::savePng(const std::string& path) const {
    if (width_ <= 0 || height_ <= 0) return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width_; ++x) row[x] = toCairo(pixel(x, y));
    }
    // Cairo has to be told that its pixels were changed behind its back.
    cairo_surface_mark_dirty(s);
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

bool savePng(const render::Element& root, const std::string& path) {
    return Snapshot::of(root).savePng(path);
}

}  // namespace platform::headless
