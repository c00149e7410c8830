#pragma once
// The platform's default sound: a short chime synthesised at build time and carried inside
// this library as a wave file image.
#include <cstdint>
#include <span>

namespace platform::media {

std::span<const std::uint8_t> defaultSound();

}  // namespace platform::media
