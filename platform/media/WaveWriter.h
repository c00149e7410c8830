#pragma once
// Writes 16-bit PCM RIFF/WAVE files: the platform's default sound is made with it at build
// time, and tests make their sounds with it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::media {

struct WaveFormat {
    std::uint32_t sampleRate = 22050;
    std::uint16_t channels = 1;
};

// The whole file image: RIFF header, "fmt " chunk (PCM, 16 bits) and "data" chunk. Samples are
// interleaved when there is more than one channel.
std::vector<std::uint8_t> makeWave(WaveFormat format, std::span<const std::int16_t> samples);

// Writes makeWave's image to a native path; false when the file cannot be written.
bool writeWave(const std::string& nativePath, WaveFormat format,
               std::span<const std::int16_t> samples);

// A sine tone of the given length, with short fades at both ends so that it starts and stops
// without a click.
std::vector<std::int16_t> makeTone(WaveFormat format, double frequencyHz, double seconds,
                                   double amplitude = 0.5);

}  // namespace platform::media
