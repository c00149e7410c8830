#pragma once
// The sound call's engine: one sound at a time, started and ended by a worker thread of its
// own, so that the caller never waits for an output to open. Plain waves play through our own
// output (the sound server, or a sink that keeps time), the rest through GStreamer. It calls
// nothing outside this library, so nothing of it runs on the UI thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/media/Sound.h"
#include "platform/media/SoundStream.h"

namespace platform::media {

class SoundPlayer final : private SoundEvents {
  public:
    // The one instance, made on first use and kept until the process ends.
    static SoundPlayer& instance();
    // Stops the sound and the worker, if they were ever made. Waits a short while at most.
    static void shutdown();

    bool play(const char* windowsPath, unsigned flags);
    SoundStatus status();

  private:
    struct Request {
        enum class Kind { Play, Stop, Ended, Failed, Quit } kind = Kind::Stop;
        std::uint64_t id = 0;  // the call's; for Ended and Failed, the stream's serial
        SoundSource source = SoundSource::None;
        std::string path;
        bool allowDefault = true;
    };

    SoundPlayer() = default;
    void soundBuffer() override;
    void soundEnded(std::uint64_t serial) override;
    void soundFailed(std::uint64_t serial) override;
    void post(Request r);
    void run();
    void handle(const Request& r);
    bool start(std::uint64_t id, SoundSource source, const std::string& path);
    std::unique_ptr<SoundStream> open(SoundSource source, const std::string& path,
                                      std::uint64_t serial);
    void teardown();
    void markOver(std::uint64_t id);
    void stopWorker();

    std::mutex mutex_;
    std::condition_variable wake_;  // the worker waits on it for requests
    std::condition_variable over_;  // synchronous callers and the shutdown wait on it
    std::deque<Request> queue_;
    std::thread worker_;
    bool quitting_ = false;
    bool workerDone_ = false;
    std::uint64_t lastId_ = 0;    // the latest sound or stop asked for
    std::uint64_t overUpTo_ = 0;  // every sound with an id up to this one is over
    SoundStatus status_;
    std::atomic<std::uint64_t> buffers_{0};

    // The worker's own.
    std::unique_ptr<SoundStream> stream_;
    std::uint64_t serial_ = 0;
    std::uint64_t playingId_ = 0;
    std::uint64_t playingSerial_ = 0;
    SoundSource playingSource_ = SoundSource::None;
    bool playingAllowsDefault_ = true;
};

}  // namespace platform::media
