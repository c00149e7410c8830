/*
 * Opens a wave from a path or from memory and hands out its samples in whole frames. Both open
 * functions probe the header and pass the result to setUp, which decides on a layout and fixes the
 * range from next_ to end_; read then moves next_ through that range. A wave without a plain
 * layout still opens, but its range stays empty. fd_ tells the two sources apart: it is negative
 * for an image in memory.
 */
#include "platform/media/WaveSamples.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace platform::media {

namespace {

// As many channels as a sound server takes; wider waves go to the decoders.
constexpr std::uint16_t kMaxChannels = 32;

std::optional<SampleCoding> codingOf(const WaveInfo& wave, unsigned sampleBytes) {
    // The container size picks the PCM coding, not the bit count: 12 bits in 2 bytes read as S16,
    // 24 bits in 4 bytes as S32. Float, A-law and mu-law must match in both.
    switch (wave.formatTag) {
        case 1:  // PCM, left-justified in its container, so the container says how to read it
            switch (sampleBytes) {
                case 1:
                    return SampleCoding::U8;
                case 2:
                    return SampleCoding::S16;
                case 3:
                    return SampleCoding::S24;
                case 4:
                    return SampleCoding::S32;
                default:
                    return std::nullopt;
            }
        case 3:
            if (sampleBytes == 4 && wave.bitsPerSample == 32) return SampleCoding::Float32;
            return std::nullopt;
        case 6:
        case 7:
            if (sampleBytes == 1 && wave.bitsPerSample == 8)
                return wave.formatTag == 6 ? SampleCoding::ALaw : SampleCoding::MuLaw;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<SampleLayout> plainLayout(const WaveInfo& wave) {
    if (wave.channels == 0 || wave.channels > kMaxChannels || wave.sampleRate == 0 ||
        wave.blockAlign == 0 || wave.blockAlign % wave.channels != 0)
        return std::nullopt;
    // The division is exact, as the check above refuses a remainder: a 6-byte frame of 2 channels
    // has 3-byte samples, which hold up to 24 bits.
    const unsigned sampleBytes = wave.blockAlign / wave.channels;
    if (wave.bitsPerSample == 0 || wave.bitsPerSample > sampleBytes * 8) return std::nullopt;
    const auto coding = codingOf(wave, sampleBytes);
    if (!coding) return std::nullopt;
    return SampleLayout{*coding, wave.channels, wave.sampleRate, wave.blockAlign};
}

std::unique_ptr<WaveSamples> WaveSamples::openFile(const std::string& nativePath) {
    if (nativePath.empty()) return nullptr;
    // The object exists before the descriptor does, so each early return below closes it through
    // the destructor. The constructor is private, which rules out make_unique.
    std::unique_ptr<WaveSamples> samples(new WaveSamples);
    // Not blocking, so that a pipe's name cannot hold the sound thread; the probe refuses it.
    samples->fd_ = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (samples->fd_ < 0) return nullptr;
    const auto wave = probeWaveFile(samples->fd_);
    // The size is asked of the descriptor that was probed, so a file renamed over the path
    // meanwhile cannot mix the two.
    struct stat st {};
    if (!wave || ::fstat(samples->fd_, &st) != 0 ||
        !samples->setUp(*wave, static_cast<std::uint64_t>(st.st_size)))
        return nullptr;
    return samples;
}

std::unique_ptr<WaveSamples> WaveSamples::openImage(std::span<const std::uint8_t> bytes) {
    const auto wave = probeWave(bytes);
    if (!wave) return nullptr;
    std::unique_ptr<WaveSamples> samples(new WaveSamples);
    samples->image_ = bytes;
    if (!samples->setUp(*wave, bytes.size())) return nullptr;
    return samples;
}

WaveSamples::~WaveSamples() {
    if (fd_ >= 0) ::close(fd_);
}

bool WaveSamples::setUp(const WaveInfo& wave, std::uint64_t size) {
    wave_ = wave;
    layout_ = plainLayout(wave);
    if (!layout_) return true;  // the decoder's to read
    next_ = wave.dataOffset;
    // A cut file plays what it holds.
    std::uint64_t bytes = size > next_ ? std::min<std::uint64_t>(wave.dataBytes, size - next_) : 0;
    // A part frame at the end is dropped: 4002 bytes of 4-byte frames leave 4000. If nothing is
    // left, the open fails.
    bytes -= bytes % layout_->frameBytes;
    end_ = next_ + bytes;
    return bytes > 0;
}

std::ptrdiff_t WaveSamples::read(std::span<std::uint8_t> out) {
    if (!layout_) return 0;
    const std::uint64_t frame = layout_->frameBytes;
    // Rounded down to whole frames: 22 bytes of room take 20 bytes of 4-byte frames. Room for less
    // than one frame gives 0, which looks like the end, so callers must offer at least a frame.
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(out.size() / frame * frame, end_ - next_));
    if (want == 0) return 0;
    std::size_t got = 0;
    if (fd_ < 0) {
        std::memcpy(out.data(), image_.data() + next_, want);
        got = want;
    } else {
        const std::ptrdiff_t n = readAt(fd_, next_, out.first(want));
        // next_ has not moved, so a later call tries the same place again.
        if (n < 0) return -1;
        got = static_cast<std::size_t>(n);
        if (got < want) {  // shortened while it plays: the sound ends where the file does
            got -= got % frame;
            end_ = next_ + got;
        }
    }
    next_ += got;
    return static_cast<std::ptrdiff_t>(got);
}

}  // namespace platform::media
