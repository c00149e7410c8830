#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "control/art/IndexedImage.h"

namespace mottlet::art {

// An icon file holding the given 16-colour images in order (each at most 255 x 255).
std::vector<std::uint8_t> encodeIcon(std::span<const IndexedImage> images);

// A cursor file holding one 16-colour image with its hot spot.
std::vector<std::uint8_t> encodeCursor(const IndexedImage& image, int hotX, int hotY);

}  // namespace mottlet::art
