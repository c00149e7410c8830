/*
 * Checks which waves count as plain samples, how many bytes the reader hands out for damaged or
 * odd files, and what it refuses to open. The waves come from silentWave, and some are then
 * patched or cut at known header offsets. The table of odd files runs through both openImage and
 * openFile, so that the two sources must agree. SCOPED_TRACE names the table row in a failure
 * message.
 */
#include "platform/media/WaveSamples.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/media/testing/TestMedia.h"

namespace platform::media {
namespace {

using testing::silentWave;
using testing::WaveSpec;
using Bytes = std::vector<std::uint8_t>;

// Overwrites four bytes in place, lowest first, as RIFF stores its sizes. The buffer must already
// reach past at + 3.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(WaveSamples, TellsPlainSamplesFromCodedOnes) {
    const struct {
        const char* what;
        WaveSpec spec;
        std::optional<SampleCoding> coding;  // nothing: the decoders' to read
    } cases[] = {
        {"8-bit", {.sampleBytes = 1, .bitsPerSample = 8}, SampleCoding::U8},
        {"16-bit stereo", {.channels = 2}, SampleCoding::S16},
        {"12 bits in 16", {.bitsPerSample = 12}, SampleCoding::S16},
        {"24-bit", {.channels = 2, .sampleBytes = 3, .bitsPerSample = 24}, SampleCoding::S24},
        {"24 bits in 32", {.sampleBytes = 4, .bitsPerSample = 24}, SampleCoding::S32},
        {"32-bit", {.sampleBytes = 4, .bitsPerSample = 32}, SampleCoding::S32},
        {"float", {.formatTag = 3, .sampleBytes = 4, .bitsPerSample = 32}, SampleCoding::Float32},
        {"A-law", {.formatTag = 6, .sampleBytes = 1, .bitsPerSample = 8}, SampleCoding::ALaw},
        {"mu-law", {.formatTag = 7, .sampleBytes = 1, .bitsPerSample = 8}, SampleCoding::MuLaw},
        {"32 channels", {.channels = 32}, SampleCoding::S16},
        {"double", {.formatTag = 3, .sampleBytes = 8, .bitsPerSample = 64}, std::nullopt},
        {"A-law in 16 bits", {.formatTag = 6}, std::nullopt},
        {"more bits than room", {.bitsPerSample = 17}, std::nullopt},
        {"no bits", {.bitsPerSample = 0}, std::nullopt},
        {"frame size off", {.channels = 2, .blockAlign = 3}, std::nullopt},
        {"no frame size", {.blockAlign = 0}, std::nullopt},
        {"33 channels", {.channels = 33}, std::nullopt},
        {"ADPCM", {.formatTag = 2, .sampleBytes = 1, .bitsPerSample = 4}, std::nullopt},
        {"extensible", {.formatTag = 0xfffe}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary image may go at the end of this statement, because WaveInfo holds numbers
        // and no view of the bytes.
        const auto wave = probeWave(silentWave(c.spec));
        // Rows without a coding must pass the probe too: it asks for channels and a rate, while
        // bit counts and frame sizes are left to plainLayout.
        ASSERT_TRUE(wave);
        const auto layout = plainLayout(*wave);
        ASSERT_EQ(layout.has_value(), c.coding.has_value());
        if (!layout) continue;
        EXPECT_EQ(layout->coding, *c.coding);
        EXPECT_EQ(layout->channels, c.spec.channels);
        EXPECT_EQ(layout->rate, c.spec.rate);
        // Compared with the product and not with the spec's blockAlign, which may be negative to
        // mean that silentWave works it out.
        EXPECT_EQ(layout->frameBytes, c.spec.channels * c.spec.sampleBytes);
    }
}

// Every byte the reader hands out, read a few frames and a part of one at a time.
std::optional<std::size_t> readAll(std::unique_ptr<WaveSamples> samples) {
    if (!samples) return std::nullopt;
    // Needs a wave with a layout; one for the decoders would have nothing to dereference here.
    const std::size_t frame = samples->layout()->frameBytes;
    // The extra half frame checks the rounding in read: with 4-byte frames the buffer has 22
    // bytes, and each full read must return 20.
    Bytes buffer(5 * frame + frame / 2);
    std::size_t total = 0;
    for (std::ptrdiff_t n; (n = samples->read(buffer)) != 0;) {
        // The sign is tested first, since -1 would turn into a huge unsigned number in the
        // remainder.
        if (n < 0 || n % frame != 0) return std::nullopt;
        total += static_cast<std::size_t>(n);
    }
    return total;
}

TEST(WaveSamples, ReadsTheWholeFramesThatCutAndOddFilesHold) {
    const WaveSpec stereo{.channels = 2};  // 4-byte frames, 0.25 s: 8000 bytes
    const Bytes whole = silentWave(stereo);
    // 12 bytes of RIFF head, 8 + 16 of format chunk and 8 of data chunk head. The data size
    // therefore lies at offset 40 and the RIFF size at 4.
    constexpr std::size_t kHeader = 44;
    const auto cut = [&](std::size_t size) { return Bytes(whole.begin(), whole.begin() + size); };
    const auto sized = [&](std::uint32_t dataBytes) {
        Bytes b = whole;
        put32(b, 40, dataBytes);
        return b;
    };
    Bytes trailing = whole;  // a chunk after the samples is not played as samples
    trailing.insert(trailing.end(), {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'a', 'b', 'c', 'd'});
    // The RIFF size grows with the added chunk: 8044 + 12 bytes in all, less the first 8, gives
    // 8048.
    put32(trailing, 4, static_cast<std::uint32_t>(trailing.size() - 8));
    // The cut rows keep the sizes of the whole wave in their header. With 1001 bytes left after
    // it, setUp takes the smaller of 8000 and 1001 and drops the odd byte, which gives 1000. Cut
    // at 44, the header still parses, but no frame is left and the open is refused.
    const struct {
        const char* what;
        Bytes bytes;
        std::optional<std::size_t> played;  // nothing: refused
    } cases[] = {
        {"whole", whole, 8000},
        {"cut among the samples", cut(kHeader + 1001), 1000},
        {"a part frame at the end", sized(4002), 4000},
        {"length unknown", sized(0xffffffff), 8000},
        {"a chunk after the samples", trailing, 8000},
        {"cut after the header", cut(kHeader), std::nullopt},
        {"cut inside the first frame", cut(kHeader + 3), std::nullopt},
        {"no samples", sized(0), std::nullopt},
    };
    testing::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readAll(WaveSamples::openImage(c.bytes)), c.played) << "in memory";
        const std::string path = folder.file("wave.wav");
        ASSERT_TRUE(testing::writeFile(path, c.bytes));
        EXPECT_EQ(readAll(WaveSamples::openFile(path)), c.played) << "from a file";
    }
}

TEST(WaveSamples, AFileShortenedWhileItPlaysEndsWhereItNowEnds) {
    testing::TempFolder folder;
    const std::string path = folder.file("shrinking.wav");
    ASSERT_TRUE(testing::writeFile(path, silentWave({})));
    auto samples = WaveSamples::openFile(path);
    ASSERT_TRUE(samples);
    // The reader took its end from the full size, so the shortening shows up as a short read. Of
    // the 101 sample bytes left, 100 make whole frames; read then moves its end there, and the
    // next call gives 0.
    ASSERT_EQ(::truncate(path.c_str(), 44 + 101), 0);
    EXPECT_EQ(readAll(std::move(samples)), 100u);
}

TEST(WaveSamples, RefusesWhatIsNoWave) {
    testing::TempFolder folder;
    ASSERT_TRUE(testing::writeFile(folder.file("text.wav"), Bytes{'h', 'i'}));
    ASSERT_EQ(::mkfifo(folder.file("pipe.wav").c_str(), 0600), 0);
    // Each path fails at a different step: the missing file at open, the two-byte text at the
    // 12-byte RIFF head, the pipe and the folder at the check for a regular file, and the empty
    // string before any call. The pipe has no writer, so a blocking open would hang the test here.
    for (const std::string& path : {folder.file("missing.wav"), folder.file("text.wav"),
                                    folder.file("pipe.wav"), folder.path(), std::string()}) {
        EXPECT_FALSE(WaveSamples::openFile(path)) << path;
    }
    // A wave that needs a decoder opens, and gives the decoder the file.
    const Bytes adpcm = silentWave({.formatTag = 2, .sampleBytes = 1, .bitsPerSample = 4});
    // The image stays in a named variable because the reader keeps a view of it and not a copy.
    const auto samples = WaveSamples::openImage(adpcm);
    ASSERT_TRUE(samples);
    EXPECT_FALSE(samples->layout());
    Bytes buffer(64);
    EXPECT_EQ(samples->read(buffer), 0);
}

}  // namespace
}  // namespace platform::media
