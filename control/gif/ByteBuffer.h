#pragma once
// ByteBuffer: one growable byte array indexed from 1, as the control keeps a frame's LZW data
// and its decoded palette indices. An empty buffer has no elements at all.
#include <cstdint>
#include <vector>

#include "platform/com/RuntimeError.h"

namespace mottlet {

class OneBasedBytes {
public:
    OneBasedBytes() = default;
    OneBasedBytes(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    // Element k, 1-based; error 9 outside 1 .. UBound().
    std::uint8_t operator()(std::int32_t k) const { return bytes_[checked(k)]; }
    std::uint8_t& operator()(std::int32_t k) { return bytes_[checked(k)]; }

    std::int32_t UBound() const { return static_cast<std::int32_t>(bytes_.size()); }
    bool empty() const { return bytes_.empty(); }

    // The elements themselves: element k lies at bytes()[k - 1].
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

    friend bool operator==(const OneBasedBytes&, const OneBasedBytes&) = default;

private:
    std::size_t checked(std::int32_t k) const {
        if (k < 1 || k > UBound()) platform::com::raiseError(platform::com::errSubscriptOutOfRange);
        return static_cast<std::size_t>(k - 1);
    }
    std::vector<std::uint8_t> bytes_;
};

struct ByteBuffer {
    OneBasedBytes Data;
};

}  // namespace mottlet
