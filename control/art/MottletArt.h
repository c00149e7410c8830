#pragma once

#include <vector>

#include "control/art/IndexedImage.h"
#include "control/art/Raster.h"

namespace mottlet::art {

// The control's toolbox picture: 16 x 15, three nested frames (blue, green, red) with their
// corners joined by diagonals, on light grey C0C0C0.
Raster toolboxBitmap();

// The About box icon: an open spiral notebook with a clock, 32 x 32 then 16 x 16.
std::vector<IndexedImage> aboutIcon();

// The pointing hand over the About box's mail address: 32 x 32, fingertip at kHandHotSpot.
IndexedImage handCursor();
inline constexpr int kHandHotX = 12;
inline constexpr int kHandHotY = 1;

}  // namespace mottlet::art
