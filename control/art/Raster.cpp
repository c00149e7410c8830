/*
 * Holds the bounds-checked pixel access that the drawing and encoding code relies on. Pixels lie
 * in one vector, row after row from the top.
 */
#include "control/art/Raster.h"

#include <cstddef>
#include <stdexcept>

namespace mottlet::art {

Raster::Raster(int w, int h, std::uint32_t fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {
    if (w < 0 || h < 0) throw std::invalid_argument("negative picture size");
}

std::uint32_t Raster::pixel(int x, int y) const {
    // Without this check a bad x could silently hit another row: in a picture 16 wide, (16, 0)
    // would be the first pixel of row 1.
    if (!contains(x, y)) throw std::out_of_range("pixel outside the picture");
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
}

void Raster::setPixel(int x, int y, std::uint32_t colour) {
    if (!contains(x, y)) throw std::out_of_range("pixel outside the picture");
    pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x)] = colour;
}

// Copies the region into a new raster. It may touch the right and bottom edges, so x = 10 with w =
// 6 fits a width of 16, and an empty region is allowed.
Raster Raster::crop(int x, int y, int w, int h) const {
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width || y + h > height)
        throw std::out_of_range("crop outside the picture");
    Raster out(w, h);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) out.setPixel(col, row, pixel(x + col, y + row));
    return out;
}

}  // namespace mottlet::art
