// Build-time program that synthesises the platform's default sound, the short chime played
// in place of a wave file that is missing or cannot be read: two soft partials with a quick
// attack and an exponential decay, 0.4 s of 16-bit mono.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "platform/media/WaveWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.wav\n", argv[0]);
        return 2;
    }
    using namespace platform::media;
    const WaveFormat format{22050, 1};
    const int frames = static_cast<int>(0.4 * format.sampleRate);
    std::vector<std::int16_t> samples(frames);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / format.sampleRate;
        const double attack = std::min(1.0, t / 0.004);
        const double release = std::min(1.0, (frames - 1 - i) / (0.01 * format.sampleRate));
        const double v = 0.45 * std::exp(-t * 9) * std::sin(2 * std::numbers::pi * 1046.5 * t) +
                         0.20 * std::exp(-t * 14) * std::sin(2 * std::numbers::pi * 1568.0 * t);
        samples[i] = static_cast<std::int16_t>(std::lround(v * attack * release * 32767));
    }
    if (!writeWave(argv[1], format, samples)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
