/*
 * Turns pixels into GIF LZW codes and packs them into bytes, lowest bit first. The encoder grows a
 * dictionary of strings while it counts the codes since the last clear, and from that count works
 * out the width at which a decoder will read the next code. Padding to a size repeats the whole
 * encoding with more clear codes, and hand-made streams go straight to the bit packer.
 */
#include "tests/support/LzwEncoder.h"

#include <bit>
#include <stdexcept>
#include <unordered_map>

namespace testsupport {

namespace {

class BitWriter {
public:
    // Whole bytes leave at once, so at most 7 bits wait between calls. Codes 4 and 5, each 3 bits
    // wide, gather as 4 + 5 * 8 = 44, and finish() writes them as the single byte 0x2C.
    void put(std::uint32_t value, int width) {
        acc_ |= std::uint64_t{value & ((1u << width) - 1)} << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(acc_));
            acc_ >>= 8;
            bits_ -= 8;
        }
    }
    Bytes finish() {
        if (bits_ > 0) out_.push_back(static_cast<std::uint8_t>(acc_));
        acc_ = 0;
        bits_ = 0;
        return std::move(out_);
    }

private:
    Bytes out_;
    std::uint64_t acc_ = 0;
    int bits_ = 0;
};

}  // namespace

Bytes lzwEncode(std::span<const std::uint8_t> pixels, int minCodeSize, const LzwOptions& options) {
    if (minCodeSize < 2 || minCodeSize > 8) throw std::invalid_argument("minimum code size 2 to 8");
    const std::uint32_t clear = 1u << minCodeSize;
    const std::uint32_t end = clear + 1;
    for (std::uint8_t p : pixels)
        if (p >= clear) throw std::invalid_argument("pixel beyond the code size");

    BitWriter w;
    std::unordered_map<std::uint32_t, std::uint32_t> dict;
    std::uint32_t next = clear + 2;
    int codesSinceClear = 0;

    // The width at which the decoder reads the next code: one more than the minimum code size
    // right after a clear, then the bit length of the decoder's next free code.
    auto width = [&] {
        if (codesSinceClear == 0) return minCodeSize + 1;
        // The first code after a clear adds no entry in the decoder, so its table runs one behind
        // `next`. With a minimum code size of 2, three codes take 3 bits each; then the decoder's
        // next free code is 8, and the fourth code takes 4 bits.
        std::uint32_t decoderNext = clear + 1 + static_cast<std::uint32_t>(codesSinceClear);
        if (decoderNext > 4095) decoderNext = 4095;
        return static_cast<int>(std::bit_width(decoderNext));
    };
    auto emit = [&](std::uint32_t code) {
        w.put(code, width());
        ++codesSinceClear;
    };
    auto emitClear = [&] {
        // The clear code itself still goes out at the old width, so it must be written before the
        // count is reset.
        w.put(clear, width());
        dict.clear();
        next = clear + 2;
        codesSinceClear = 0;
    };

    if (options.leadingClear) emitClear();
    if (!pixels.empty()) {
        std::uint32_t omega = pixels[0];
        for (std::size_t i = 1; i < pixels.size(); ++i) {
            // A prefix code has at most 12 bits and a pixel 8, so each pair of them has a key of
            // its own.
            const std::uint32_t key = (omega << 8) | pixels[i];
            if (auto it = dict.find(key); it != dict.end()) {
                omega = it->second;
                continue;
            }
            emit(omega);
            if (next < 4096) dict.emplace(key, next++);
            omega = pixels[i];
            // `omega` already holds the pixel that starts the next string, so a clear here loses
            // nothing: that pixel becomes the first code of the new table.
            if ((options.clearWhenFull && next == 4096) ||
                (options.clearEvery > 0 && codesSinceClear >= options.clearEvery))
                emitClear();
        }
        // The loop emits a string only when the next pixel breaks it, so the last one is still
        // pending.
        emit(omega);
    }
    for (int i = 0; i < options.trailingClears; ++i) emitClear();
    if (options.endCode) w.put(end, width());
    return w.finish();
}

Bytes lzwEncodeToSize(std::span<const std::uint8_t> pixels, int minCodeSize, std::size_t size,
                      LzwOptions options) {
    // Past the first, each clear code adds minCodeSize + 1 bits, so the sizes grow a byte at
    // a time at most.
    for (options.trailingClears = 0;; ++options.trailingClears) {
        Bytes data = lzwEncode(pixels, minCodeSize, options);
        if (data.size() == size) return data;
        if (data.size() > size) throw std::invalid_argument("LZW data too large for the size");
    }
}

Bytes packCodes(std::span<const LzwCode> codes) {
    BitWriter w;
    for (const LzwCode& c : codes) w.put(c.value, c.width);
    return w.finish();
}

Bytes packCodes(std::initializer_list<LzwCode> codes) {
    return packCodes(std::span<const LzwCode>(codes.begin(), codes.size()));
}

}  // namespace testsupport
