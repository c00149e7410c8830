/*
 * Copies a picture's packed pixels and its separate opacity bytes into a new four-channel pixbuf,
 * or gives null when there is nothing to copy.
 */
#include "platform/desktop/Icons.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "platform/gdi/Bitmap.h"

namespace platform::desktop {

GdkPixbuf* pixbufOf(gdi::IPicture* picture) {
    if (!picture || !picture->Handle()) return nullptr;
    const gdi::Bitmap* b = gdi::bitmapOf(picture->Handle());
    if (!b || b->width <= 0 || b->height <= 0) return nullptr;
    GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, b->width, b->height);
    if (!pb) return nullptr;
    const std::vector<std::uint8_t>* alpha = picture->alpha();
    // Rows may be padded, so each one is found by the stride and not by width * 4.
    const int stride = gdk_pixbuf_get_rowstride(pb);
    guchar* data = gdk_pixbuf_get_pixels(pb);
    for (int y = 0; y < b->height; ++y)
        for (int x = 0; x < b->width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(b->width) +
                                  static_cast<std::size_t>(x);
            const std::uint32_t c = b->pixels[i];  // 0x00BBGGRR
            guchar* p = data + static_cast<std::ptrdiff_t>(y) * stride + x * 4;
            // Red sits in the low byte: 0x00123456 is stored as 0x56, 0x34, 0x12.
            p[0] = static_cast<guchar>(c & 0xFF);
            p[1] = static_cast<guchar>((c >> 8) & 0xFF);
            p[2] = static_cast<guchar>((c >> 16) & 0xFF);
            // Pixels beyond the end of the opacity list, or without a list, are opaque.
            p[3] = alpha && i < alpha->size() ? (*alpha)[i] : 255;
        }
    return pb;
}

}  // namespace platform::desktop
