#pragma once
// A quick look at a RIFF/WAVE header, so that the sound call can tell at once, on the
// caller's thread, whether a file is a sound it can start or whether the default sound
// plays instead, and where its samples lie.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform::media {

struct WaveInfo {
    std::uint16_t formatTag = 0;  // 1 PCM, 3 IEEE float, 6 A-law, 7 mu-law, others coded
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t blockAlign = 0;  // bytes of one frame, as the header gives it
    std::uint32_t dataBytes = 0;   // as the header gives it; the file may hold fewer
    std::uint64_t dataOffset = 0;  // where the samples begin
};

// The format of a well-formed header: "RIFF", "WAVE", a "fmt " chunk of at least 16 bytes with
// channels and a rate, and then a "data" chunk. Nothing for anything else, also for a file
// that is missing, unreadable or a folder.
std::optional<WaveInfo> probeWave(const std::string& nativePath);
std::optional<WaveInfo> probeWave(std::span<const std::uint8_t> bytes);
// The same for a file already open for reading; the file offset is left alone.
std::optional<WaveInfo> probeWaveFile(int fd);

// Reads at offset until out is full or the file ends: the bytes read, -1 on a read error.
std::ptrdiff_t readAt(int fd, std::uint64_t offset, std::span<std::uint8_t> out);

}  // namespace platform::media
