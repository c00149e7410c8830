// How long the sound call holds its caller. The intro sound is asked for while the program
// starts, so an asynchronous call must cost about as little as reading the wave header,
// also the very first one, while GStreamer itself is still starting on the sound thread.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/media/Sound.h"
#include "platform/media/WaveWriter.h"

namespace {

using namespace platform::media;

const std::string& toneFile() {
    static const std::string path = [] {
        const auto p = std::filesystem::temp_directory_path() /
                       ("media-bench-" + std::to_string(getpid()) + ".wav");
        writeWave(p.string(), {22050, 1}, makeTone({22050, 1}, 440, 3.0));
        return p.string();
    }();
    return path;
}

// The first call of the process: it also starts the sound thread.
void FirstAsyncCall(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sndPlaySoundA(toneFile().c_str(), SND_ASYNC));
}
BENCHMARK(FirstAsyncCall)->Iterations(1);

void AsyncCall(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sndPlaySoundA(toneFile().c_str(), SND_ASYNC));
}
BENCHMARK(AsyncCall);

void AsyncCallOfAMissingFile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sndPlaySoundA("\\no\\such\\file.wav", SND_ASYNC));
}
BENCHMARK(AsyncCallOfAMissingFile);

}  // namespace

int main(int argc, char** argv) {
    setenv("PLATFORM_AUDIO_SINK", "fake", 0);
    toneFile();  // made before the clock runs
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    sndPlaySoundA(nullptr, 0);
    std::filesystem::remove(toneFile());
    benchmark::Shutdown();
    return 0;
}
