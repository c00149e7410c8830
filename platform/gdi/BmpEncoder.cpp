/*
 * Turns a 32-bit pixel buffer into the bytes of a 24-bit BMP file in memory. The row and image
 * sizes are worked out first because the headers state them ahead of the pixels.
 */
#include "platform/gdi/BmpEncoder.h"

namespace platform::gdi {
namespace {

// Low byte first, the order BMP requires, whatever the byte order of the machine.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> encodeBmp(const Bitmap& b) {
    constexpr std::uint32_t kHeaders = 14 + 40;
    constexpr std::uint32_t kPixelsPerMetre = 3780;  // 96 dots per inch
    // Rounds the row up to a multiple of four: 5 pixels take 15 bytes, and (15 + 3) & ~3 gives 16.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(b.width) * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(b.height);

    std::vector<std::uint8_t> out;
    out.reserve(kHeaders + imageBytes);
    out.push_back('B');
    out.push_back('M');
    put32(out, kHeaders + imageBytes);
    put32(out, 0);  // reserved
    put32(out, kHeaders);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(b.width));
    put32(out, static_cast<std::uint32_t>(b.height));  // positive: bottom row first
    put16(out, 1);                                    // planes
    put16(out, 24);
    put32(out, 0);  // BI_RGB
    put32(out, imageBytes);
    put32(out, kPixelsPerMetre);
    put32(out, kPixelsPerMetre);
    // Colours used and colours important: both 0, as there is no palette.
    put32(out, 0);
    put32(out, 0);
    for (int y = b.height - 1; y >= 0; --y) {
        std::size_t start = out.size();
        for (int x = 0; x < b.width; ++x) {
            COLORREF c = b.at(x, y);
            out.push_back(GetBValue(c));
            out.push_back(GetGValue(c));
            out.push_back(GetRValue(c));
        }
        // Pads with zeros up to rowBytes; without this the next row would start at the wrong
        // offset.
        out.resize(start + rowBytes, 0);
    }
    return out;
}

}  // namespace platform::gdi
