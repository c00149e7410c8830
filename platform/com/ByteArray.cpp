/*
 * Gives checked element access by the array's own index, with both overloads sharing one bounds
 * check.
 */
#include "platform/com/ByteArray.h"

#include "platform/com/RuntimeError.h"

namespace platform::com {

namespace {
// With lowerBound 1 and three bytes, index 3 gives offset 2, while 0 and 4 raise.
std::size_t offsetOf(const ByteArray& a, std::int64_t index) {
    std::int64_t off = index - a.lowerBound;
    if (off < 0 || off >= static_cast<std::int64_t>(a.bytes.size())) raiseError(errSubscriptOutOfRange);
    return static_cast<std::size_t>(off);
}
}  // namespace

std::uint8_t ByteArray::at(std::int64_t index) const { return bytes[offsetOf(*this, index)]; }
std::uint8_t& ByteArray::at(std::int64_t index) { return bytes[offsetOf(*this, index)]; }

}  // namespace platform::com
