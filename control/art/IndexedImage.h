#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "control/art/Raster.h"

namespace mottlet::art {

// 16 colours as 0xRRGGBB.
using Palette16 = std::array<std::uint32_t, 16>;

// The standard 16 colours of the platform's 4-bit pictures, in their usual order.
inline constexpr Palette16 kStandard16 = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// A 16-colour picture with a transparency mask, as icons and cursors hold it.
struct IndexedImage {
    int width = 0;
    int height = 0;
    Palette16 palette = kStandard16;
    std::vector<std::uint8_t> index;        // 0..15 per pixel, top row first
    std::vector<std::uint8_t> transparent;  // 1 where the screen shows through

    std::uint8_t indexAt(int x, int y) const;
    bool transparentAt(int x, int y) const;
    Raster toRaster() const;
};

// Maps every pixel to the nearest palette colour; pixels under half opacity become transparent.
IndexedImage quantise(const Raster& picture, const Palette16& palette);

// A picture drawn as rows of characters: each character names a palette index through `keys`
// (the character at position i stands for index i); `clear` marks transparent pixels.
IndexedImage fromRows(std::initializer_list<std::string_view> rows, const Palette16& palette,
                      std::string_view keys, char clear = '.');

}  // namespace mottlet::art
