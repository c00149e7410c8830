#include "platform/media/Sound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/media/DefaultSound.h"
#include "platform/media/WaveProbe.h"
#include "platform/media/WaveWriter.h"
#include "platform/media/testing/TestMedia.h"

namespace platform::media {
namespace {

using testing::TempFolder;
using testing::waitUntil;
using testing::windowsStyle;

class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const WaveFormat format{22050, 1};
        ASSERT_TRUE(writeWave(longA, format, makeTone(format, 440, 3.0)));
        ASSERT_TRUE(writeWave(longB, format, makeTone(format, 660, 3.0)));
        ASSERT_TRUE(writeWave(shortOne, format, makeTone(format, 880, 0.3)));
    }
    void TearDown() override { sndPlaySoundA(nullptr, 0); }

    static bool playingFile(const std::string& path) {
        const SoundStatus s = soundStatus();
        return s.source == SoundSource::File && s.path == path && s.buffers > 0;
    }
    static bool playingDefault() {
        const SoundStatus s = soundStatus();
        return s.source == SoundSource::Default && s.buffers > 0;
    }

    TempFolder folder;
    std::string longA = folder.file("long a.wav");
    std::string longB = folder.file("long-b.wav");
    std::string shortOne = folder.file("short.wav");
};

TEST_F(SoundTest, AsyncCallReturnsWhileTheSoundPlaysAndANullPathStopsIt) {
    const SoundStatus before = soundStatus();
    EXPECT_TRUE(sndPlaySoundA(windowsStyle(longA).c_str(), SND_ASYNC));
    // Three seconds of sound cannot be over when the call returns.
    EXPECT_EQ(soundStatus().completed, before.completed);
    ASSERT_TRUE(waitUntil([&] { return playingFile(longA); }));

    EXPECT_TRUE(sndPlaySoundA(nullptr, 0));
    ASSERT_TRUE(waitUntil([] { return soundStatus().source == SoundSource::None; }));
    const SoundStatus after = soundStatus();
    EXPECT_EQ(after.completed, before.completed);
    EXPECT_EQ(after.started, before.started + 1);
}

TEST_F(SoundTest, SecondCallEndsTheFirst) {
    const SoundStatus before = soundStatus();
    ASSERT_TRUE(sndPlaySoundA(windowsStyle(longA).c_str(), SND_ASYNC));
    ASSERT_TRUE(waitUntil([&] { return playingFile(longA); }));
    ASSERT_TRUE(sndPlaySoundA(windowsStyle(longB).c_str(), SND_ASYNC));
    ASSERT_TRUE(waitUntil([&] { return playingFile(longB); }));
    const SoundStatus s = soundStatus();
    EXPECT_EQ(s.started, before.started + 2);
    EXPECT_EQ(s.completed, before.completed);  // the first was cut off, not played out
}

TEST_F(SoundTest, OfCallsInQuickSuccessionTheLastPlays) {
    for (int i = 0; i < 4; ++i)
        sndPlaySoundA(windowsStyle(i % 2 ? longA : longB).c_str(), SND_ASYNC);
    sndPlaySoundA(windowsStyle(shortOne).c_str(), SND_ASYNC);
    ASSERT_TRUE(waitUntil([&] { return playingFile(shortOne); }));
}

TEST_F(SoundTest, WithoutAsyncTheCallPlaysToTheEnd) {
    const SoundStatus before = soundStatus();
    EXPECT_TRUE(sndPlaySoundA(windowsStyle(shortOne).c_str(), SND_SYNC));
    const SoundStatus s = soundStatus();
    EXPECT_EQ(s.completed, before.completed + 1);
    EXPECT_EQ(s.source, SoundSource::None);
    EXPECT_GT(s.buffers, 0u);
}

TEST_F(SoundTest, WavesOfEveryCodingPlayAsThemselves) {
    // A quarter of a second of silence, rewritten as another coding.
    auto coded = [](std::uint16_t tag, std::uint16_t bits) {
        const WaveFormat format{8000, 1};
        std::vector<std::int16_t> zeros(format.sampleRate / 4 * bits / 16);
        auto bytes = makeWave(format, zeros);
        auto put = [&](std::size_t at, std::uint32_t v, int size) {
            for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        };
        put(20, tag, 2);
        put(28, format.sampleRate * bits / 8, 4);
        put(32, bits / 8, 2);
        put(34, bits, 2);
        return bytes;
    };
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {{"pcm 8.wav", coded(1, 8)}, {"float.wav", coded(3, 32)}, {"a-law.wav", coded(6, 8)},
                 {"mu-law.wav", coded(7, 8)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(c.name);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        const SoundStatus before = soundStatus();
        EXPECT_TRUE(sndPlaySoundA(windowsStyle(path).c_str(), SND_SYNC));
        const SoundStatus after = soundStatus();
        EXPECT_EQ(after.started, before.started + 1) << "no default sound stood in";
        EXPECT_EQ(after.completed, before.completed + 1);
        EXPECT_GT(after.buffers, 0u);
    }
}

TEST_F(SoundTest, WhatCannotBePlayedPlaysTheDefaultSoundUnlessNoDefault) {
    std::ofstream(folder.file("text.wav")) << "not a sound at all";
    std::ofstream(folder.file("empty.wav"));
    {
        // A sound header that passes a first look but names a format nothing decodes.
        auto bytes = makeWave({8000, 1}, makeTone({8000, 1}, 440, 0.5));
        bytes[20] = 0x34;
        bytes[21] = 0x12;
        std::ofstream(folder.file("odd codec.wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    struct Case {
        std::string path;
        bool knownAtOnce;  // false: the header passes, and only decoding finds the fault
    };
    const Case cases[] = {{folder.file("missing.wav"), true},
                          {folder.file("text.wav"), true},
                          {folder.file("empty.wav"), true},
                          {folder.path(), true},
                          {"", true},
                          {folder.file("odd codec.wav"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(sndPlaySoundA(windowsStyle(longA).c_str(), SND_ASYNC));
        ASSERT_TRUE(waitUntil([&] { return playingFile(longA); }));

        EXPECT_TRUE(sndPlaySoundA(windowsStyle(c.path).c_str(), SND_ASYNC));
        EXPECT_TRUE(waitUntil(playingDefault));

        ASSERT_TRUE(sndPlaySoundA(windowsStyle(longA).c_str(), SND_ASYNC));
        ASSERT_TRUE(waitUntil([&] { return playingFile(longA); }));
        const SoundStatus before = soundStatus();
        // Nothing to play, but the sound before still ends.
        EXPECT_EQ(sndPlaySoundA(windowsStyle(c.path).c_str(), SND_ASYNC | SND_NODEFAULT),
                  !c.knownAtOnce);
        const std::uint64_t starts = before.started + (c.knownAtOnce ? 0 : 1);
        EXPECT_TRUE(waitUntil([&] {
            const SoundStatus s = soundStatus();
            return s.source == SoundSource::None && s.started == starts;
        }));
        const SoundStatus after = soundStatus();
        EXPECT_EQ(after.completed, before.completed);
    }
}

TEST_F(SoundTest, DefaultSoundIsAShortWave) {
    const auto info = probeWave(defaultSound());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->formatTag, 1);
    EXPECT_EQ(info->bitsPerSample, 16);
    const double seconds =
        static_cast<double>(info->dataBytes) / (info->sampleRate * info->channels * 2);
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 1.0);

    const SoundStatus before = soundStatus();
    EXPECT_TRUE(sndPlaySoundA(windowsStyle(folder.file("none.wav")).c_str(), SND_SYNC));
    EXPECT_EQ(soundStatus().completed, before.completed + 1);
}

TEST_F(SoundTest, WithoutASoundDeviceNothingFails) {
    // No variable: the first device that opens, or the fake sink when there is none.
    setenv("PLATFORM_AUDIO_SINK", "auto", 1);
    const SoundStatus before = soundStatus();
    EXPECT_TRUE(sndPlaySoundA(windowsStyle(shortOne).c_str(), SND_SYNC));
    EXPECT_EQ(soundStatus().completed, before.completed + 1);
    setenv("PLATFORM_AUDIO_SINK", "fake", 1);
}

TEST_F(SoundTest, EndWhileASoundPlaysExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(20);  // a hang fails the test instead of holding it
            sndPlaySoundA(windowsStyle(longA).c_str(), SND_ASYNC);
            waitUntil([&] { return playingFile(longA); });
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform::media
