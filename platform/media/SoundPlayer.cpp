#include "platform/media/SoundPlayer.h"

#include <gst/app/gstappsrc.h>

#include <algorithm>
#include <chrono>
#include <string_view>

#include "platform/kernel/Paths.h"
#include "platform/media/DefaultSound.h"
#include "platform/media/GstRuntime.h"
#include "platform/media/WaveProbe.h"

namespace platform::media {

namespace {

std::atomic<SoundPlayer*> gInstance{nullptr};

// How long the program's End waits for the sound thread before it leaves it behind.
constexpr auto kShutdownWait = std::chrono::seconds(3);

void onPadAdded(GstElement*, GstPad* pad, gpointer convert) {
    GstCaps* caps = gst_pad_get_current_caps(pad);
    if (!caps) caps = gst_pad_query_caps(pad, nullptr);
    const bool audio =
        caps && gst_caps_get_size(caps) > 0 &&
        g_str_has_prefix(gst_structure_get_name(gst_caps_get_structure(caps, 0)), "audio/");
    if (caps) gst_caps_unref(caps);
    if (!audio) return;
    GstPad* sinkPad = gst_element_get_static_pad(static_cast<GstElement*>(convert), "sink");
    if (!gst_pad_is_linked(sinkPad)) gst_pad_link(pad, sinkPad);
    gst_object_unref(sinkPad);
}

// The wave formats whose samples wavparse hands on as they are: PCM and IEEE float.
bool plainSamples(const WaveInfo& wave) {
    return wave.formatTag == 1 || wave.formatTag == 3;
}

void discard(GstElement* e) {
    if (e) gst_object_unref(gst_object_ref_sink(e));
}

}  // namespace

struct SoundPlayer::Tag {
    SoundPlayer* player = nullptr;
    std::uint64_t serial = 0;  // the pipeline's, as Ended and Failed carry it
};

SoundPlayer& SoundPlayer::instance() {
    static SoundPlayer* const player = [] {
        auto* p = new SoundPlayer;  // never deleted: the exit handler and late threads use it
        gInstance = p;
        armShutdownAtExit();
        return p;
    }();
    return *player;
}

void SoundPlayer::shutdown() {
    if (SoundPlayer* p = gInstance.load()) p->stopWorker();
}

bool SoundPlayer::play(const char* windowsPath, unsigned flags) {
    if (shuttingDown()) return false;
    Request r;
    bool result = true;
    if (windowsPath) {
        r.allowDefault = (flags & SND_NODEFAULT) == 0;
        std::string native = kernel::toNativePath(std::string_view(windowsPath));
        if (auto wave = probeWave(native)) {
            r.kind = Request::Kind::Play;
            r.source = SoundSource::File;
            r.path = std::move(native);
            r.plain = plainSamples(*wave);
        } else if (r.allowDefault) {
            r.kind = Request::Kind::Play;
            r.source = SoundSource::Default;
        } else {
            result = false;  // nothing to play; the sound before still ends
        }
    }
    const bool wait = r.kind == Request::Kind::Play && (flags & SND_ASYNC) == 0;

    std::unique_lock lock(mutex_);
    if (quitting_) return false;
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    r.id = ++lastId_;
    const std::uint64_t id = r.id;
    queue_.push_back(std::move(r));
    wake_.notify_one();
    if (wait) over_.wait(lock, [&] { return overUpTo_ >= id || workerDone_; });
    return result;
}

SoundStatus SoundPlayer::status() {
    std::lock_guard lock(mutex_);
    SoundStatus s = status_;
    s.buffers = buffers_.load();
    return s;
}

void SoundPlayer::post(Request r) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(r));
    wake_.notify_one();
}

void SoundPlayer::markOver(std::uint64_t id) {
    overUpTo_ = std::max(overUpTo_, id);
    over_.notify_all();
}

void SoundPlayer::run() {
    const bool usable = ensureGstreamer();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return !queue_.empty(); });
        Request r = std::move(queue_.front());
        queue_.pop_front();
        const auto replaces = [](const Request& q) {
            return q.kind == Request::Kind::Play || q.kind == Request::Kind::Stop ||
                   q.kind == Request::Kind::Quit;
        };
        // A sound that a later call has already replaced is never started.
        if (r.kind == Request::Kind::Play && std::any_of(queue_.begin(), queue_.end(), replaces)) {
            markOver(r.id);
            continue;
        }
        lock.unlock();
        if (usable || r.kind == Request::Kind::Quit) handle(r);
        lock.lock();
        if (!usable) markOver(r.id);
        if (r.kind == Request::Kind::Quit) {
            workerDone_ = true;
            over_.notify_all();
            return;
        }
    }
}

void SoundPlayer::handle(const Request& r) {
    using Kind = Request::Kind;
    switch (r.kind) {
        case Kind::Play:
            teardown();
            {
                std::lock_guard lock(mutex_);
                markOver(r.id - 1);
            }
            playingAllowsDefault_ = r.allowDefault;
            if (!start(r.id, r.source, r.path, r.plain) &&
                !(r.source == SoundSource::File && r.allowDefault &&
                  start(r.id, SoundSource::Default, {}, true))) {
                std::lock_guard lock(mutex_);
                markOver(r.id);
            }
            break;
        case Kind::Stop:
        case Kind::Quit:
            teardown();
            {
                std::lock_guard lock(mutex_);
                markOver(r.id);
            }
            break;
        case Kind::Ended:
            if (pipeline_ && r.id == playingSerial_) {
                const std::uint64_t id = playingId_;
                teardown();
                std::lock_guard lock(mutex_);
                ++status_.completed;
                markOver(id);
            }
            break;
        case Kind::Failed:
            if (pipeline_ && r.id == playingSerial_) {
                // A file that passed the header check but does not decode: the default sound
                // stands in, as for a missing one.
                const std::uint64_t id = playingId_;
                const bool fallBack = playingSource_ == SoundSource::File && playingAllowsDefault_;
                teardown();
                if (!(fallBack && start(id, SoundSource::Default, {}, true))) {
                    std::lock_guard lock(mutex_);
                    markOver(id);
                }
            }
            break;
    }
}

bool SoundPlayer::start(std::uint64_t id, SoundSource source, const std::string& path,
                        bool plain) {
    GstElement* pipeline = gst_pipeline_new("sound");
    GstElement* src =
        gst_element_factory_make(source == SoundSource::File ? "filesrc" : "appsrc", nullptr);
    // Plain samples (the default sound's are PCM) need only the wave parser; decodebin (type
    // finding, a queue and its thread, the decoders' plugins) is for the other codings.
    GstElement* decode = gst_element_factory_make(plain ? "wavparse" : "decodebin", nullptr);
    GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement* resample = gst_element_factory_make("audioresample", nullptr);
    GstElement* sink = makeAudioSink();
    if (!pipeline || !src || !decode || !convert || !resample || !sink) {
        for (GstElement* e : {pipeline, src, decode, convert, resample, sink}) discard(e);
        return false;
    }
    if (source == SoundSource::File) {
        g_object_set(src, "location", path.c_str(), nullptr);
    } else {
        GstCaps* caps = gst_caps_new_empty_simple("audio/x-wav");
        g_object_set(src, "caps", caps, "format", GST_FORMAT_BYTES, nullptr);
        gst_caps_unref(caps);
    }
    gst_bin_add_many(GST_BIN(pipeline), src, decode, convert, resample, sink, nullptr);
    if (!gst_element_link(src, decode) ||
        !gst_element_link_many(convert, resample, sink, nullptr)) {
        gst_object_unref(pipeline);
        return false;
    }
    // decodebin adds its pads as it finds the streams; the wave parser has its pad from the start.
    if (GstPad* out = gst_element_get_static_pad(decode, "src")) {
        gst_object_unref(out);
        if (!gst_element_link(decode, convert)) {
            gst_object_unref(pipeline);
            return false;
        }
    } else {
        g_signal_connect(decode, "pad-added", G_CALLBACK(onPadAdded), convert);
    }
    if (GstPad* pad = gst_element_get_static_pad(sink, "sink")) {
        gst_pad_add_probe(
            pad, GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
            &SoundPlayer::onBuffer, this, nullptr);
        gst_object_unref(pad);
    }
    const std::uint64_t serial = ++serial_;
    GstBus* bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(bus, &SoundPlayer::onBusMessage, new Tag{this, serial},
                             [](gpointer p) { delete static_cast<Tag*>(p); });
    gst_object_unref(bus);

    buffers_ = 0;
    pipeline_ = pipeline;
    playingId_ = id;
    playingSerial_ = serial;
    playingSource_ = source;
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        pipeline_ = nullptr;
        return false;
    }
    if (source == SoundSource::Default) {
        // The source has started by now, so it takes the bytes; they live as long as the library.
        const auto bytes = defaultSound();
        GstBuffer* buffer = gst_buffer_new_wrapped_full(
            GST_MEMORY_FLAG_READONLY, const_cast<std::uint8_t*>(bytes.data()), bytes.size(), 0,
            bytes.size(), nullptr, nullptr);
        gst_app_src_push_buffer(GST_APP_SRC(src), buffer);
        gst_app_src_end_of_stream(GST_APP_SRC(src));
    }
    std::lock_guard lock(mutex_);
    status_.source = source;
    status_.path = source == SoundSource::File ? path : std::string();
    ++status_.started;
    return true;
}

void SoundPlayer::teardown() {
    if (!pipeline_) return;
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(pipeline_);
    pipeline_ = nullptr;
    std::lock_guard lock(mutex_);
    status_.source = SoundSource::None;
    status_.path.clear();
}

void SoundPlayer::stopWorker() {
    std::unique_lock lock(mutex_);
    if (!quitting_) {
        quitting_ = true;
        if (worker_.joinable()) {
            Request quit;
            quit.kind = Request::Kind::Quit;
            quit.id = ++lastId_;
            queue_.push_back(std::move(quit));
            wake_.notify_one();
        }
    }
    if (!worker_.joinable()) return;
    const bool done = over_.wait_for(lock, kShutdownWait, [&] { return workerDone_; });
    lock.unlock();
    // A pipeline that will not stop must not hold the program's End.
    if (done)
        worker_.join();
    else
        worker_.detach();
}

GstBusSyncReply SoundPlayer::onBusMessage(GstBus*, GstMessage* message, gpointer data) {
    const auto* tag = static_cast<const Tag*>(data);
    Request r;
    r.id = tag->serial;
    switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_EOS:
            r.kind = Request::Kind::Ended;
            tag->player->post(std::move(r));
            break;
        case GST_MESSAGE_ERROR:
            r.kind = Request::Kind::Failed;
            tag->player->post(std::move(r));
            break;
        default:
            break;
    }
    // A dropped message is the handler's to release; each one holds its pipeline alive.
    gst_message_unref(message);
    return GST_BUS_DROP;
}

GstPadProbeReturn SoundPlayer::onBuffer(GstPad*, GstPadProbeInfo*, gpointer data) {
    ++static_cast<SoundPlayer*>(data)->buffers_;
    return GST_PAD_PROBE_OK;
}

}  // namespace platform::media
