#pragma once
#include <cstdint>

namespace mottlet {

// 1 when bit BitIndex (0 to 7) of Value is set, else 0; 0 for any BitIndex above 7.
constexpr std::uint8_t TestBit(std::uint8_t Value, std::uint8_t BitIndex) {
    if (BitIndex > 7) return 0;
    return (Value & (1u << BitIndex)) != 0 ? 1 : 0;
}

}  // namespace mottlet
