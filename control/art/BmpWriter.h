#pragma once

#include <cstdint>
#include <vector>

#include "control/art/Raster.h"

namespace mottlet::art {

// A 24-bit uncompressed bitmap file: rows bottom up, padded to four bytes. Alpha is dropped,
// so the picture should be opaque.
std::vector<std::uint8_t> encodeBmp24(const Raster& picture);

}  // namespace mottlet::art
