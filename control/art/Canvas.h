#pragma once

#include <cairo.h>

#include "control/art/Raster.h"

namespace mottlet::art {

// A cairo drawing surface of a fixed size, starting fully transparent.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return mCr; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }

    // What has been drawn so far, with straight alpha.
    Raster raster() const;
    // Paints a raster at (x, y), pixel for pixel.
    void paint(const Raster& picture, double x = 0, double y = 0);

  private:
    int mWidth = 0;
    int mHeight = 0;
    cairo_surface_t* mSurface = nullptr;
    cairo_t* mCr = nullptr;
};

// Colour helpers for cairo sources: 0xAARRGGBB or 0xRRGGBB with an explicit alpha.
void setColour(cairo_t* cr, std::uint32_t rrggbb, double alpha = 1.0);
void addStop(cairo_pattern_t* pattern, double offset, std::uint32_t rrggbb, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

}  // namespace mottlet::art
