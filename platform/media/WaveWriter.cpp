/*
 * Builds wave images in memory, writes them to disk and makes sine tones to fill them. makeTone's
 * samples go into makeWave, which puts header fields and samples in order through LittleEndianOut,
 * and writeWave stores that image. makeWave and makeTone both take a channel count of 0 as 1, so
 * their results fit together.
 */
#include "platform/media/WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace platform::media {

namespace {

struct LittleEndianOut {
    std::vector<std::uint8_t>& bytes;
    // The array type takes a four-letter literal with its closing zero, which is not written.
    void tag(const char (&t)[5]) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(t[i]));
    }
    void u16(std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
};

}  // namespace

std::vector<std::uint8_t> makeWave(WaveFormat format, std::span<const std::int16_t> samples) {
    const std::uint16_t channels = std::max<std::uint16_t>(format.channels, 1);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes + 1);
    LittleEndianOut out{bytes};
    out.tag("RIFF");
    // 36 is "WAVE" (4), the format chunk (8 + 16) and the data chunk's header (8); the first 8
    // bytes of the file are not counted.
    out.u32(36 + dataBytes + (dataBytes & 1));
    out.tag("WAVE");
    out.tag("fmt ");
    out.u32(16);
    out.u16(1);  // PCM
    out.u16(channels);
    out.u32(format.sampleRate);
    // Bytes per second, then bytes per frame: 44100 and 2 for mono at 22050 Hz.
    out.u32(format.sampleRate * channels * 2);
    out.u16(static_cast<std::uint16_t>(channels * 2));
    out.u16(16);
    out.tag("data");
    out.u32(dataBytes);
    for (std::int16_t s : samples) out.u16(static_cast<std::uint16_t>(s));
    if (dataBytes & 1) bytes.push_back(0);  // chunks are padded to an even length
    return bytes;
}

bool writeWave(const std::string& nativePath, WaveFormat format,
               std::span<const std::int16_t> samples) {
    const auto bytes = makeWave(format, samples);
    std::ofstream f(nativePath, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out a write error, such as a full disk, that buffering would hide until
    // the stream closes.
    return static_cast<bool>(f.flush());
}

std::vector<std::int16_t> makeTone(WaveFormat format, double frequencyHz, double seconds,
                                   double amplitude) {
    const std::uint16_t channels = std::max<std::uint16_t>(format.channels, 1);
    const auto frames = static_cast<std::size_t>(std::max(0.0, seconds) * format.sampleRate);
    // Ten milliseconds, 220.5 frames at 22050 Hz, or half the tone when it is too short for two
    // full fades.
    const double fade = std::min(0.01 * format.sampleRate, frames / 2.0);
    std::vector<std::int16_t> samples;
    samples.reserve(frames * channels);
    for (std::size_t i = 0; i < frames; ++i) {
        double envelope = 1.0;
        // The smallest of full level, fade-in and fade-out wins, so the first and last frames are
        // 0. As i stays below frames, the unsigned subtraction cannot wrap.
        if (fade > 0) envelope = std::min({1.0, i / fade, (frames - 1 - i) / fade});
        const double t = static_cast<double>(i) / format.sampleRate;
        const double v = amplitude * envelope * std::sin(2 * std::numbers::pi * frequencyHz * t);
        // Clamping comes before the conversion, so an amplitude above 1 flattens the peaks instead
        // of overflowing 16 bits.
        const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
        for (std::uint16_t c = 0; c < channels; ++c) samples.push_back(s);
    }
    return samples;
}

}  // namespace platform::media
