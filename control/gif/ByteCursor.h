#pragma once
// A forward reader over the GIF stream. Every read first checks that all the bytes it takes
// lie inside the array; one that would pass the end raises error 9 and reads nothing.
#include <cstdint>
#include <span>

#include "control/gif/ByteArray.h"

namespace mottlet {

class ByteCursor {
public:
    explicit ByteCursor(const ByteArray& bytes) : bytes_(bytes) {}

    // Stream position: the array index of the next byte, starting at 0.
    std::int64_t Position() const { return position_; }

    std::uint8_t ReadByte();
    // The next `count` bytes, valid until the array changes.
    std::span<const std::uint8_t> Read(std::int64_t count);

private:
    const ByteArray& bytes_;
    std::int64_t position_ = 0;
};

}  // namespace mottlet
