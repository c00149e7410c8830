#pragma once

#include <cstdint>
#include <vector>

namespace velmora::media {

// Scales the mix so its loudest sample reaches `peak` (0 to 1 of full scale), fades the last
// `fadeSeconds` to silence and converts it to 16-bit samples.
std::vector<std::int16_t> toPcm16(const std::vector<double>& mix, double peak, double fadeSeconds,
                                  int sampleRate);

// A short raised-cosine rise, so that no note starts with a click.
double attack(double t, double seconds);

}  // namespace velmora::media
