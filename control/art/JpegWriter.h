#pragma once

#include <cstdint>
#include <vector>

#include "control/art/Raster.h"

namespace mottlet::art {

// A baseline JFIF file of an opaque picture, through gdk-pixbuf; quality 0 to 100.
std::vector<std::uint8_t> encodeJpeg(const Raster& picture, int quality);

}  // namespace mottlet::art
