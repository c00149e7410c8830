/*
 * Stands between the player's window and an engine that is created only when a regular file is
 * first opened. Until then Impl keeps the handler, the size and the state itself; afterwards calls
 * are passed on, and the engine's answers replace its own. Once made, the engine stays for the
 * player's lifetime.
 */
#include "platform/media/VideoPlayer.h"

#include <algorithm>
#include <filesystem>

#include "platform/kernel/Paths.h"
#include "platform/media/GstModule.h"
#include "platform/media/Stoppable.h"
#include "platform/media/VideoEngine.h"

namespace platform::media {

namespace {

// Bounds the memory for a picture: 8192 x 8192 pixels of 4 bytes are 256 MiB.
constexpr int kLargestSide = 8192;

}  // namespace

// What the player is until its first clip opens; from then on the engine answers.
struct VideoPlayer::Impl {
    FrameHandler handler;
    int width = 320;
    int height = 240;
    // Counts only while there is no engine.
    State state = State::Idle;
    std::unique_ptr<VideoEngine> engine;
    // frame() returns a reference, so the empty picture needs an object that lives as long as the
    // player.
    VideoFrame none;

    void open(const std::string& native) {
        if (!engine) {
            // A folder or a missing file needs no engine: it stops what never played.
            std::error_code ec;
            // The overload with an error code does not throw; on an error it returns false, and
            // the checks below decide.
            if (native.empty() || std::filesystem::is_directory(native, ec)) {
                state = State::Idle;
                return;
            }
            const GstModule* gst = nullptr;
            // The order matters: the module is loaded only after the cheap checks, so a missing
            // file never brings GStreamer in. After a failure engine is still null, and the next
            // open tries again.
            if (shuttingDown() || !std::filesystem::is_regular_file(native, ec) ||
                !(gst = gstModule()) || !(engine = gst->newVideoEngine())) {
                state = State::Unplayable;
                return;
            }
            // Handed over before the clip opens, so that its first picture already has a handler
            // and the right size.
            engine->onFrame(handler);
            engine->setTargetSize(width, height);
        }
        engine->open(native);
    }
};

VideoPlayer::VideoPlayer() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::onFrame(FrameHandler handler) {
    impl_->handler = std::move(handler);
    if (impl_->engine) impl_->engine->onFrame(impl_->handler);
}

void VideoPlayer::setTargetSize(int width, int height) {
    // 0 becomes 1 and 10000 becomes 8192; targetWidth() gives back the bounded value.
    impl_->width = std::clamp(width, 1, kLargestSide);
    impl_->height = std::clamp(height, 1, kLargestSide);
    if (impl_->engine) impl_->engine->setTargetSize(impl_->width, impl_->height);
}

int VideoPlayer::targetWidth() const {
    return impl_->width;
}
int VideoPlayer::targetHeight() const {
    return impl_->height;
}

void VideoPlayer::open(std::string_view windowsPath) {
    impl_->open(kernel::toNativePath(windowsPath));
}

void VideoPlayer::open(std::u16string_view windowsPath) {
    impl_->open(kernel::toNativePath(windowsPath));
}

void VideoPlayer::stop() {
    if (impl_->engine)
        impl_->engine->stop();
    else
        impl_->state = State::Idle;
}

VideoPlayer::State VideoPlayer::state() const {
    return impl_->engine ? impl_->engine->state() : impl_->state;
}
const VideoFrame& VideoPlayer::frame() const {
    return impl_->engine ? impl_->engine->frame() : impl_->none;
}
std::uint64_t VideoPlayer::framesShown() const {
    return impl_->engine ? impl_->engine->framesShown() : 0;
}
std::uint64_t VideoPlayer::audioBuffers() const {
    return impl_->engine ? impl_->engine->audioBuffers() : 0;
}

}  // namespace platform::media
