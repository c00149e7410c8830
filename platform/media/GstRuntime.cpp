#include "platform/media/GstRuntime.h"

#include <mutex>
#include <string>

#include "platform/media/SoundStream.h"

namespace platform::media {

namespace {

// Sinks tried in order when no sink is named: a sound server first, then the card itself.
constexpr const char* kDeviceSinks[] = {"pulsesink", "alsasink"};

std::once_flag gStarted;
bool gUsable = false;

std::once_flag gProbed;
std::string gDeviceSink;  // empty: no device opened

GstElement* makeFakeSink() {
    // Keeps the clock, so that a sound lasts as long as on a real device.
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (sink) g_object_set(sink, "sync", TRUE, nullptr);
    return sink;
}

void probeDevices() {
    for (const char* name : kDeviceSinks) {
        GstElement* sink = gst_element_factory_make(name, nullptr);
        if (!sink) continue;
        // The factory returns a floating reference; taking it over here lets the unref below
        // release the element.
        gst_object_ref_sink(sink);
        // An audio sink opens its device on the way to READY, so this tells a working device from
        // a plugin that is merely installed.
        const bool opens = gst_element_set_state(sink, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE;
        gst_element_set_state(sink, GST_STATE_NULL);
        gst_object_unref(sink);
        if (opens) {
            gDeviceSink = name;
            return;
        }
    }
}

const std::string& deviceSink() {
    std::call_once(gProbed, probeDevices);
    return gDeviceSink;
}

}  // namespace

bool ensureGstreamer() {
    std::call_once(gStarted, [] {
        GError* error = nullptr;
        gUsable = gst_init_check(nullptr, nullptr, &error);
        g_clear_error(&error);
    });
    return gUsable;
}

GstElement* makeAudioSink() {
    const std::string choice = audioSinkChoice();
    if (choice == "fake") return makeFakeSink();
    if (!choice.empty() && choice != "auto") {
        GError* error = nullptr;
        GstElement* bin = gst_parse_bin_from_description(choice.c_str(), TRUE, &error);
        g_clear_error(&error);
        if (bin) return bin;
    }
    const std::string& device = deviceSink();
    if (!device.empty())
        if (GstElement* sink = gst_element_factory_make(device.c_str(), nullptr)) return sink;
    return makeFakeSink();
}

}  // namespace platform::media
