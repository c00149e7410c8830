#pragma once

#include <cstdint>

#include "control/art/Raster.h"

namespace mottlet::art {

// Hard-edged drawing for the small pictures, where every pixel is placed by hand.
// Pixels outside the picture are skipped.
class PixelPainter {
  public:
    explicit PixelPainter(Raster& picture) : mPicture(picture) {}

    void put(int x, int y, std::uint32_t c);
    void fill(int x, int y, int w, int h, std::uint32_t c);
    void frame(int x, int y, int w, int h, std::uint32_t c);
    void line(int x0, int y0, int x1, int y1, std::uint32_t c);
    // Every pixel whose centre lies within r of (cx, cy).
    void disc(double cx, double cy, double r, std::uint32_t c);

  private:
    Raster& mPicture;
};

}  // namespace mottlet::art
