/*
 * Encodes a raster as JPEG by copying it into a gdk-pixbuf and saving that to memory. Failures at
 * either step are thrown as std::runtime_error, with the library's own message when the encoder
 * gives one.
 */
#include "control/art/JpegWriter.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <stdexcept>
#include <string>

namespace mottlet::art {

std::vector<std::uint8_t> encodeJpeg(const Raster& picture, int quality) {
    // Three channels without alpha: the copy below drops each pixel's alpha and keeps its colour
    // as it stands, with no blending.
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, picture.width, picture.height);
    if (!pixbuf) throw std::runtime_error("cannot create a pixbuf");
    guchar* data = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < picture.height; ++y) {
        // Rows may be padded, so each one is found through the stride and not through 3 * width.
        guchar* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.pixel(x, y);
            row[3 * x] = redOf(p);
            row[3 * x + 1] = greenOf(p);
            row[3 * x + 2] = blueOf(p);
        }
    }
    // The option arrays end in a null pointer and point into q, which must stay alive until the
    // save returns.
    const std::string q = std::to_string(quality);
    char* keys[] = {const_cast<char*>("quality"), nullptr};
    char* values[] = {const_cast<char*>(q.c_str()), nullptr};
    gchar* buffer = nullptr;
    gsize size = 0;
    GError* error = nullptr;
    const gboolean ok =
        gdk_pixbuf_save_to_bufferv(pixbuf, &buffer, &size, "jpeg", keys, values, &error);
    g_object_unref(pixbuf);
    if (!ok) {
        std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw std::runtime_error("cannot encode JPEG: " + message);
    }
    std::vector<std::uint8_t> out(reinterpret_cast<std::uint8_t*>(buffer),
                                  reinterpret_cast<std::uint8_t*>(buffer) + size);
    // The encoder allocated this buffer with GLib, so it is released with g_free once its bytes
    // are copied.
    g_free(buffer);
    return out;
}

}  // namespace mottlet::art
