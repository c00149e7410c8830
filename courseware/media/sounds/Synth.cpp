/*
 * Turns a floating-point mix into 16-bit samples in one pass, after a first pass finds its peak,
 * and supplies the rise that shapes a note's start.
 */
#include "courseware/media/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace velmora::media {

std::vector<std::int16_t> toPcm16(const std::vector<double>& mix, double peak, double fadeSeconds,
                                  int sampleRate) {
    double loudest = 0;
    for (double v : mix) loudest = std::max(loudest, std::abs(v));
    // A silent mix keeps gain 0 instead of dividing by zero.
    const double gain = loudest > 0 ? peak / loudest : 0;
    const auto fade = static_cast<std::size_t>(fadeSeconds * sampleRate);
    std::vector<std::int16_t> out;
    out.reserve(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        double v = mix[i] * gain;
        // Zero at the last sample, where the cosine makes the factor exactly 0. With no fade the
        // branch is never entered, so nothing is divided by zero.
        const std::size_t left = mix.size() - 1 - i;
        if (left < fade)
            v *= 0.5 - 0.5 * std::cos(M_PI * static_cast<double>(left) / static_cast<double>(fade));
        out.push_back(
            static_cast<std::int16_t>(std::clamp(std::lround(v * 32767.0), -32767L, 32767L)));
    }
    return out;
}

double attack(double t, double seconds) {
    if (t <= 0) return 0;
    if (t >= seconds) return 1;
    return 0.5 - 0.5 * std::cos(M_PI * t / seconds);
}

}  // namespace velmora::media
