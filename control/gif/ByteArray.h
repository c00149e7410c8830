#pragma once
// The GIF stream as the control holds it: a run-time byte array, which carries the index of its
// first element. A stored property set can hand over an array whose first index is not 0.
#include <cstdint>
#include <vector>

namespace mottlet {

struct ByteArray {
    std::vector<std::uint8_t> Bytes;
    std::int32_t LowerBound = 0;

    std::int64_t UpperBound() const {
        return std::int64_t{LowerBound} + static_cast<std::int64_t>(Bytes.size()) - 1;
    }
    // True when the indices first .. first + count - 1 all lie inside the array.
    bool Holds(std::int64_t first, std::int64_t count) const {
        return count >= 0 && first >= LowerBound && first + count - 1 <= UpperBound();
    }
};

}  // namespace mottlet
