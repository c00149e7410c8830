#pragma once
#include <cstdint>

namespace mottlet {

// One entry of the 4096-entry LZW code table.
struct LzwEntry {
    static constexpr std::int16_t Root = -1;       // the string is the Suffix alone
    static constexpr std::int16_t Undefined = -2;  // not made yet
    std::int16_t Prefix = 0;
    std::uint8_t Suffix = 0;
};

}  // namespace mottlet
