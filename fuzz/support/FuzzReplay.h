#pragma once
// For the tests that replay a fuzz target's kept inputs (its seeds and the inputs of the bugs it
// found) in the normal builds.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fuzzsupport {

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs `body` on every file of <areaDir>/corpus/<target>/ and <areaDir>/regressions/<target>/.
template <class Body>
void replayKept(const std::filesystem::path& areaDir, const char* target, Body body) {
    int inputs = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        const auto dir = areaDir / kind / target;
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
            SCOPED_TRACE(entry.path().string());
            const auto bytes = readBytes(entry.path());
            body(bytes.data(), bytes.size());
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0) << "no kept inputs for " << target;
}

}  // namespace fuzzsupport
