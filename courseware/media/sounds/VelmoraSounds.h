#pragma once

#include <cstdint>
#include <vector>

namespace velmora::media {

inline constexpr int kSampleRate = 44100;

// The intro chime, music/1.wav: a rising bell arpeggio that rings out over about three seconds.
std::vector<std::int16_t> introChime();

// The go-on sound, music/drip.wav: one water drop, under half a second.
std::vector<std::int16_t> drip();

}  // namespace velmora::media
