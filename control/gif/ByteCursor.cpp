/*
 * Hands out bytes of the array in order, with each read checked by Holds before the position
 * moves.
 */
#include "control/gif/ByteCursor.h"

#include "platform/com/RuntimeError.h"

namespace mottlet {

std::uint8_t ByteCursor::ReadByte() { return Read(1)[0]; }

std::span<const std::uint8_t> ByteCursor::Read(std::int64_t count) {
    if (!bytes_.Holds(position_, count))
        platform::com::raiseError(platform::com::errSubscriptOutOfRange);
    // Indices start at LowerBound: with -2, position 0 lies at offset 2.
    const auto offset = static_cast<std::size_t>(position_ - bytes_.LowerBound);
    position_ += count;
    return std::span<const std::uint8_t>(bytes_.Bytes).subspan(offset,
                                                               static_cast<std::size_t>(count));
}

}  // namespace mottlet
