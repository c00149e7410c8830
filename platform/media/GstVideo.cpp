// The media player's engine over GStreamer: playbin, with its pictures scaled into the
// player's window and handed to the UI thread through GLib's default main context.
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/media/GstRuntime.h"
#include "platform/media/Stoppable.h"
#include "platform/media/VideoEngine.h"

namespace platform::media {

class GstVideo;

namespace {

// playbin's flags: video, audio, software volume, deinterlacing, software colour balance;
// subtitles are left out.
constexpr guint kPlayFlags = 0x1 | 0x2 | 0x10 | 0x200 | 0x400;

using State = VideoPlayer::State;

enum class Notice { Started, Ended, Failed };

// What crosses from GStreamer's threads to the UI thread. Shared with every pipeline's
// callbacks and with the idle source that delivers it, so that it outlives the player.
struct Channel {
    std::mutex mutex;
    std::atomic<std::uint64_t> generation{0};  // the live pipeline's; older ones are ignored
    GstSample* sample = nullptr;               // the newest picture not yet shown
    std::vector<Notice> notices;
    bool clear = false;      // the window is to show nothing
    bool scheduled = false;  // an idle source is on its way
    std::atomic<std::uint64_t> audioBuffers{0};
    GstVideo* owner = nullptr;  // read and written on the UI thread only

    ~Channel() {
        if (sample) gst_sample_unref(sample);
    }
};

// A pipeline's callbacks carry the channel and the generation they belong to.
struct Tag {
    std::shared_ptr<Channel> channel;
    std::uint64_t generation = 0;
};

void deleteTag(gpointer p) {
    delete static_cast<Tag*>(p);
}

gboolean dispatch(gpointer data);
void releaseChannel(gpointer data) {
    delete static_cast<std::shared_ptr<Channel>*>(data);
}

// Called with the channel's mutex held.
void schedule(const std::shared_ptr<Channel>& channel) {
    if (channel->scheduled) return;
    channel->scheduled = true;
    // The global default context, whatever context this thread has pushed.
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, dispatch, new std::shared_ptr<Channel>(channel), releaseChannel);
    g_source_attach(source, nullptr);
    g_source_unref(source);
}

void notify(const Tag& tag, Notice notice) {
    std::lock_guard lock(tag.channel->mutex);
    if (tag.generation != tag.channel->generation) return;
    tag.channel->notices.push_back(notice);
    schedule(tag.channel);
}

GstFlowReturn onSample(GstAppSink* sink, gpointer data) {
    const auto& tag = *static_cast<Tag*>(data);
    GstSample* sample = gst_app_sink_pull_sample(sink);
    if (!sample) return GST_FLOW_EOS;
    std::lock_guard lock(tag.channel->mutex);
    if (tag.generation != tag.channel->generation) {
        gst_sample_unref(sample);
        return GST_FLOW_OK;
    }
    // Only the newest picture matters when the UI thread falls behind.
    if (tag.channel->sample) gst_sample_unref(tag.channel->sample);
    tag.channel->sample = sample;
    schedule(tag.channel);
    return GST_FLOW_OK;
}

GstBusSyncReply onBusMessage(GstBus*, GstMessage* message, gpointer data) {
    const auto& tag = *static_cast<Tag*>(data);
    switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ASYNC_DONE:
            notify(tag, Notice::Started);
            break;
        case GST_MESSAGE_EOS:
            notify(tag, Notice::Ended);
            break;
        case GST_MESSAGE_ERROR:
            notify(tag, Notice::Failed);
            break;
        default:
            break;
    }
    // A dropped message is the handler's to release; each one holds its pipeline alive.
    gst_message_unref(message);
    return GST_BUS_DROP;
}

GstPadProbeReturn onAudioBuffer(GstPad*, GstPadProbeInfo*, gpointer data) {
    const auto& tag = *static_cast<Tag*>(data);
    if (tag.generation == tag.channel->generation) ++tag.channel->audioBuffers;
    return GST_PAD_PROBE_OK;
}

GstCaps* frameCaps(int width, int height) {
    return gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRA", "width", G_TYPE_INT,
                               width, "height", G_TYPE_INT, height, "pixel-aspect-ratio",
                               GST_TYPE_FRACTION, 1, 1, nullptr);
}

}  // namespace

class GstVideo final : public VideoEngine, Stoppable {
  public:
    std::shared_ptr<Channel> channel = std::make_shared<Channel>();
    VideoPlayer::FrameHandler handler;
    int width = 320;
    int height = 240;
    State state_ = State::Idle;
    GstElement* pipeline = nullptr;
    GstElement* sizeFilter = nullptr;
    GstVideoFrame mapped{};
    bool isMapped = false;
    VideoFrame frame_;
    std::uint64_t shown_ = 0;

    GstVideo() {
        channel->owner = this;
        armShutdownAtExit();
        enrol(this);
    }
    ~GstVideo() override {
        withdraw(this);
        channel->owner = nullptr;
        stopPipeline();
        releaseFrame();
    }

    void stopForShutdown() override { stopPipeline(); }

    // From here on nothing of the old pipeline reaches the UI thread.
    void stopPipeline() {
        if (!pipeline) return;
        {
            std::lock_guard lock(channel->mutex);
            ++channel->generation;
            if (channel->sample) gst_sample_unref(channel->sample);
            channel->sample = nullptr;
            channel->notices.clear();
        }
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(sizeFilter);
        gst_object_unref(pipeline);
        sizeFilter = nullptr;
        pipeline = nullptr;
    }

    void releaseFrame() {
        if (isMapped) gst_video_frame_unmap(&mapped);
        isMapped = false;
        frame_ = {};
    }

    // Stops and, if a picture was shown, tells the window to show nothing.
    void stopAndClear() {
        stopPipeline();
        if (frame_.empty()) return;
        releaseFrame();
        std::lock_guard lock(channel->mutex);
        channel->clear = true;
        schedule(channel);
    }

    void onFrame(VideoPlayer::FrameHandler h) override { handler = std::move(h); }

    void setTargetSize(int w, int h) override {
        width = w;
        height = h;
        if (sizeFilter) {
            // The scaler renegotiates; the next pictures come in the new size.
            GstCaps* caps = frameCaps(width, height);
            g_object_set(sizeFilter, "caps", caps, nullptr);
            gst_caps_unref(caps);
        }
    }

    void stop() override {
        stopAndClear();
        state_ = State::Idle;
    }

    State state() const override { return state_; }
    const VideoFrame& frame() const override { return frame_; }
    std::uint64_t framesShown() const override { return shown_; }
    std::uint64_t audioBuffers() const override { return channel->audioBuffers; }

    void open(const std::string& native) override {
        stopAndClear();
        std::error_code ec;
        if (native.empty() || std::filesystem::is_directory(native, ec)) {
            state_ = State::Idle;
            return;
        }
        if (shuttingDown() || !std::filesystem::is_regular_file(native, ec) || !ensureGstreamer() ||
            !startPipeline(native))
            state_ = State::Unplayable;
        else
            state_ = State::Opening;
    }

    bool startPipeline(const std::string& native) {
        GError* error = nullptr;
        gchar* uri = gst_filename_to_uri(native.c_str(), &error);
        g_clear_error(&error);
        if (!uri) return false;
        GstElement* playbin = gst_element_factory_make("playbin", nullptr);
        GstElement* video = gst_parse_bin_from_description(
            "videoconvert ! videoscale ! capsfilter name=size ! appsink name=frames", TRUE, &error);
        g_clear_error(&error);
        GstElement* audio = makeAudioSink();
        if (!playbin || !video || !audio) {
            for (GstElement* e : {playbin, video, audio})
                if (e) gst_object_unref(gst_object_ref_sink(e));
            g_free(uri);
            return false;
        }
        const std::uint64_t generation = channel->generation;
        sizeFilter = gst_bin_get_by_name(GST_BIN(video), "size");
        GstCaps* caps = frameCaps(width, height);
        g_object_set(sizeFilter, "caps", caps, nullptr);
        gst_caps_unref(caps);

        GstElement* sink = gst_bin_get_by_name(GST_BIN(video), "frames");
        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = onSample;
        gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, new Tag{channel, generation},
                                   deleteTag);
        g_object_set(sink, "sync", TRUE, "enable-last-sample", FALSE, nullptr);
        gst_object_unref(sink);

        if (GstPad* pad = gst_element_get_static_pad(audio, "sink")) {
            gst_pad_add_probe(
                pad, GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
                onAudioBuffer, new Tag{channel, generation}, deleteTag);
            gst_object_unref(pad);
        }
        channel->audioBuffers = 0;

        g_object_set(playbin, "uri", uri, "video-sink", video, "audio-sink", audio, "flags",
                     kPlayFlags, nullptr);
        g_free(uri);
        GstBus* bus = gst_element_get_bus(playbin);
        gst_bus_set_sync_handler(bus, onBusMessage, new Tag{channel, generation}, deleteTag);
        gst_object_unref(bus);

        pipeline = GST_ELEMENT(gst_object_ref_sink(playbin));
        if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
            stopPipeline();
            return false;
        }
        return true;
    }

    void showSample(GstSample* sample) {
        GstVideoInfo info;
        GstCaps* caps = gst_sample_get_caps(sample);
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        GstVideoFrame next{};
        if (!caps || !buffer || !gst_video_info_from_caps(&info, caps) ||
            GST_VIDEO_INFO_FORMAT(&info) != GST_VIDEO_FORMAT_BGRA ||
            !gst_video_frame_map(&next, &info, buffer, GST_MAP_READ))
            return;
        releaseFrame();
        mapped = next;  // holds its own reference to the buffer
        isMapped = true;
        frame_.width = GST_VIDEO_FRAME_WIDTH(&mapped);
        frame_.height = GST_VIDEO_FRAME_HEIGHT(&mapped);
        frame_.stride = GST_VIDEO_FRAME_PLANE_STRIDE(&mapped, 0);
        frame_.data = static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&mapped, 0));
        ++shown_;
    }

    // On the UI thread: what the pipeline sent since the last time. The handler comes last,
    // since it may open, stop or even destroy this player.
    void deliver(GstSample* sample, const std::vector<Notice>& notices, bool clear) {
        bool changed = clear;
        const bool failed =
            std::find(notices.begin(), notices.end(), Notice::Failed) != notices.end();
        if (failed) {
            stopPipeline();
            changed = !frame_.empty() || changed;
            releaseFrame();
            state_ = State::Unplayable;
        } else {
            if (sample && pipeline) {
                showSample(sample);
                changed = true;
                if (state_ == State::Opening) state_ = State::Playing;
            }
            for (Notice n : notices) {
                if (n == Notice::Started && state_ == State::Opening) state_ = State::Playing;
                if (n == Notice::Ended) {
                    // The last picture stays in the window.
                    stopPipeline();
                    state_ = State::Ended;
                }
            }
        }
        if (sample) gst_sample_unref(sample);
        if (changed && handler) {
            const VideoPlayer::FrameHandler h = handler;
            h(frame_);
        }
    }
};

namespace {

gboolean dispatch(gpointer data) {
    const std::shared_ptr<Channel> channel = *static_cast<std::shared_ptr<Channel>*>(data);
    GstSample* sample = nullptr;
    std::vector<Notice> notices;
    bool clear = false;
    {
        std::lock_guard lock(channel->mutex);
        std::swap(sample, channel->sample);
        std::swap(notices, channel->notices);
        std::swap(clear, channel->clear);
        channel->scheduled = false;
    }
    if (channel->owner)
        channel->owner->deliver(sample, notices, clear);
    else if (sample)
        gst_sample_unref(sample);
    return G_SOURCE_REMOVE;
}

}  // namespace

std::unique_ptr<VideoEngine> newGstVideo() {
    return std::make_unique<GstVideo>();
}

}  // namespace platform::media
