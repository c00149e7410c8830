#pragma once
// giflib's reading of a GIF, as the reference that the control's own decoder and exports are
// held against: each image's palette indices in stored row order, and each frame painted
// opaque at its place on the logical screen.
#include <cstdint>
#include <span>
#include <vector>

#include "tests/support/GifBuilder.h"

namespace testsupport {

struct GiflibImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;  // width x height, rows as stored (not de-interlaced)
    std::vector<Rgb> palette;           // the local table, else the global one
};

struct GiflibGif {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<GiflibImage> images;
};

// Throws std::runtime_error when giflib cannot read the stream.
GiflibGif giflibDecode(std::span<const std::uint8_t> gif);

// A picture of the logical screen, 0x00BBGGRR per pixel, row after row.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Frame `frame` alone, every pixel opaque, on a screen of `background`; parts of the frame
// beyond the logical screen are cut off.
ScreenImage giflibScreenFrame(const GiflibGif& gif, std::size_t frame, std::uint32_t background);

}  // namespace testsupport
