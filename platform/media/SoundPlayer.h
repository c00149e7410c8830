#pragma once
// The sound call's engine: one sound at a time, played by a worker thread of its own that
// builds, starts and tears down the GStreamer pipelines, so that the caller never waits for
// them. It calls nothing outside this library, so nothing of it runs on the UI thread.
#include <gst/gst.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/media/Sound.h"

namespace platform::media {

class SoundPlayer {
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
        std::uint64_t id = 0;  // the call's; for Ended and Failed, the pipeline's serial
        SoundSource source = SoundSource::None;
        std::string path;
        bool plain = true;  // plain samples (PCM or float), which need no decoder
        bool allowDefault = true;
    };
    struct Tag;  // a pipeline's link back to its sound, for streaming threads

    SoundPlayer() = default;
    void post(Request r);
    void run();
    void handle(const Request& r);
    bool start(std::uint64_t id, SoundSource source, const std::string& path, bool plain);
    void teardown();
    void markOver(std::uint64_t id);
    void stopWorker();
    static GstBusSyncReply onBusMessage(GstBus* bus, GstMessage* message, gpointer data);
    static GstPadProbeReturn onBuffer(GstPad* pad, GstPadProbeInfo* info, gpointer data);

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
    GstElement* pipeline_ = nullptr;
    std::uint64_t serial_ = 0;
    std::uint64_t playingId_ = 0;
    std::uint64_t playingSerial_ = 0;
    SoundSource playingSource_ = SoundSource::None;
    bool playingAllowsDefault_ = true;
};

}  // namespace platform::media
