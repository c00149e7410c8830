#pragma once
// One sound on its way to the speakers, as the sound call's worker starts and ends it, and
// the outputs it can go through. Internal to this library.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "platform/media/Sound.h"
#include "platform/media/WaveSamples.h"

namespace platform::media {

// What a playing sound tells its owner, from whichever thread plays it. A sound tells
// nothing more once it has been destroyed.
class SoundEvents {
  public:
    virtual void soundBuffer() = 0;                     // a buffer reached the output
    virtual void soundEnded(std::uint64_t serial) = 0;  // played to its end
    virtual void soundFailed(std::uint64_t serial) = 0;

  protected:
    ~SoundEvents() = default;
};

// A sound that plays from its creation on. Destroying it stops it at once.
class SoundStream {
  public:
    virtual ~SoundStream() = default;
};

// PLATFORM_AUDIO_SINK: "fake" (keeps time and plays nothing), "auto" or empty (the sound
// server, else the first sound device), or a GStreamer sink description.
std::string audioSinkChoice();

// Set once to stop a sound; waits end early when it is.
class StopSignal {
  public:
    void raise();
    bool raised();
    // False when stopped before the time came.
    bool sleepUntil(std::chrono::steady_clock::time_point when);

  private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool raised_ = false;
};

// Where plain samples go, in the layout they were opened with.
class SampleSink {
  public:
    virtual ~SampleSink() = default;
    // Takes whole frames; may wait while the output is full, but not past a stop. False when
    // the output has failed.
    virtual bool write(std::span<const std::uint8_t> frames, StopSignal& stop) = 0;
    // Waits until everything written has been heard, or until a stop.
    virtual bool drain(StopSignal& stop) = 0;
};

// A sink that takes the samples at the pace a device would play them, and drops them.
std::unique_ptr<SampleSink> makeTimekeepingSink(const SampleLayout& layout);

// A stream on the sound server, through its client library loaded at the first call. Nothing
// when the library is missing, no server answers (both remembered for the process) or the
// server refuses the layout.
std::unique_ptr<SampleSink> connectSoundServer(const SampleLayout& layout);

// Plays plain samples into a sink on a thread of the stream's own.
std::unique_ptr<SoundStream> playSamples(std::unique_ptr<WaveSamples> samples,
                                         std::unique_ptr<SampleSink> sink, SoundEvents& events,
                                         std::uint64_t serial);

}  // namespace platform::media
