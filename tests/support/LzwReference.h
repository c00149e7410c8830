#pragma once
// A slow, literal GIF LZW decoder that follows the control decoder's rules one by one (the
// string output nests once per character), for differential tests of the fast one.
#include <cstdint>
#include <span>
#include <vector>

namespace testsupport {

struct LzwReferenceResult {
    bool ok = false;
    // 65,000 entries after a failure past the making of the buffer; the decoded pixels after
    // success; empty when the decode failed before making it.
    std::vector<std::uint8_t> pixels;
    bool bufferMade = false;
};

LzwReferenceResult lzwReferenceDecode(std::span<const std::uint8_t> data, int minCodeSize);

}  // namespace testsupport
