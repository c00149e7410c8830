#pragma once
// A one-dimensional array of bytes as the run time holds it: its elements and its lower bound.
// An array with no elements has UBound = LBound - 1.
#include <cstdint>
#include <span>
#include <vector>

namespace platform::com {

struct ByteArray {
    std::int32_t lowerBound = 0;
    std::vector<std::uint8_t> bytes;

    ByteArray() = default;
    explicit ByteArray(std::vector<std::uint8_t> b, std::int32_t lbound = 0)
        : lowerBound(lbound), bytes(std::move(b)) {}
    explicit ByteArray(std::span<const std::uint8_t> b, std::int32_t lbound = 0)
        : lowerBound(lbound), bytes(b.begin(), b.end()) {}

    std::int32_t lbound() const { return lowerBound; }
    std::int32_t ubound() const {
        return static_cast<std::int32_t>(lowerBound + static_cast<std::int64_t>(bytes.size()) - 1);
    }
    std::size_t size() const { return bytes.size(); }
    bool empty() const { return bytes.empty(); }

    // Element access by the array's own index; outside LBound..UBound is error 9.
    std::uint8_t at(std::int64_t index) const;
    std::uint8_t& at(std::int64_t index);

    friend bool operator==(const ByteArray&, const ByteArray&) = default;
};

}  // namespace platform::com
