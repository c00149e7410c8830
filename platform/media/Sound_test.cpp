/*
 * Plays generated wave files through sndPlaySoundA and judges the outcome by soundStatus(). Its
 * started and completed counts keep growing, so the tests take a snapshot first and compare
 * differences. An asynchronous call returns before its sound is on, so those tests poll with
 * waitUntil, while after a synchronous call the status can be read at once. A sound that is
 * stopped or replaced counts as started but not as completed, and much of the checking rests on
 * that difference.
 */
#include "platform/media/Sound.h"

#include <gst/gst.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/media/DefaultSound.h"
#include "platform/media/WaveProbe.h"
#include "platform/media/WaveWriter.h"
#include "platform/media/testing/TestMedia.h"

namespace platform::media {
namespace {

using testing::silentWave;
using testing::TempFolder;
using testing::waitUntil;
using testing::windowsStyle;
using testing::writeFile;

class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const WaveFormat format{22050, 1};
        ASSERT_TRUE(writeWave(longA, format, makeTone(format, 440, 3.0)));
        ASSERT_TRUE(writeWave(longB, format, makeTone(format, 660, 3.0)));
        ASSERT_TRUE(writeWave(shortOne, format, makeTone(format, 880, 0.3)));
    }
    void TearDown() override { sndPlaySoundA(nullptr, 0); }

    // Works on a single snapshot, so source, path and buffers belong to the same moment. The
    // buffer count makes sure that sound has reached the output and not merely been asked for. The
    // status holds the native path, although the call was given the Windows-style one.
    static bool playingFile(const std::string& path) {
        const SoundStatus s = soundStatus();
        return s.source == SoundSource::File && s.path == path && s.buffers > 0;
    }
    static bool playingDefault() {
        const SoundStatus s = soundStatus();
        return s.source == SoundSource::Default && s.buffers > 0;
    }

    // Must stay above the three paths, whose initializers use it.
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
    // A stop is no completion, so this count stays while the started count goes up by one.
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
    // Plays b, a, b, a without waiting, then the short one. How many of the four get to start is
    // left open; only the last call has a fixed outcome.
    for (int i = 0; i < 4; ++i)
        sndPlaySoundA(windowsStyle(i % 2 ? longA : longB).c_str(), SND_ASYNC);
    sndPlaySoundA(windowsStyle(shortOne).c_str(), SND_ASYNC);
    ASSERT_TRUE(waitUntil([&] { return playingFile(shortOne); }));
}

TEST_F(SoundTest, WithoutAsyncTheCallPlaysToTheEnd) {
    const SoundStatus before = soundStatus();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(sndPlaySoundA(windowsStyle(shortOne).c_str(), SND_SYNC));
    // The output keeps time even when it plays nothing, so the call lasts the sound's length.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
    const SoundStatus s = soundStatus();
    EXPECT_EQ(s.completed, before.completed + 1);
    EXPECT_EQ(s.source, SoundSource::None);
    // The buffer count can still be read after the sound is over, when the source is already None.
    EXPECT_GT(s.buffers, 0u);
}

TEST_F(SoundTest, AStopOrANewSoundEndsASynchronousCall) {
    const std::string endless = folder.file("endless.wav");
    ASSERT_TRUE(writeWave(endless, {8000, 1}, makeTone({8000, 1}, 440, 60.0)));
    // The cast gives both list elements one type, which the loop needs to deduce it. The text
    // "short" only marks the second round; the file played then is shortOne.
    for (const char* next : {static_cast<const char*>(nullptr), "short"}) {
        SCOPED_TRACE(next ? "a new sound" : "a stop");
        const SoundStatus before = soundStatus();
        // The synchronous call blocks its thread, so it gets one of its own and this thread can
        // interrupt it.
        std::thread caller([&] { sndPlaySoundA(windowsStyle(endless).c_str(), SND_SYNC); });
        ASSERT_TRUE(waitUntil([&] { return playingFile(endless); }));
        // The temporary string lives until the end of the whole statement, so the pointer stays
        // valid during the call.
        sndPlaySoundA(next ? windowsStyle(shortOne).c_str() : nullptr, SND_ASYNC);
        caller.join();  // long before the minute is over
        // Read right after the join, because the new sound would itself count as completed once
        // its 0.3 seconds are over.
        EXPECT_EQ(soundStatus().completed, before.completed) << "cut off, not played out";
        sndPlaySoundA(nullptr, 0);
    }
}

TEST_F(SoundTest, WavesOfEveryCodingPlayAsThemselves) {
    // Silence in each coding; the plain ones play without GStreamer.
    const auto cut = [](std::vector<std::uint8_t> b) {
        // 44 bytes of header and 1001 of data, while the header still promises a full second,
        // 16000 bytes at 8000 Hz and 16 bits. The data left is 500 whole samples and one odd byte,
        // so the player has to cope with an early end and with half a sample.
        b.resize(44 + 1001);
        return b;
    };
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"pcm 8.wav", silentWave({.sampleBytes = 1, .bitsPerSample = 8})},
        {"pcm 16 stereo.wav", silentWave({.channels = 2, .rate = 44100})},
        {"pcm 24.wav", silentWave({.sampleBytes = 3, .bitsPerSample = 24})},
        {"pcm 32.wav", silentWave({.sampleBytes = 4, .bitsPerSample = 32})},
        {"float.wav", silentWave({.formatTag = 3, .sampleBytes = 4, .bitsPerSample = 32})},
        {"a-law.wav", silentWave({.formatTag = 6, .sampleBytes = 1, .bitsPerSample = 8})},
        {"mu-law.wav", silentWave({.formatTag = 7, .sampleBytes = 1, .bitsPerSample = 8})},
        {"cut.wav", cut(silentWave({.seconds = 1}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(c.name);
        ASSERT_TRUE(writeFile(path, c.bytes));
        const SoundStatus before = soundStatus();
        EXPECT_TRUE(sndPlaySoundA(windowsStyle(path).c_str(), SND_SYNC));
        const SoundStatus after = soundStatus();
        // Had the file started and then failed, the default sound would have made it two starts.
        EXPECT_EQ(after.started, before.started + 1) << "no default sound stood in";
        EXPECT_EQ(after.completed, before.completed + 1);
        EXPECT_GT(after.buffers, 0u);
    }
    // Every test runs in a process of its own.
    EXPECT_FALSE(gst_is_initialized());
    // Goes further than the check before it: the module that brings GStreamer in must not even
    // have been loaded.
    EXPECT_FALSE(testing::gstreamerModuleMapped());
}

TEST_F(SoundTest, WhatCannotBePlayedPlaysTheDefaultSoundUnlessNoDefault) {
    std::ofstream(folder.file("text.wav")) << "not a sound at all";
    std::ofstream(folder.file("empty.wav"));
    // Opening a pipe that has no writer blocks the reader, so the call has to turn it down without
    // opening it that way, or this test hangs.
    ASSERT_EQ(mkfifo(folder.file("pipe.wav").c_str(), 0600), 0);
    // Headers that pass a first look: one names a coding nothing decodes, one has no samples.
    ASSERT_TRUE(writeFile(folder.file("odd codec.wav"), silentWave({.formatTag = 0x1234})));
    // Cutting at 44 bytes keeps the header, which still announces data, and drops every sample.
    ASSERT_TRUE(writeFile(folder.file("no samples.wav"), [] {
        auto b = silentWave({});
        b.resize(44);
        return b;
    }()));
    // What a call with SND_NODEFAULT does for one path. The file without samples is accepted but
    // never counts as started; the one with the odd coding starts once and then fails.
    struct Case {
        std::string path;
        bool accepted;  // the header passes, and only playing finds the fault
        int starts;     // of the file, with no default sound
    };
    const Case cases[] = {{folder.file("missing.wav"), false, 0},
                          {folder.file("text.wav"), false, 0},
                          {folder.file("empty.wav"), false, 0},
                          {folder.file("pipe.wav"), false, 0},
                          {folder.path(), false, 0},
                          {"", false, 0},
                          {folder.file("no samples.wav"), true, 0},
                          {folder.file("odd codec.wav"), true, 1}};
    // Each path goes through two rounds, with and without the default sound. Both begin with a
    // long sound playing, to show that even a call with nothing to play ends what was on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(sndPlaySoundA(windowsStyle(longA).c_str(), SND_ASYNC));
        ASSERT_TRUE(waitUntil([&] { return playingFile(longA); }));

        EXPECT_TRUE(sndPlaySoundA(windowsStyle(c.path).c_str(), SND_ASYNC));
        EXPECT_TRUE(waitUntil(playingDefault));

        ASSERT_TRUE(sndPlaySoundA(windowsStyle(longA).c_str(), SND_ASYNC));
        ASSERT_TRUE(waitUntil([&] { return playingFile(longA); }));
        // Taken while longA plays, so its start is already counted and only starts of the bad file
        // can add to it.
        const SoundStatus before = soundStatus();
        // Nothing to play, but the sound before still ends.
        EXPECT_EQ(sndPlaySoundA(windowsStyle(c.path).c_str(), SND_ASYNC | SND_NODEFAULT),
                  c.accepted);
        // For the odd coding that is one more than before, for all the other paths the same
        // number.
        const std::uint64_t starts = before.started + c.starts;
        EXPECT_TRUE(waitUntil([&] {
            const SoundStatus s = soundStatus();
            // Both conditions are needed: an accepted file fails only later, while it is being
            // played, so the source and the count settle after the call has returned.
            return s.source == SoundSource::None && s.started == starts;
        }));
        const SoundStatus after = soundStatus();
        // Neither the long sound that was cut off nor the file that failed may count as played to
        // its end.
        EXPECT_EQ(after.completed, before.completed);
    }
}

TEST_F(SoundTest, DefaultSoundIsAShortWave) {
    const auto info = probeWave(defaultSound());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->formatTag, 1);
    EXPECT_EQ(info->bitsPerSample, 16);
    // Data bytes over bytes per second, the 2 being the bytes of a 16-bit sample: 22050 bytes at
    // 22050 Hz in one channel give 0.5 seconds. The cast keeps the division from dropping the
    // fraction.
    const double seconds =
        static_cast<double>(info->dataBytes) / (info->sampleRate * info->channels * 2);
    EXPECT_GT(seconds, 0.1);
    EXPECT_LT(seconds, 1.0);

    const SoundStatus before = soundStatus();
    // The file does not exist, so what this synchronous call waits for and completes is the
    // default sound.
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
    // In this style the child runs the test program afresh up to the block below, instead of going
    // on from a fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit runs the exit handlers but does not destroy the fixture, so the playing sound has
    // to be ended by the library itself. A hang ends in SIGALRM, which is not an exit with code 0.
    // The empty pattern accepts any output.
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
