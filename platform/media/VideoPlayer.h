#pragma once
// The playback engine of the media player control: opens a clip by its Windows-style path,
// plays it at once, scaled into the player's window, with its sound on the audio sink.
//
// Threads: every member is called on the UI thread. GStreamer decodes on threads of its own;
// frames and the clip's end or failure come back through GLib's default main context, so the
// frame handler always runs on the thread that iterates that context (the UI thread), never
// inside a call to this class.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/media/VideoFrame.h"

namespace platform::media {

class VideoPlayer {
  public:
    enum class State {
        Idle,        // nothing open: never opened, stopped, or given a folder
        Opening,     // the clip is being opened; no picture yet
        Playing,     // pictures and sound are coming
        Ended,       // played to its end; its last picture stays
        Unplayable,  // missing, unreadable or not a clip: shows nothing, reports nothing
    };
    // Called with every new picture, and with an empty one when the window is to show nothing.
    using FrameHandler = std::function<void(const VideoFrame&)>;

    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    void onFrame(FrameHandler handler);

    // The window's inner size in pixels; pictures are scaled into it, keeping their shape
    // (black bars fill the rest). Also while a clip plays. At least 1 x 1.
    void setTargetSize(int width, int height);
    int targetWidth() const;
    int targetHeight() const;

    // Stops what plays and opens the clip at a Windows-style path ("ANSI": UTF-8, backslashes
    // as separators). A folder stops and shows nothing; a missing or unplayable file does the
    // same and leaves the state Unplayable. Never throws and never reports a failure.
    void open(std::string_view windowsPath);
    void open(std::u16string_view windowsPath);
    // Stops what plays; the window shows nothing.
    void stop();

    State state() const;
    // The picture to show now; empty when there is none. Valid until the next event of the
    // main context or call to this player.
    const VideoFrame& frame() const;
    std::uint64_t framesShown() const;   // pictures handed to the frame handler since creation
    std::uint64_t audioBuffers() const;  // sound buffers of the current clip that reached the sink

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::media
