// Plain samples played by a thread of their own into a sink: the sound server's stream or the
// timekeeping sink.
#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/media/SoundStream.h"

namespace platform::media {

namespace {

using Clock = std::chrono::steady_clock;

// About 40 ms of sound a write: short enough that a stop is heard at once.
constexpr std::uint32_t kWritesPerSecond = 25;
constexpr std::uint32_t kLargestWrite = 64 * 1024;

std::size_t writeBytes(const SampleLayout& layout) {
    const std::uint32_t frames = std::max<std::uint32_t>(
        1, std::min(layout.rate / kWritesPerSecond, kLargestWrite / layout.frameBytes));
    return std::size_t{frames} * layout.frameBytes;
}

class Timekeeper final : public SampleSink {
  public:
    explicit Timekeeper(const SampleLayout& layout) : layout_(layout) {}

    bool write(std::span<const std::uint8_t> frames, StopSignal& stop) override {
        // Holds one write at a time, as a device's buffer would: the one before must be over.
        if (frames_ == 0) start_ = Clock::now();
        if (!stop.sleepUntil(heardAt())) return true;
        frames_ += frames.size() / layout_.frameBytes;
        return true;
    }
    bool drain(StopSignal& stop) override {
        if (frames_ > 0) stop.sleepUntil(heardAt());
        return true;
    }

  private:
    Clock::time_point heardAt() const {
        return start_ + std::chrono::nanoseconds(frames_ * 1'000'000'000ull / layout_.rate);
    }

    SampleLayout layout_;
    Clock::time_point start_;
    std::uint64_t frames_ = 0;  // at most 2^32 bytes' worth, so the product above fits
};

class SampleStream final : public SoundStream {
  public:
    SampleStream(std::unique_ptr<WaveSamples> samples, std::unique_ptr<SampleSink> sink,
                 SoundEvents& events, std::uint64_t serial)
        : samples_(std::move(samples)),
          sink_(std::move(sink)),
          events_(events),
          serial_(serial),
          thread_([this] { run(); }) {}
    ~SampleStream() override {
        stop_.raise();
        thread_.join();
    }

  private:
    void run() {
        std::vector<std::uint8_t> buffer(writeBytes(*samples_->layout()));
        for (;;) {
            if (stop_.raised()) return;
            const std::ptrdiff_t n = samples_->read(buffer);
            if (n == 0) break;
            if (n < 0 || !sink_->write({buffer.data(), static_cast<std::size_t>(n)}, stop_)) {
                if (!stop_.raised()) events_.soundFailed(serial_);
                return;
            }
            events_.soundBuffer();
        }
        const bool drained = sink_->drain(stop_);
        if (stop_.raised()) return;
        if (drained)
            events_.soundEnded(serial_);
        else
            events_.soundFailed(serial_);
    }

    std::unique_ptr<WaveSamples> samples_;
    std::unique_ptr<SampleSink> sink_;
    SoundEvents& events_;
    const std::uint64_t serial_;
    StopSignal stop_;
    std::thread thread_;  // last: it starts once the rest is in place
};

}  // namespace

std::string audioSinkChoice() {
    const char* v = std::getenv("PLATFORM_AUDIO_SINK");
    return v ? v : "";
}

void StopSignal::raise() {
    std::lock_guard lock(mutex_);
    raised_ = true;
    wake_.notify_all();
}

bool StopSignal::raised() {
    std::lock_guard lock(mutex_);
    return raised_;
}

bool StopSignal::sleepUntil(std::chrono::steady_clock::time_point when) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_until(lock, when, [&] { return raised_; });
}

std::unique_ptr<SampleSink> makeTimekeepingSink(const SampleLayout& layout) {
    return std::make_unique<Timekeeper>(layout);
}

std::unique_ptr<SoundStream> playSamples(std::unique_ptr<WaveSamples> samples,
                                         std::unique_ptr<SampleSink> sink, SoundEvents& events,
                                         std::uint64_t serial) {
    return std::make_unique<SampleStream>(std::move(samples), std::move(sink), events, serial);
}

}  // namespace platform::media
