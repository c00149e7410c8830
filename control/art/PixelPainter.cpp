/*
 * Draws simple shapes straight into a raster the caller owns. Every shape ends in put, which drops
 * pixels outside the picture, so shapes may overlap the edges freely even though Raster::setPixel
 * itself throws there.
 */
#include "control/art/PixelPainter.h"

#include <cmath>
#include <cstdlib>

namespace mottlet::art {

void PixelPainter::put(int x, int y, std::uint32_t c) {
    if (mPicture.contains(x, y)) mPicture.setPixel(x, y, c);
}

void PixelPainter::fill(int x, int y, int w, int h, std::uint32_t c) {
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) put(col, row, c);
}

void PixelPainter::frame(int x, int y, int w, int h, std::uint32_t c) {
    fill(x, y, w, 1, c);
    fill(x, y + h - 1, w, 1, c);
    fill(x, y, 1, h, c);
    fill(x + w - 1, y, 1, h, c);
}

// Bresenham's line, both ends included, in any direction. e2 is taken once per step so that both
// tests see the same error, and when both pass the step is diagonal: (0, 0) to (3, 1) paints (0,
// 0), (1, 0), (2, 1), (3, 1).
void PixelPainter::line(int x0, int y0, int x1, int y1, std::uint32_t c) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        put(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Scans the enclosing square and tests pixel centres: radius 1 around (1, 1) paints a 2 x 2 block.
void PixelPainter::disc(double cx, double cy, double r, std::uint32_t c) {
    const int x0 = static_cast<int>(std::floor(cx - r)), x1 = static_cast<int>(std::ceil(cx + r));
    const int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::ceil(cy + r));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double ddx = x + 0.5 - cx, ddy = y + 0.5 - cy;
            if (ddx * ddx + ddy * ddy <= r * r) put(x, y, c);
        }
}

}  // namespace mottlet::art
