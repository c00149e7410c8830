/*
 * Looks at the display through outside tools and compares what it finds with picture files. Window
 * lookups run xdotool and parse its text, while screenshots come from the desktop helpers as
 * COLORREF pixels. Those pixels can be saved through cairo or counted against a colour, and
 * picturePixel() gives the expected colour in the same byte order.
 */
#include "tests/velmora/gui/Screen.h"

#include <cairo.h>

#include <cstdlib>
#include <sstream>

#include "platform/com/Strings.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/PictureFiles.h"

namespace velmora::testing {

namespace desktop = platform::desktop::testing;
namespace gdi = platform::gdi;

// The anchors make the search match the whole title, so "Form1" does not find "Form10".
std::optional<WindowGeometry> findWindow(const std::string& caption) {
    std::string ids;
    if (desktop::runCommand({"xdotool", "search", "--onlyvisible", "--name", "^" + caption + "$"},
                            &ids) != 0)
        return std::nullopt;
    std::istringstream in(ids);
    unsigned long id = 0;
    // The first id is taken when several windows match.
    if (!(in >> id)) return std::nullopt;
    std::string shell;
    if (desktop::runCommand({"xdotool", "getwindowgeometry", "--shell", std::to_string(id)},
                            &shell) != 0)
        return std::nullopt;
    WindowGeometry g{id};
    std::istringstream lines(shell);
    for (std::string line; std::getline(lines, line);) {
        // The lines have the form "WIDTH=1024"; names other than the four below are passed over.
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X") g.x = value;
        else if (key == "Y") g.y = value;
        else if (key == "WIDTH") g.width = value;
        else if (key == "HEIGHT") g.height = value;
    }
    return g;
}

Screenshot wholeScreen() { return desktop::screenshot(0, 0, 1024, 768); }

bool savePng(const Screenshot& shot, const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, shot.width, shot.height);
    cairo_surface_flush(s);
    auto* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < shot.height; ++y) {
        // Rows are stepped by cairo's stride, which may be wider than the pixels need.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < shot.width; ++x) {
            gdi::COLORREF c = shot.pixel(x, y);
            // Red and blue change places: 0x007E98FC becomes 0x00FC987E.
            row[x] = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
        }
    }
    // Cairo has to be told that its memory was written directly.
    cairo_surface_mark_dirty(s);
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

bool near(gdi::COLORREF a, gdi::COLORREF b, int tolerance) {
    for (int shift : {0, 8, 16}) {
        // Converted to int before subtracting, since an unsigned difference would wrap below zero.
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

int countNear(const Screenshot& shot, int x, int y, int width, int height, gdi::COLORREF colour,
              int tolerance) {
    int n = 0;
    for (int j = y; j < y + height; ++j)
        for (int i = x; i < x + width; ++i)
            if (near(shot.pixel(i, j), colour, tolerance)) ++n;
    return n;
}

gdi::COLORREF picturePixel(const std::string& path, int x, int y) {
    auto picture = gdi::loadPicture(platform::com::fromUtf8(path));
    if (!picture) return gdi::CLR_INVALID;
    const gdi::Bitmap* b = gdi::bitmapOf(picture->Handle());
    if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height) return gdi::CLR_INVALID;
    // Clearing the top byte also keeps a real pixel from equalling CLR_INVALID.
    return b->at(x, y) & 0x00FFFFFF;
}

}  // namespace velmora::testing
