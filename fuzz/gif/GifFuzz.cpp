/*
 * Checks the GIF parser and the LZW decoder on arbitrary bytes, calling require on the rules they
 * must keep. One body walks a whole stream into a GifState, then decodes from the lists the walk
 * filled, so the walk has to come first. The other skips the stream and compares one LzwDecoder
 * run with a literal reference decoder. Both build their state afresh on every call.
 */
#include "fuzz/gif/GifFuzz.h"

#include <algorithm>

#include "control/gif/GifState.h"
#include "fuzz/support/FuzzRules.h"
#include "platform/com/RuntimeError.h"
#include "tests/support/LzwReference.h"

namespace mottlet::fuzz {

using fuzzsupport::require;

void walkAndDecode(const std::uint8_t* data, std::size_t size) {
    GifState s;
    s.mFileBytes.Bytes.assign(data, data + size);
    bool walked = false;
    try {
        walked = s.ParseGifStream();
    } catch (const platform::com::RuntimeError& e) {
        require(e.number() == 9, "the walk raises only error 9");
    }
    // Checked for a walk that raised an error as well as for one that returned.
    require(s.mFrameIndex == 0 && !s.mAllDecoded, "every walk restarts playback");
    if (walked) {
        const auto n = static_cast<std::size_t>(s.mFrames);
        require(n > 0, "a walk that returns True found an image");
        require(s.mFrameInfo.size() == n && s.mFrameCodes.size() == n && s.mLzwMinCodeSize.size() == n &&
                    s.mFrameDelay.size() == n && s.mFramePixels.size() == n,
                "a complete walk leaves one entry per image in every list");
    }
    // A walk that stopped early may leave lists of different lengths, so the longest one sets the
    // range.
    const std::size_t frames = std::max({s.mFrameCodes.size(), s.mFramePixels.size(),
                                         s.mLzwMinCodeSize.size(), s.mFrameInfo.size()});
    // Runs one index past the longest list, so a frame without a buffer is tried even after an
    // empty walk.
    for (std::size_t i = 0; i <= frames; ++i) {
        const std::uint8_t m = i < s.mLzwMinCodeSize.size() ? s.mLzwMinCodeSize[i] : 8;
        const auto index = static_cast<std::int32_t>(i);
        const bool hasBuffer = i < s.mFramePixels.size();
        const std::vector<std::uint8_t> before = hasBuffer ? s.mFramePixels[i].Data.bytes() : std::vector<std::uint8_t>{};
        const bool ok = s.DecodeFrame(index, m);
        require(ok == s.FrameDecoded(index), "the decode's outcome is recorded");
        if (!hasBuffer) {
            require(!ok, "a frame without a buffer does not decode");
            continue;
        }
        const auto& px = s.mFramePixels[i].Data.bytes();
        if (ok) {
            require(!px.empty() && px.size() <= 65000, "a decoded frame holds 1 to 65,000 pixels");
            require(s.DecodeFrame(index, m) && s.mFramePixels[i].Data.bytes() == px,
                    "decoding again gives the same pixels");
        } else {
            require(px.size() == 65000 || px == before, "a failed decode leaves its room or the old buffer");
        }
        // Keep the memory of streams with many images small.
        s.mFramePixels[i].Data.bytes().clear();
        s.mFramePixels[i].Data.bytes().shrink_to_fit();
    }
}

// The first byte picks the code size and the rest is the data: 9 gives 2 + 9 % 7 = 4, while 250
// gives 250 - 240 = 10.
void decodeAgainstReference(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    // Mostly the sizes GIF images carry, sometimes the others.
    const int m = data[0] < 240 ? 2 + data[0] % 7 : data[0] - 240;
    std::vector<ByteBuffer> codes(1), pixels(1);
    codes[0].Data.bytes().assign(data + 1, data + size);
    LzwDecoder decoder;
    const bool ok = decoder.DecodeFrame(codes, pixels, 0, static_cast<std::uint8_t>(m));
    const auto want = testsupport::lzwReferenceDecode({data + 1, size - 1}, m);
    require(ok == want.ok, "the same outcome as the literal decoder");
    // A failed decode can still have made a buffer, so the pixels are compared whether or not ok
    // is true.
    if (want.bufferMade) {
        require(pixels[0].Data.bytes() == want.pixels, "the same pixels as the literal decoder");
    } else {
        require(pixels[0].Data.empty(), "no buffer made where the literal decoder made none");
    }
}

}  // namespace mottlet::fuzz
