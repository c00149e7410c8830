// A sound through GStreamer: waves that need a decoder, and every wave when a GStreamer sink
// is named or no sound server answers.
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include "platform/media/DefaultSound.h"
#include "platform/media/GstRuntime.h"

namespace platform::media {

namespace {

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

void discard(GstElement* e) {
    if (e) gst_object_unref(gst_object_ref_sink(e));
}

// A pipeline's link back to its sound, for streaming threads.
struct Tag {
    SoundEvents* events = nullptr;
    std::uint64_t serial = 0;
};

GstBusSyncReply onBusMessage(GstBus*, GstMessage* message, gpointer data) {
    const auto* tag = static_cast<const Tag*>(data);
    switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_EOS:
            tag->events->soundEnded(tag->serial);
            break;
        case GST_MESSAGE_ERROR:
            tag->events->soundFailed(tag->serial);
            break;
        default:
            break;
    }
    // A dropped message is the handler's to release; each one holds its pipeline alive.
    gst_message_unref(message);
    return GST_BUS_DROP;
}

GstPadProbeReturn onBuffer(GstPad*, GstPadProbeInfo*, gpointer data) {
    static_cast<SoundEvents*>(data)->soundBuffer();
    return GST_PAD_PROBE_OK;
}

class GstSound final : public SoundStream {
  public:
    explicit GstSound(GstElement* pipeline) : pipeline_(pipeline) {}
    ~GstSound() override {
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
    }

  private:
    GstElement* pipeline_;
};

}  // namespace

std::unique_ptr<SoundStream> playThroughGstreamer(SoundSource source, const std::string& path,
                                                  bool parseOnly, SoundEvents& events,
                                                  std::uint64_t serial) {
    if (!ensureGstreamer()) return nullptr;
    GstElement* pipeline = gst_pipeline_new("sound");
    GstElement* src =
        gst_element_factory_make(source == SoundSource::File ? "filesrc" : "appsrc", nullptr);
    // Plain samples (the default sound's are PCM) need only the wave parser; decodebin (type
    // finding, a queue and its thread, the decoders' plugins) is for the other codings.
    GstElement* decode = gst_element_factory_make(parseOnly ? "wavparse" : "decodebin", nullptr);
    GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement* resample = gst_element_factory_make("audioresample", nullptr);
    GstElement* sink = makeAudioSink();
    if (!pipeline || !src || !decode || !convert || !resample || !sink) {
        for (GstElement* e : {pipeline, src, decode, convert, resample, sink}) discard(e);
        return nullptr;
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
        return nullptr;
    }
    // decodebin adds its pads as it finds the streams; the wave parser has its pad from the start.
    if (GstPad* out = gst_element_get_static_pad(decode, "src")) {
        gst_object_unref(out);
        if (!gst_element_link(decode, convert)) {
            gst_object_unref(pipeline);
            return nullptr;
        }
    } else {
        g_signal_connect(decode, "pad-added", G_CALLBACK(onPadAdded), convert);
    }
    if (GstPad* pad = gst_element_get_static_pad(sink, "sink")) {
        gst_pad_add_probe(
            pad, GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
            onBuffer, &events, nullptr);
        gst_object_unref(pad);
    }
    GstBus* bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(bus, onBusMessage, new Tag{&events, serial},
                             [](gpointer p) { delete static_cast<Tag*>(p); });
    gst_object_unref(bus);

    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        return nullptr;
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
    return std::make_unique<GstSound>(pipeline);
}

}  // namespace platform::media
