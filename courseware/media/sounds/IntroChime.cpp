#include <cmath>

#include "courseware/media/sounds/Synth.h"
#include "courseware/media/sounds/VelmoraSounds.h"

namespace velmora::media {

namespace {

struct Partial {
    double ratio;  // of the note's frequency; bells ring slightly off the harmonics
    double level;
    double decay;  // seconds for the partial to fall to 1/e
};

constexpr Partial kBell[] = {
    {1.0, 1.0, 1.20}, {2.0, 0.42, 0.65}, {3.01, 0.16, 0.38}, {4.17, 0.08, 0.22}, {5.43, 0.04, 0.12},
};

struct Note {
    double start;      // seconds
    double frequency;  // hertz
    double level;
};

// C major rising to the octave, then the top two notes once more, softly.
constexpr Note kNotes[] = {
    {0.00, 523.25, 0.80},  {0.20, 659.26, 0.80}, {0.40, 783.99, 0.85},
    {0.60, 1046.50, 1.00}, {1.10, 783.99, 0.35}, {1.10, 1046.50, 0.40},
};

constexpr double kSeconds = 3.2;

}  // namespace

std::vector<std::int16_t> introChime() {
    const auto count = static_cast<std::size_t>(kSeconds * kSampleRate);
    std::vector<double> mix(count, 0.0);
    for (const Note& note : kNotes) {
        for (std::size_t i = static_cast<std::size_t>(note.start * kSampleRate); i < count; ++i) {
            const double t = static_cast<double>(i) / kSampleRate - note.start;
            double v = 0;
            for (const Partial& p : kBell)
                v += p.level * std::exp(-t / p.decay) *
                     std::sin(2 * M_PI * note.frequency * p.ratio * t);
            mix[i] += note.level * attack(t, 0.004) * v;
        }
    }
    return toPcm16(mix, 0.7, 0.25, kSampleRate);
}

}  // namespace velmora::media
