#pragma once
// The samples of a wave file or of a wave image in memory, read a piece at a time. Waves of
// plain samples (PCM, IEEE float, A-law, mu-law) have a layout that a sound output takes as it
// is; the others need a decoder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/media/WaveProbe.h"

namespace platform::media {

enum class SampleCoding { U8, S16, S24, S32, Float32, ALaw, MuLaw };  // little-endian

struct SampleLayout {
    SampleCoding coding = SampleCoding::S16;
    std::uint16_t channels = 0;  // interleaved
    std::uint32_t rate = 0;      // frames per second
    std::uint32_t frameBytes = 0;
};

// The layout of a wave's samples, when they need no decoder: PCM of 1 to 4 bytes a sample,
// 32-bit float, A-law or mu-law, with a frame size that matches, at most 32 channels.
std::optional<SampleLayout> plainLayout(const WaveInfo& wave);

class WaveSamples {
  public:
    // Nothing for a file that is missing, unreadable or not a wave, and for a plain wave that
    // holds not one whole frame.
    static std::unique_ptr<WaveSamples> openFile(const std::string& nativePath);
    // The image must outlive the reader.
    static std::unique_ptr<WaveSamples> openImage(std::span<const std::uint8_t> bytes);
    ~WaveSamples();
    WaveSamples(const WaveSamples&) = delete;
    WaveSamples& operator=(const WaveSamples&) = delete;

    const WaveInfo& wave() const { return wave_; }
    // Nothing when the samples need a decoder; then read() gives nothing.
    const std::optional<SampleLayout>& layout() const { return layout_; }

    // The next whole frames, as many as fit into out: 0 at the end of the samples, which is
    // also where a cut file ends; -1 when the file cannot be read.
    std::ptrdiff_t read(std::span<std::uint8_t> out);

  private:
    WaveSamples() = default;
    bool setUp(const WaveInfo& wave, std::uint64_t size);

    WaveInfo wave_;
    std::optional<SampleLayout> layout_;
    int fd_ = -1;
    std::span<const std::uint8_t> image_;
    std::uint64_t next_ = 0;  // offset of the next sample byte
    std::uint64_t end_ = 0;   // offset past the last whole frame
};

}  // namespace platform::media
