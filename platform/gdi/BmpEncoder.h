#pragma once
// Windows BMP files of 24 bits per pixel: file header, BITMAPINFOHEADER, bottom-up rows of
// blue, green, red bytes padded to four bytes, at 96 dots per inch.
#include <cstdint>
#include <vector>

#include "platform/gdi/Bitmap.h"

namespace platform::gdi {

std::vector<std::uint8_t> encodeBmp(const Bitmap& bitmap);

}  // namespace platform::gdi
