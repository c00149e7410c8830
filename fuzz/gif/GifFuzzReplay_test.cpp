// Every kept fuzz input (the seeds and the inputs of bugs found) runs through the fuzz bodies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/gif/GifFuzz.h"

namespace {

namespace fs = std::filesystem;

// The target name is the subdirectory under corpus and regressions, so it must match the one
// make_seeds.cpp writes to.
void replay(const char* target, void (*body)(const std::uint8_t*, std::size_t)) {
    int inputs = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path dir = fs::path(GIF_FUZZ_DIR) / kind / target;
        // Either directory may be absent, as when no regression has been kept.
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            body(bytes.data(), bytes.size());
            ++inputs;
        }
    }
    // Without this a missing or wrong path would pass with nothing run.
    EXPECT_GT(inputs, 0);
}

TEST(GifFuzzReplay, WalkAndDecode) { replay("gif", mottlet::fuzz::walkAndDecode); }
// Shares the gif inputs with the test above, as the fuzzer runs both bodies on each input.
TEST(GifFuzzReplay, WalkAndExport) { replay("gif", mottlet::fuzz::walkAndExport); }
TEST(GifFuzzReplay, DecodeAgainstReference) { replay("gif_lzw", mottlet::fuzz::decodeAgainstReference); }

}  // namespace
