/*
 * Supplies what the media tests need: temporary folders, wave images built byte by byte, MPEG
 * clips and timed waits. Clips are encoded by gst-launch-1.0 in a child process, trying one
 * encoder and muxer pair after another until one leaves a file with content. The two wait
 * functions poll a condition up to a limit; pumpUntil also runs GLib's default main context
 * meanwhile, and waitUntil just sleeps.
 */
#include "platform/media/testing/TestMedia.h"

#include <gst/gst.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace platform::media::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "media-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs the string's own writable buffer.
    // On failure path_ stays empty, and the destructor then removes nothing.
    if (const char* made = mkdtemp(pattern.data())) path_ = made;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string windowsStyle(const std::string& nativePath) {
    std::string p = nativePath;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

std::vector<std::uint8_t> silentWave(const WaveSpec& spec) {
    // A negative blockAlign means the true frame size; zero or more goes into the header as given.
    // The amount of data below follows channels and sampleBytes either way, so a test can make a
    // header that disagrees with its samples.
    const std::uint32_t blockAlign = spec.blockAlign >= 0
                                         ? static_cast<std::uint32_t>(spec.blockAlign)
                                         : std::uint32_t{spec.channels} * spec.sampleBytes;
    // A part frame is cut off: 0.25 s at 8000 frames a second gives 2000 frames.
    const auto frames = static_cast<std::uint32_t>(spec.seconds * spec.rate);
    const std::uint32_t dataBytes = frames * std::uint32_t{spec.channels} * spec.sampleBytes;
    std::vector<std::uint8_t> b;
    b.reserve(44 + dataBytes + 1);
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    auto put = [&](std::uint32_t v, int size) {
        for (int i = 0; i < size; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    tag("RIFF");
    // 36 is 4 for the WAVE tag, 24 for the format chunk and 8 for the data head. The pad byte
    // counts here but not in the data size: 5 data bytes give 42 here and 5 there, in a file of 50
    // bytes.
    put(36 + dataBytes + (dataBytes & 1), 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(spec.formatTag, 2);
    put(spec.channels, 2);
    put(spec.rate, 4);
    put(spec.rate * blockAlign, 4);
    put(blockAlign, 2);
    put(spec.bitsPerSample, 2);
    tag("data");
    put(dataBytes, 4);
    b.resize(b.size() + dataBytes + (dataBytes & 1), 0);
    return b;
}

bool writeFile(const std::string& nativePath, std::span<const std::uint8_t> bytes) {
    std::ofstream f(nativePath, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    // Flushed before the result is taken, so that an error in writing out the buffer counts too. A
    // file that did not open gives false as well.
    return static_cast<bool>(f.flush());
}

// Reads the process's own memory map, where Linux lists each mapped file by path, so it sees the
// module however it was loaded.
bool gstreamerModuleMapped() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("libplatform_media_gst.so") != std::string::npos) return true;
    return false;
}

namespace {

bool have(const char* factory) {
    GstElementFactory* f = gst_element_factory_find(factory);
    if (!f) return false;
    // The find call returns a reference that the caller owns; just its existence matters here.
    gst_object_unref(f);
    return true;
}

std::string firstWord(const std::string& s) {
    // Without a space find gives npos, and substr then returns the whole string: "mpeg2enc
    // format=0" becomes "mpeg2enc", and "avenc_mpeg1video" stays.
    return s.substr(0, s.find(' '));
}

// Encoders keep allocations of their own that the leak checker would blame on the test, so the
// clip is made by GStreamer's launcher in a process of its own.
// The launcher takes the pipeline a word an argument; the file's location is one word, spaces
// and all.
bool runToEnd(const std::string& description, const std::string& location) {
    gchar* launcher = g_find_program_in_path("gst-launch-1.0");
    if (!launcher) return false;
    std::vector<std::string> words = {"-q"};
    for (std::size_t at = 0; at < description.size();) {
        // For the last word find gives npos, which min brings down to the string's length. Two
        // spaces in a row make an empty word, which is skipped.
        const std::size_t end = std::min(description.find(' ', at), description.size());
        if (end > at) words.push_back(description.substr(at, end - at));
        at = end + 1;
    }
    // The location goes in after the split, which is what keeps a path with spaces in one
    // argument.
    for (auto& w : words)
        if (w == "location=@") w = "location=" + location;
    std::vector<char*> argv = {launcher};
    // argv points into the strings of words and at launcher, so words must not change, nor
    // launcher be freed, until the spawn has returned.
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, launcher, nullptr, nullptr, argv.data(), environ) == 0;
    g_free(launcher);
    int status = 0;
    // The child is waited for only if it was started. One ended by a signal counts as a failure,
    // like one with a nonzero exit status.
    return spawned && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

}  // namespace

// Returns an empty string on success and otherwise the reason, which a test can print. The
// candidates are tried in the order listed, and those that are not installed are passed over.
std::string makeMpegClip(const std::string& nativePath, const ClipSpec& spec) {
    if (!gst_init_check(nullptr, nullptr, nullptr)) return "GStreamer does not start";
    const bool mpeg1 = spec.kind == MpegKind::Mpeg1System;
    const std::vector<std::string> encoders =
        mpeg1 ? std::vector<std::string>{"mpeg2enc format=0", "avenc_mpeg1video"}
              : std::vector<std::string>{"mpeg2enc format=3", "avenc_mpeg2video"};
    const std::vector<std::string> muxers =
        mpeg1 ? std::vector<std::string>{"avmux_mpeg", "mpegpsmux"}
              : std::vector<std::string>{"mpegpsmux", "avmux_vob"};
    const int rate = mpeg1 ? 44100 : 48000;
    // Enough buffers of 1024 samples to cover the picture, rounded up by one: 50 frames at 48000
    // Hz are 96000 samples, so 93 + 1 = 94 buffers. The branch joins the muxer through its name,
    // mux.
    const std::string audio =
        spec.withSound
            ? " audiotestsrc num-buffers=" + std::to_string(spec.frames * rate / 25 / 1024 + 1) +
                  " ! audioconvert ! audioresample ! audio/x-raw,rate=" + std::to_string(rate) +
                  ",channels=2 ! avenc_mp2 ! mpegaudioparse ! mux."
            : std::string();
    if (spec.withSound && !have("avenc_mp2")) return "no MPEG audio encoder (avenc_mp2)";
    // Looked up ahead of the loop to give a reason of its own; inside runToEnd a missing launcher
    // would look like a pipeline that failed.
    if (gchar* launcher = g_find_program_in_path("gst-launch-1.0"))
        g_free(launcher);
    else
        return "no gst-launch-1.0 to encode with";
    std::string tried;
    for (const auto& encoder : encoders) {
        if (!have(firstWord(encoder).c_str())) continue;
        for (const auto& muxer : muxers) {
            if (!have(muxer.c_str())) continue;
            const std::string description =
                "videotestsrc num-buffers=" + std::to_string(spec.frames) +
                " pattern=solid-color foreground-color=" + std::to_string(spec.colour) +
                " ! video/x-raw,width=" + std::to_string(spec.width) +
                ",height=" + std::to_string(spec.height) + ",framerate=25/1 ! videoconvert ! " +
                encoder + " ! mpegvideoparse ! " + muxer + " name=mux ! filesink location=@" +
                audio;
            std::error_code ec;
            // A launcher that ends well but leaves an empty file has not made a clip, so the next
            // pair writes to the same path.
            if (runToEnd(description, nativePath) && std::filesystem::file_size(nativePath, ec) > 0)
                return {};
            tried += " [" + encoder + " + " + muxer + "]";
        }
    }
    // Pairs are noted in tried after they have run and failed, so an empty list means that no pair
    // was installed.
    return tried.empty() ? "no MPEG video encoder and program-stream muxer installed"
                         : "no encoder pipeline worked:" + tried;
}

// For conditions that depend on callbacks of the default main context, which are dispatched on the
// calling thread. The iteration does not block, and the sleep comes when nothing was ready, so a
// backlog is worked off without pauses. The condition is tested before the clock, so one that
// already holds succeeds even with a limit of zero.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        if (!g_main_context_iteration(nullptr, FALSE))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// For conditions that other threads or processes bring about: no main context runs here, so a
// condition that waits for a callback on this thread would use up the limit.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace platform::media::testing
