#pragma once
// Test media made at test time, and waiting on the main context as the UI thread does.
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace platform::media::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// The same path as the system's code writes it: backslashes for slashes.
std::string windowsStyle(const std::string& nativePath);

// A wave of silence in any coding: the header says what is asked for, the samples are zeros.
struct WaveSpec {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t sampleBytes = 2;  // the container of one sample
    std::uint16_t bitsPerSample = 16;
    double seconds = 0.25;
    int blockAlign = -1;  // else channels x sampleBytes
};
std::vector<std::uint8_t> silentWave(const WaveSpec& spec);
bool writeFile(const std::string& nativePath, std::span<const std::uint8_t> bytes);

// Whether this process has loaded the media library's GStreamer module.
bool gstreamerModuleMapped();

enum class MpegKind { Mpeg1System, Mpeg2Program };
struct ClipSpec {
    MpegKind kind = MpegKind::Mpeg1System;
    int width = 160;
    int height = 120;
    int frames = 25;               // at 25 per second
    unsigned colour = 0xffff0000;  // the picture's one colour, 0xAARRGGBB
    bool withSound = true;
};
// Encodes a clip with the installed GStreamer encoders. Empty on success, else why not (a
// missing encoder or muxer), for a test to skip with.
std::string makeMpegClip(const std::string& nativePath, const ClipSpec& spec);

// Iterates GLib's default main context, as the UI thread does, until done() or the limit.
bool pumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(20));
// Waits without touching the main context.
bool waitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(20));

}  // namespace platform::media::testing
