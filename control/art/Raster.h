#pragma once

#include <cstdint>
#include <vector>

namespace mottlet::art {

// Colours are 0xAARRGGBB with straight (not premultiplied) alpha.
constexpr std::uint32_t rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return 0xFF000000u | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
}
constexpr std::uint8_t alphaOf(std::uint32_t c) {
    return static_cast<std::uint8_t>(c >> 24);
}
constexpr std::uint8_t redOf(std::uint32_t c) {
    return static_cast<std::uint8_t>(c >> 16);
}
constexpr std::uint8_t greenOf(std::uint32_t c) {
    return static_cast<std::uint8_t>(c >> 8);
}
constexpr std::uint8_t blueOf(std::uint32_t c) {
    return static_cast<std::uint8_t>(c);
}

// A picture as plain pixels, top row first.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Raster() = default;
    Raster(int w, int h, std::uint32_t fill = 0);

    // Both throw std::out_of_range outside the picture.
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t colour);

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The part of the picture at (x, y), width w, height h; it must lie inside.
    Raster crop(int x, int y, int w, int h) const;
};

}  // namespace mottlet::art
