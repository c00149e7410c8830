// Plain samples to the sound server, through its simple client library. The library is
// opened at the first sound rather than linked, so that a program that never plays a sound,
// or a machine without the client, does not load it.
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>
#include <mutex>

#include "platform/media/SoundStream.h"

namespace platform::media {

namespace {

// The few types and calls of the simple API that are used here.
struct pa_simple;
struct PaSampleSpec {
    int format;  // pa_sample_format_t
    std::uint32_t rate;
    std::uint8_t channels;
};
struct PaBufferAttr {
    std::uint32_t maxlength, tlength, prebuf, minreq, fragsize;
};
constexpr int kPlayback = 1;  // PA_STREAM_PLAYBACK
constexpr std::uint32_t kServerChooses = std::numeric_limits<std::uint32_t>::max();
// The highest rate every server version takes; higher ones go to the decoders, which resample.
constexpr std::uint32_t kHighestRate = 384000;

struct SimpleApi {
    pa_simple* (*open)(const char* server, const char* name, int dir, const char* dev,
                       const char* streamName, const PaSampleSpec* ss, const void* map,
                       const PaBufferAttr* attr, int* error);
    void (*close)(pa_simple*);
    int (*write)(pa_simple*, const void* data, std::size_t bytes, int* error);
    int (*drain)(pa_simple*, int* error);
    std::uint64_t (*latency)(pa_simple*, int* error);  // microseconds; all ones on failure
};

const SimpleApi* simpleApi() {
    static std::once_flag once;
    static SimpleApi api;
    static bool found = false;
    std::call_once(once, [] {
        // Kept loaded: the library's threads and exit handlers must not lose their code.
        void* lib = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;
        const auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            return fn != nullptr;
        };
        found = get(api.open, "pa_simple_new") && get(api.close, "pa_simple_free") &&
                get(api.write, "pa_simple_write") && get(api.drain, "pa_simple_drain") &&
                get(api.latency, "pa_simple_get_latency");
    });
    return found ? &api : nullptr;
}

// Set when a connection failed: the devices' own path plays from then on.
std::atomic<bool> gNoServer{false};

int serverFormat(SampleCoding coding) {
    switch (coding) {
        case SampleCoding::U8:
            return 0;
        case SampleCoding::ALaw:
            return 1;
        case SampleCoding::MuLaw:
            return 2;
        case SampleCoding::S16:
            return 3;
        case SampleCoding::Float32:
            return 5;
        case SampleCoding::S32:
            return 7;
        case SampleCoding::S24:
            return 9;
    }
    return -1;
}

class ServerSink final : public SampleSink {
  public:
    ServerSink(const SimpleApi& api, pa_simple* stream) : api_(api), stream_(stream) {}
    ~ServerSink() override { api_.close(stream_); }  // drops what has not been heard yet

    bool write(std::span<const std::uint8_t> frames, StopSignal&) override {
        int error = 0;
        return api_.write(stream_, frames.data(), frames.size(), &error) >= 0;
    }

    bool drain(StopSignal& stop) override {
        // The server's own drain cannot be stopped: wait in short steps while what it holds
        // plays, and drain only once that no longer shrinks (what is left is the device's delay).
        std::int64_t before = latency();
        while (before > 10'000) {
            const std::int64_t step = std::min<std::int64_t>(before, 50'000);
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(step);
            if (!stop.sleepUntil(until)) return true;
            const std::int64_t now = latency();
            if (now < 0) return false;
            if (before - now < step / 2) break;
            before = now;
        }
        int error = 0;
        return before >= 0 && api_.drain(stream_, &error) >= 0;
    }

  private:
    // Microseconds until what was written is heard; -1 when the stream has failed.
    std::int64_t latency() {
        int error = 0;
        const std::uint64_t left = api_.latency(stream_, &error);
        if (left == std::numeric_limits<std::uint64_t>::max()) return -1;
        return static_cast<std::int64_t>(std::min<std::uint64_t>(left, INT64_MAX));
    }

    const SimpleApi& api_;
    pa_simple* stream_;
};

}  // namespace

std::unique_ptr<SampleSink> connectSoundServer(const SampleLayout& layout) {
    if (gNoServer || layout.rate > kHighestRate) return nullptr;
    const SimpleApi* api = simpleApi();
    if (!api) return nullptr;
    const PaSampleSpec spec{serverFormat(layout.coding), layout.rate,
                            static_cast<std::uint8_t>(layout.channels)};
    // A fifth of a second in the server's buffer, so that a stop is heard soon; playback starts
    // with the first frame, so that even the shortest sound starts without a drain.
    const std::uint32_t fifth = std::max(layout.rate / 5, 1u) * layout.frameBytes;
    const PaBufferAttr attr{kServerChooses, fifth, layout.frameBytes, kServerChooses,
                            kServerChooses};
    int error = 0;
    pa_simple* stream = api->open(nullptr, program_invocation_short_name, kPlayback, nullptr,
                                  "sound", &spec, nullptr, &attr, &error);
    if (!stream) {
        gNoServer = true;
        return nullptr;
    }
    return std::make_unique<ServerSink>(*api, stream);
}

}  // namespace platform::media
