/*
 * Makes GDK cursors from the run time's pointer shapes. createCursor takes one of two paths:
 * pointer 99 has its pixels converted by cursorPixels and copied into a cairo image, while other
 * numbers are looked up by cursorName in the cursor theme. A null result means that there is no
 * cursor of its own to set.
 */
#include "platform/desktop/Cursors.h"

#include <gdk/gdk.h>

namespace platform::desktop {

const char* cursorName(int pointer) {
    switch (pointer) {
        case 1:
            return "default";
        case 2:
            return "crosshair";
        case 3:
            return "text";
        case 4:
            return "default";  // the icon pointer: no shape of its own in cursor themes
        case 5:
            return "all-scroll";
        case 6:
            return "nesw-resize";
        case 7:
            return "ns-resize";
        case 8:
            return "nwse-resize";
        case 9:
            return "ew-resize";
        case 10:
            return "n-resize";
        case 11:
            return "wait";
        case 12:
            return "not-allowed";
        case 13:
            return "progress";
        case 14:
            return "help";
        case 15:
            return "move";
        default:
            return nullptr;
    }
}

std::vector<std::uint32_t> cursorPixels(const forms::CursorShape& shape) {
    std::vector<std::uint32_t> out;
    if (shape.width <= 0 || shape.height <= 0 || !shape.pixels) return out;
    const std::size_t count =
        static_cast<std::size_t>(shape.width) * static_cast<std::size_t>(shape.height);
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Masked pixels keep the zero that resize gave them, which is fully transparent.
        if (shape.opaque && !shape.opaque[i]) continue;
        std::uint32_t c = shape.pixels[i];  // 0x00BBGGRR
        std::uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
        // Red and blue change places: 0x000000FF becomes 0xFFFF0000. Alpha is full here, so the
        // colour needs no scaling to count as premultiplied.
        out[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
    return out;
}

GdkCursor* createCursor(GdkDisplay* display, const forms::CursorShape& shape) {
    if (shape.pointer == 99) {
        std::vector<std::uint32_t> argb = cursorPixels(shape);
        if (argb.empty()) return nullptr;
        cairo_surface_t* image =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, shape.width, shape.height);
        if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(image);
            return nullptr;
        }
        cairo_surface_flush(image);
        auto* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        // Rows are found by the stride, in bytes, because cairo may pad a row beyond width times
        // four.
        for (int y = 0; y < shape.height; ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < shape.width; ++x)
                row[x] = argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(shape.width) +
                              static_cast<std::size_t>(x)];
        }
        cairo_surface_mark_dirty(image);
        // The hot spot must lie inside the image: with a width of 32, -5 becomes 0 and 40 becomes
        // 31.
        int hotX = shape.hotX < 0 ? 0 : shape.hotX >= shape.width ? shape.width - 1 : shape.hotX;
        int hotY = shape.hotY < 0 ? 0 : shape.hotY >= shape.height ? shape.height - 1 : shape.hotY;
        GdkCursor* cursor = gdk_cursor_new_from_surface(display, image, hotX, hotY);
        cairo_surface_destroy(image);
        return cursor;
    }
    const char* name = cursorName(shape.pointer);
    if (!name) return nullptr;
    GdkCursor* cursor = gdk_cursor_new_from_name(display, name);
    // A theme may lack the named shape; the arrow then stands in for it.
    return cursor ? cursor : gdk_cursor_new_from_name(display, "default");
}

}  // namespace platform::desktop
