#pragma once
// An LZW encoder for GIF image data, written for tests: it makes well-formed code streams for
// any minimum code size from 2 to 8, with clear codes placed as asked, and hand-made ones.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

struct LzwOptions {
    bool leadingClear = true;    // begin with a clear code
    bool clearWhenFull = true;   // clear as soon as the table is full, else go on without entries
    int clearEvery = 0;          // also clear after this many codes since the last clear (0: never)
    int trailingClears = 0;      // clear codes between the last pixel code and the end code
    bool endCode = true;         // finish with the end-of-information code
};

// The LZW data (the bytes that go into data sub-blocks) of `pixels`, each below 2^minCodeSize.
Bytes lzwEncode(std::span<const std::uint8_t> pixels, int minCodeSize, const LzwOptions& options = {});

// The same data padded with trailing clear codes to exactly `size` bytes; throws
// std::invalid_argument when no count of clear codes gives that size.
Bytes lzwEncodeToSize(std::span<const std::uint8_t> pixels, int minCodeSize, std::size_t size,
                      LzwOptions options = {});

// Codes of given widths, packed least significant bit first: a hand-made code stream.
struct LzwCode {
    std::uint32_t value = 0;
    int width = 0;
};
Bytes packCodes(std::initializer_list<LzwCode> codes);
Bytes packCodes(std::span<const LzwCode> codes);

}  // namespace testsupport
