#include "control/page/GifInfo.h"

#include "platform/com/ByteCursor.h"
#include "platform/com/Strings.h"

namespace mottlet {

namespace {

using platform::com::ByteReader;
using platform::com::charFromByte;

// The page keeps its own copy of the bit test: 1 when bit BitIndex (0 to 7) of Value is set.
constexpr std::uint8_t TestBit(std::uint8_t Value, std::uint8_t BitIndex) {
    if (BitIndex > 7) return 0;
    return (Value & (1u << BitIndex)) != 0 ? 1 : 0;
}

// A colour table's bytes for the size code in a flags byte: 3 x 2^(N + 1).
std::size_t colourTableBytes(std::uint8_t flags) {
    return 3u * (2u << (flags & 7));
}

// A run of data sub-blocks, each byte of their data handed to `take`.
template <class Take>
void subBlocks(ByteReader& in, Take&& take) {
    for (std::uint8_t size = in.u8(); size != 0; size = in.u8())
        for (std::uint8_t b : in.bytes(size)) take(b);
}

void skipSubBlocks(ByteReader& in) {
    for (std::uint8_t size = in.u8(); size != 0; size = in.u8()) in.skip(size);
}

}  // namespace

std::optional<GifInfo> ScanGifInfo(std::span<const std::uint8_t> bytes) {
    try {
        ByteReader in(bytes);
        GifInfo info;
        for (std::uint8_t b : in.bytes(6)) info.Version += charFromByte(b);
        if (info.Version != u"GIF89a" && info.Version != u"GIF87a") return std::nullopt;

        // Of the logical screen descriptor only its flags byte counts.
        const std::uint8_t screenFlags = in.bytes(7)[4];
        if (TestBit(screenFlags, 7) == 1) in.skip(colourTableBytes(screenFlags));

        for (;;) {
            const std::uint8_t b = in.u8();
            if (b == 0x3B) return info;
            if (b == 0x21) {
                const std::uint8_t label = in.u8();
                if (label == 0xF9)
                    in.skip(6);  // the graphic control extension: nothing of it is shown
                else if (label == 0xFE)
                    subBlocks(in, [&](std::uint8_t c) { info.Comment += charFromByte(c); });
                else
                    skipSubBlocks(in);
            } else if (b == 0x2C) {
                const std::uint8_t imageFlags = in.bytes(9)[8];
                if (TestBit(imageFlags, 7) == 1) in.skip(colourTableBytes(imageFlags));
                in.skip(1);  // the LZW minimum code size
                skipSubBlocks(in);
                ++info.Images;
            }
            // Any other byte at a block boundary is passed over.
        }
    } catch (const platform::com::FormatError&) {
        return std::nullopt;  // the data end before the trailer
    }
}

}  // namespace mottlet
