/*
 * Checks the two sound files in kMusic for header fields, length, quiet ends and loudness, then
 * runs the generator again and compares its output with them byte for byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "control/art/ArtFile.h"
#include "control/art/FileProbe.h"
#include "control/art/GeneratorRun.h"

using namespace mottlet::art;
namespace fs = std::filesystem;

namespace {
const fs::path kMusic = VELMORA_MUSIC_DIR;
}

TEST(VelmoraSounds, AreMono16BitPcmOfTheirLengthsStartingAndEndingInSilence) {
    struct Case {
        const char* name;
        double shortest, longest;  // seconds
    } cases[] = {{"1.wav", 2.0, 5.0}, {"drip.wav", 0.1, 0.5}};
    for (const Case& c : cases) {
        const WavFile f = readWav(readArtFile(kMusic / c.name));
        EXPECT_EQ(f.format, 1) << c.name;
        EXPECT_EQ(f.channels, 1) << c.name;
        EXPECT_EQ(f.sampleRate, 44100u) << c.name;
        // 44100 samples of one channel at two bytes each.
        EXPECT_EQ(f.byteRate, 88200u) << c.name;
        EXPECT_EQ(f.blockAlign, 2) << c.name;
        EXPECT_EQ(f.bitsPerSample, 16) << c.name;
        EXPECT_GE(f.seconds(), c.shortest) << c.name;
        EXPECT_LE(f.seconds(), c.longest) << c.name;
        // Stops the test here if there are no samples, because front() and back() need at least
        // one.
        ASSERT_FALSE(f.samples.empty());
        // No click at either end, clearly audible, never clipped.
        EXPECT_LE(std::abs(f.samples.front()), 64) << c.name;
        // The fade multiplies the last sample by 0, so this one can be exact.
        EXPECT_EQ(f.samples.back(), 0) << c.name;
        int peak = 0;
        for (std::int16_t s : f.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // The sounds are scaled to 0.7 and 0.75 of full scale, peaks near 22937 and 24575, well
        // between the two limits.
        EXPECT_GE(peak, 16000) << c.name;
        EXPECT_LT(peak, 32767) << c.name;
    }
}

TEST(VelmoraSounds, GeneratorWritesTheSameBytesEachRun) {
    ScratchFolder scratch;
    ASSERT_EQ(runGenerator(VELMORA_SOUNDS_GENERATOR, scratch.path()), 0);
    for (const char* name : {"1.wav", "drip.wav"})
        EXPECT_EQ(readArtFile(scratch.path() / name), readArtFile(kMusic / name)) << name;
}
