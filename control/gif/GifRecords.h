/*
 * Holds the record kept for each image and three fixed-size pieces of the stream, each of which
 * its FromBytes builds from a span. FromBytes picks fields by fixed offset and checks no length,
 * so the caller must hand over at least Size bytes.
 */
#pragma once
// The per-image record of a loaded GIF and the fixed-size records of the stream. Multi-byte
// numbers of the stream are unsigned 16-bit, little-endian.
#include <array>
#include <cstdint>
#include <span>

namespace mottlet {

struct RGBTriple {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    friend bool operator==(const RGBTriple&, const RGBTriple&) = default;
};

struct GifFrameInfo {
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    std::uint16_t Left = 0;
    std::uint16_t Top = 0;
    std::uint8_t BackColorIndex = 0;  // the logical screen's, the same in every record
    // Entries that no colour table has written are black.
    std::array<RGBTriple, 256> Palette{};
};

namespace detail {
// Low byte first: 0x2C, 0x01 gives 0x2C | 0x100 = 300. Both at and at + 1 must lie inside b.
inline std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
}  // namespace detail

struct LogicalScreenDescriptor {
    static constexpr std::size_t Size = 7;
    std::uint16_t ScreenWidth = 0;
    std::uint16_t ScreenHeight = 0;
    std::uint8_t Flags = 0;
    std::uint8_t BackColorIndex = 0;
    std::uint8_t AspectRatio = 0;

    static LogicalScreenDescriptor FromBytes(std::span<const std::uint8_t> b) {
        return {detail::le16(b, 0), detail::le16(b, 2), b[4], b[5], b[6]};
    }
};

struct GraphicControlExt {
    // Counts the block size byte and the ending zero too: 1 + 1 + 2 + 1 + 1.
    static constexpr std::size_t Size = 6;
    std::uint8_t BlockSize = 0;
    std::uint8_t Flags = 0;
    std::uint16_t DelayTime = 0;
    std::uint8_t TransparentIndex = 0;
    std::uint8_t Terminator = 0;

    static GraphicControlExt FromBytes(std::span<const std::uint8_t> b) {
        return {b[0], b[1], detail::le16(b, 2), b[4], b[5]};
    }
};

struct ImageDescriptor {
    // Leaves out the separator byte, which the walk has already taken.
    static constexpr std::size_t Size = 9;
    std::uint16_t Left = 0;
    std::uint16_t Top = 0;
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    std::uint8_t Flags = 0;

    static ImageDescriptor FromBytes(std::span<const std::uint8_t> b) {
        return {detail::le16(b, 0), detail::le16(b, 2), detail::le16(b, 4), detail::le16(b, 6),
                b[8]};
    }
};

}  // namespace mottlet
