// gdi::loadPictureFromBytes on the courseware's pictures.
//   Load/<file>:  one picture, again and again in this process (the loaders already set up)
//   FirstLoadOfTheSet: every picture once, as the first pictures of a fresh process load them at
//                 start-up; each iteration is a new process, timed inside it from the first load
//                 to the last
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gdi/PictureFiles.h"

extern char** environ;

namespace {

// The pictures in the order Velmora's forms load them.
const char* const kFiles[] = {
    "intro/intro.bmp",        "intro/go_on_normal.bmp", "intro/go_on_hover.bmp",
    "intro/go_on_pressed.bmp", "demo/form2.ico",         "demo/panel.jpg",
    "demo/ball.jpg",          "demo/title.jpg",         "demo/button_normal.bmp",
    "demo/button_hover.bmp",  "demo/button_pressed.bmp", "demo/sound_normal.bmp",
    "demo/sound_hover.bmp",   "demo/sound_pressed.bmp", "demo/exit_normal.bmp",
    "demo/exit_hover.bmp",    "demo/exit_pressed.bmp",
};

std::vector<std::uint8_t> readArt(const char* name) {
    std::ifstream in(std::string(VELMORA_ART_DIR) + "/" + name, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("missing ") + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void load(benchmark::State& state, const char* name) {
    const auto bytes = readArt(name);
    for (auto _ : state) {
        auto p = platform::gdi::loadPictureFromBytes(bytes);
        benchmark::DoNotOptimize(p.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes.size());
}

// In the child: loads the set once and prints the nanoseconds it took.
int firstLoadOnce() {
    std::vector<std::vector<std::uint8_t>> all;
    for (const char* f : kFiles) all.push_back(readArt(f));
    const auto start = std::chrono::steady_clock::now();
    for (const auto& bytes : all) benchmark::DoNotOptimize(platform::gdi::loadPictureFromBytes(bytes).get());
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    std::printf("%lld\n", static_cast<long long>(ns.count()));
    return 0;
}

void firstLoadOfTheSet(benchmark::State& state) {
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char self[] = "/proc/self/exe", flag[] = "--first-load-once";
        char* argv[] = {self, flag, nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, self, &actions, nullptr, argv, environ) != 0) throw std::runtime_error("spawn");
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string text;
        char buf[64];
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
        close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) throw std::runtime_error("child");
        state.SetIterationTime(static_cast<double>(std::stoll(text)) * 1e-9);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--first-load-once") == 0) return firstLoadOnce();
    for (const char* f : kFiles) benchmark::RegisterBenchmark((std::string("Load/") + f).c_str(), load, f);
    benchmark::RegisterBenchmark("FirstLoadOfTheSet", firstLoadOfTheSet)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(30)
        ->Repetitions(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
