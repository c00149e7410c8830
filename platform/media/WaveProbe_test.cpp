/*
 * Checks probeWave on images built by makeWave: whole ones, ones with an extra chunk in front, and
 * ones damaged a single way each. The damage is done at fixed offsets of makeWave's 44-byte
 * header, so a change to that layout needs new offsets here. The last test goes through files and
 * paths instead of memory.
 */
#include "platform/media/WaveProbe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/media/WaveWriter.h"
#include "platform/media/testing/TestMedia.h"

namespace platform::media {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes goodWave() {
    return makeWave({11025, 2}, makeTone({11025, 2}, 440, 0.1));
}

void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A chunk inserted right after "WAVE", as files with metadata first have it.
Bytes withLeadingChunk(std::uint32_t size) {
    Bytes b = goodWave();
    Bytes chunk = {'L', 'I', 'S', 'T', 0, 0, 0, 0};
    // The size field holds the unpadded size: for 5 the chunk says 5 but takes 14 bytes.
    put32(chunk, 4, size);
    chunk.resize(8 + size + (size & 1), 'x');
    b.insert(b.begin() + 12, chunk.begin(), chunk.end());
    // The RIFF size has to grow with the insertion, or the walk could end before it reaches
    // "data".
    put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
    return b;
}

TEST(WaveProbe, ReadsTheFormatOfAWellFormedHeader) {
    const auto info = probeWave(goodWave());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->formatTag, 1);
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->sampleRate, 11025u);
    EXPECT_EQ(info->bitsPerSample, 16);
    // 0.1 s at 11025 Hz is 1102.5 frames, cut to 1102, with two channels of two bytes.
    EXPECT_EQ(info->dataBytes, 1102u * 2 * 2);

    EXPECT_TRUE(probeWave(withLeadingChunk(5)));  // odd size: padded to an even length
    EXPECT_TRUE(probeWave(withLeadingChunk(64)));
}

TEST(WaveProbe, RefusesDamagedHeaders) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    const Bytes good = goodWave();
    cases.push_back({"empty", {}});
    cases.push_back({"cut inside the RIFF header", Bytes(good.begin(), good.begin() + 10)});
    // The format fields fill bytes 20 to 35, so 30 bytes cut them short, while 36 bytes hold them
    // whole and lack just the next chunk header.
    cases.push_back({"cut inside the format", Bytes(good.begin(), good.begin() + 30)});
    cases.push_back({"cut before the data chunk", Bytes(good.begin(), good.begin() + 36)});
    Bytes b = good;
    std::memcpy(b.data(), "RIFX", 4);
    cases.push_back({"not RIFF", b});
    b = good;
    std::memcpy(b.data() + 8, "AVI ", 4);
    cases.push_back({"not WAVE", b});
    b = good;
    // Offset 22 is the channel count; the rate follows at 24.
    b[22] = b[23] = 0;
    cases.push_back({"no channels", b});
    b = good;
    put32(b, 24, 0);
    cases.push_back({"no rate", b});
    b = good;
    put32(b, 16, 12);
    cases.push_back({"format chunk too small", b});
    b = good;
    // The renamed chunk is skipped as unknown, and "data" is then met with no format read.
    std::memcpy(b.data() + 12, "junk", 4);
    cases.push_back({"data without a format", b});
    b = good;
    {
        const Bytes huge = {'L', 'I', 'S', 'T', 0xf0, 0xff, 0xff, 0x7f};
        b.insert(b.begin() + 12, huge.begin(), huge.end());
        // The RIFF size is raised as well, so that its bound does not stop the walk: the next
        // header would be at 0x80000004, below the claimed end, and the read there has to fail.
        put32(b, 4, 0xfffffff0);
    }
    cases.push_back({"a chunk that runs past the end", b});
    for (const auto& c : cases) EXPECT_FALSE(probeWave(c.bytes)) << c.what;
}

TEST(WaveProbe, LooksAtFilesByPath) {
    testing::TempFolder folder;
    const std::string path = folder.file("tone.wav");
    ASSERT_TRUE(writeWave(path, {22050, 1}, makeTone({22050, 1}, 440, 0.2)));
    EXPECT_TRUE(probeWave(path));
    EXPECT_FALSE(probeWave(folder.file("missing.wav")));
    EXPECT_FALSE(probeWave(folder.path()));
    EXPECT_FALSE(probeWave(std::string()));
}

}  // namespace
}  // namespace platform::media
