#include "platform/media/GstRuntime.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/media/Shutdown.h"
#include "platform/media/SoundPlayer.h"
#include "platform/media/SoundStream.h"

namespace platform::media {

namespace {

// Sinks tried in order when no sink is named: a sound server first, then the card itself.
constexpr const char* kDeviceSinks[] = {"pulsesink", "alsasink"};

std::once_flag gStarted;
bool gUsable = false;

std::once_flag gProbed;
std::string gDeviceSink;  // empty: no device opened

// Lives for the whole process: streaming threads and the exit handler may reach it late.
struct Enrolment {
    std::mutex mutex;
    std::vector<Stoppable*> players;
    bool shuttingDown = false;
};
Enrolment& enrolment() {
    static auto* e = new Enrolment;
    return *e;
}

void shutdownAtExit() {
    shutdown();
}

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
        gst_object_ref_sink(sink);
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

void armShutdownAtExit() {
    static std::once_flag armed;
    std::call_once(armed, [] { std::atexit(shutdownAtExit); });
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

void enrol(Stoppable* s) {
    auto& e = enrolment();
    std::lock_guard lock(e.mutex);
    e.players.push_back(s);
}

void withdraw(Stoppable* s) {
    auto& e = enrolment();
    std::lock_guard lock(e.mutex);
    std::erase(e.players, s);
}

bool shuttingDown() {
    auto& e = enrolment();
    std::lock_guard lock(e.mutex);
    return e.shuttingDown;
}

void shutdown() {
    auto& e = enrolment();
    std::vector<Stoppable*> players;
    {
        std::lock_guard lock(e.mutex);
        if (e.shuttingDown) return;
        e.shuttingDown = true;
        players = e.players;
    }
    for (Stoppable* p : players) p->stopForShutdown();
    SoundPlayer::shutdown();
}

}  // namespace platform::media
