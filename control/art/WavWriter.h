#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace mottlet::art {

// A RIFF WAVE file of 16-bit PCM, mono.
std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples, int sampleRate);

}  // namespace mottlet::art
