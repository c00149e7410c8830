#pragma once
// The media player's engine, made by the GStreamer module when the first clip opens; the
// player answers for itself until then. Internal to this library and that module.
#include <cstdint>
#include <string>

#include "platform/media/VideoPlayer.h"

namespace platform::media {

class VideoEngine {
  public:
    virtual ~VideoEngine() = default;
    virtual void onFrame(VideoPlayer::FrameHandler handler) = 0;
    virtual void setTargetSize(int width, int height) = 0;  // already within bounds
    virtual void open(const std::string& nativePath) = 0;
    virtual void stop() = 0;
    virtual VideoPlayer::State state() const = 0;
    virtual const VideoFrame& frame() const = 0;
    virtual std::uint64_t framesShown() const = 0;
    virtual std::uint64_t audioBuffers() const = 0;
};

}  // namespace platform::media
