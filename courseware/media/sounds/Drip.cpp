#include <cmath>

#include "courseware/media/sounds/Synth.h"
#include "courseware/media/sounds/VelmoraSounds.h"

namespace velmora::media {

namespace {

// A drop ringing up in pitch as the bubble it traps closes.
struct Bloop {
    double start;  // seconds
    double from;   // hertz
    double to;
    double sweep;  // seconds to reach `to`
    double decay;  // seconds to fall to 1/e
    double level;
};

constexpr Bloop kDrop[] = {
    {0.000, 650, 1800, 0.045, 0.040, 1.00},
    {0.070, 1150, 2500, 0.025, 0.022, 0.30},
};

constexpr double kSeconds = 0.32;

}  // namespace

std::vector<std::int16_t> drip() {
    const auto count = static_cast<std::size_t>(kSeconds * kSampleRate);
    std::vector<double> mix(count, 0.0);
    for (const Bloop& b : kDrop) {
        double phase = 0;
        for (std::size_t i = static_cast<std::size_t>(b.start * kSampleRate); i < count; ++i) {
            const double t = static_cast<double>(i) / kSampleRate - b.start;
            const double f = b.from * std::pow(b.to / b.from, std::min(t / b.sweep, 1.0));
            phase += 2 * M_PI * f / kSampleRate;
            mix[i] += b.level * attack(t, 0.0015) * std::exp(-t / b.decay) * std::sin(phase);
        }
    }
    return toPcm16(mix, 0.75, 0.05, kSampleRate);
}

}  // namespace velmora::media
