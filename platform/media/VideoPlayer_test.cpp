/*
 * Plays generated MPEG clips through a VideoPlayer and checks its state, its picture and what its
 * frame handler was given. Pictures and state changes arrive through GLib's main context, so
 * nothing moves unless a test runs that context with pumpUntil or idleFor. The fixture's handler
 * notes each picture in seen, where an entry of width 0 stands for the order to show nothing.
 * Tests that need a clip are skipped when it cannot be made.
 */
#include "platform/media/VideoPlayer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/media/Sound.h"
#include "platform/media/WaveWriter.h"
#include "platform/media/testing/TestMedia.h"

namespace platform::media {
namespace {

using testing::ClipSpec;
using testing::MpegKind;
using testing::pumpUntil;
using testing::TempFolder;
using testing::windowsStyle;
using State = VideoPlayer::State;

constexpr unsigned kRed = 0xffff0000;
constexpr unsigned kBlue = 0xff0000ff;

// Allows for the colour shifts of lossy coding: red above 180, green and blue below 80. A red of
// 254 passes, one of 139 does not. The pixel must also be opaque, which rules out the 0 that
// pixel() returns outside the picture.
bool isRed(std::uint32_t p) {
    return (p >> 24) == 0xff && (p >> 16 & 0xff) > 180 && (p >> 8 & 0xff) < 80 && (p & 0xff) < 80;
}
bool isBlue(std::uint32_t p) {
    return (p >> 24) == 0xff && (p & 0xff) > 180 && (p >> 8 & 0xff) < 80 && (p >> 16 & 0xff) < 80;
}
// The opaque check tells a real black bar from the 0 of a missing pixel.
bool isBlack(std::uint32_t p) {
    return (p & 0xffffff) < 0x202020 && (p >> 24) == 0xff;
}

// Lets the main context run for a while, as an idle UI thread would.
void idleFor(std::chrono::milliseconds ms) {
    // The condition never comes true, so the context runs for the full time. That gives a picture
    // that should not come the chance to show itself.
    pumpUntil([] { return false; }, ms);
}

// Holds copies, because a frame's data is valid only until the next event or call to the player.
struct Seen {
    int width = 0, height = 0;
    std::uint32_t centre = 0;
    std::thread::id thread;
};

class VideoPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before any clip opens, so the tests also cover a handler that the player keeps for
        // an engine still to come.
        player.onFrame([this](const VideoFrame& f) {
            seen.push_back({f.width, f.height, f.pixel(f.width / 2, f.height / 2),
                            std::this_thread::get_id()});
        });
    }

    bool showsFrames(std::size_t count = 3) {
        // The count runs since the player was created, so the target is set from where it stands
        // now: at 10 pictures, the default waits for 13.
        const std::uint64_t target = player.framesShown() + count;
        return pumpUntil([&] { return player.framesShown() >= target; });
    }

    TempFolder folder;
    VideoPlayer player;
    std::vector<Seen> seen;
};

// A macro, since GTEST_SKIP returns from the function it stands in and must leave the test itself.
// The clip's arguments are variadic because the commas inside ClipSpec{...} would otherwise split
// them. A reason for failure travels in the path variable behind "skip:", whose five characters
// substr(5) takes off again.
#define MAKE_CLIP(var, name, ...)                                                      \
    const std::string var = [&] {                                                      \
        const std::string why = testing::makeMpegClip(folder.file(name), __VA_ARGS__); \
        return why.empty() ? folder.file(name) : "skip:" + why;                        \
    }();                                                                               \
    if (var.rfind("skip:", 0) == 0) GTEST_SKIP() << var.substr(5)

TEST_F(VideoPlayerTest, NeedsNoGStreamerUntilAClipOpens) {
    player.setTargetSize(100, 80);
    player.open(windowsStyle(folder.path()));  // how the courseware stops its player
    EXPECT_EQ(player.state(), State::Idle);
    player.open(windowsStyle(folder.file("missing.mpg")));
    EXPECT_EQ(player.state(), State::Unplayable);
    player.stop();
    EXPECT_EQ(player.state(), State::Idle);
    EXPECT_TRUE(player.frame().empty());
    EXPECT_EQ(player.framesShown(), 0u);
    // Has to come before the clip opens, as the module stays loaded from then on.
    EXPECT_FALSE(testing::gstreamerModuleMapped());

    // The size and the handler given before reach the engine the first clip brings.
    MAKE_CLIP(red, "red.mpg", ClipSpec{MpegKind::Mpeg1System, 160, 120, 25, kRed});
    player.open(windowsStyle(red));
    ASSERT_TRUE(showsFrames());
    EXPECT_TRUE(testing::gstreamerModuleMapped());
    EXPECT_EQ(seen.back().width, 100);
    EXPECT_EQ(seen.back().height, 80);
}

TEST_F(VideoPlayerTest, DeliversFramesOfTheTargetSizeOnTheMainThreadAndHoldsTheLastOne) {
    MAKE_CLIP(red, "red.mpg", ClipSpec{MpegKind::Mpeg1System, 160, 120, 25, kRed});
    player.setTargetSize(200, 150);
    player.open(windowsStyle(red));
    // Certain at this point, because the context has not run since open() and no picture can have
    // been delivered.
    EXPECT_EQ(player.state(), State::Opening);
    ASSERT_TRUE(showsFrames());
    for (const Seen& s : seen) {
        EXPECT_EQ(s.thread, std::this_thread::get_id());
        EXPECT_EQ(s.width, 200);
        EXPECT_EQ(s.height, 150);
    }
    EXPECT_TRUE(isRed(seen.back().centre)) << std::hex << seen.back().centre;
    // Rows may be padded, so the stride is at least the 800 bytes that 200 pixels take, not
    // exactly that.
    EXPECT_EQ(player.frame().stride >= 200 * 4, true);
    EXPECT_TRUE(pumpUntil([&] { return player.audioBuffers() > 0; }));

    ASSERT_TRUE(pumpUntil([&] { return player.state() == State::Ended; }));
    // The clip stops on its last picture.
    ASSERT_FALSE(player.frame().empty());
    // The middle of the 200 x 150 picture.
    EXPECT_TRUE(isRed(player.frame().pixel(100, 75)));
    const auto shown = player.framesShown();
    idleFor(std::chrono::milliseconds(200));
    // Holding the last picture must not mean handing it to the handler again and again.
    EXPECT_EQ(player.framesShown(), shown);
}

TEST_F(VideoPlayerTest, KeepsThePictureShapeAndFollowsANewTargetSize) {
    MAKE_CLIP(red, "red.mpg", ClipSpec{MpegKind::Mpeg1System, 160, 120, 75, kRed});
    // The 4:3 clip fills 120 x 90 of this window, which leaves 60 columns on each side. Columns 5
    // and 234 lie in the bars, column 120 in the picture.
    player.setTargetSize(240, 90);  // wider than 4:3: bars left and right
    player.open(windowsStyle(red));
    ASSERT_TRUE(showsFrames());
    const VideoFrame& wide = player.frame();
    EXPECT_TRUE(isRed(wide.pixel(120, 45)));
    EXPECT_TRUE(isBlack(wide.pixel(5, 45))) << std::hex << wide.pixel(5, 45);
    EXPECT_TRUE(isBlack(wide.pixel(234, 45)));

    // Now the clip takes 100 x 75, with about 12 rows left above and below, so rows 3 and 96 are
    // black. Nothing is opened again; the size changes under the playing clip.
    player.setTargetSize(100, 100);  // taller: bars above and below
    ASSERT_TRUE(
        pumpUntil([&] { return player.frame().width == 100 && player.frame().height == 100; }));
    // Fetched anew, since the reference taken before does not outlast the events that have run in
    // between.
    const VideoFrame& square = player.frame();
    EXPECT_TRUE(isRed(square.pixel(50, 50)));
    EXPECT_TRUE(isBlack(square.pixel(50, 3)));
    EXPECT_TRUE(isBlack(square.pixel(50, 96)));
}

TEST_F(VideoPlayerTest, FolderMissingOrBrokenFilesStopAndShowNothingWithoutFailing) {
    MAKE_CLIP(red, "red.mpg", ClipSpec{MpegKind::Mpeg1System, 160, 120, 75, kRed});
    std::ofstream(folder.file("text.mpg")) << "this is no clip";
    std::ofstream(folder.file("empty.mpg"));
    {
        // Bytes that look random but are the same in every run: i = 1 gives 7919 >> 3 = 989, of
        // which the low byte 221 is kept.
        std::vector<std::uint8_t> junk(64 * 1024);
        for (std::size_t i = 0; i < junk.size(); ++i)
            junk[i] = static_cast<std::uint8_t>(i * 7919 >> 3);
        std::ofstream(folder.file("noise.mpg"), std::ios::binary)
            .write(reinterpret_cast<const char*>(junk.data()),
                   static_cast<std::streamsize>(junk.size()));
    }
    const auto sound = makeWave({22050, 1}, makeTone({22050, 1}, 440, 0.2));
    std::ofstream(folder.file("sound.wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(sound.data()),
               static_cast<std::streamsize>(sound.size()));
    struct Case {
        std::string path;
        State state;
    };
    // The state each path must lead to. A folder or an empty path is a plain stop, and anything
    // else that cannot be shown is Unplayable.
    const Case cases[] = {
        {folder.path(), State::Idle},  // the program's folder alone
        {folder.path() + "/", State::Idle},
        {folder.file("missing.mpg"), State::Unplayable},
        {folder.file("text.mpg"), State::Unplayable},
        {folder.file("empty.mpg"), State::Unplayable},
        {folder.file("noise.mpg"), State::Unplayable},
        {"", State::Idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A clip plays before each case, so every bad path also has to stop something.
        player.open(windowsStyle(red));
        ASSERT_TRUE(showsFrames(2));
        EXPECT_NO_THROW(player.open(windowsStyle(c.path)));
        // Checked before the context runs: the old picture must be gone as soon as open() returns.
        EXPECT_TRUE(player.frame().empty());
        // Waited for, because a file such as the noise has to be tried before it proves
        // unplayable.
        ASSERT_TRUE(pumpUntil([&] { return player.state() == c.state; }));
        ASSERT_TRUE(pumpUntil([&] { return seen.back().width == 0; }));  // told to show nothing
        const auto shown = player.framesShown();
        idleFor(std::chrono::milliseconds(150));
        // No late picture of the stopped clip may still come through.
        EXPECT_EQ(player.framesShown(), shown);
        EXPECT_TRUE(player.frame().empty());
    }
    // A wave file holds no picture: its sound plays, and nothing is shown.
    player.open(windowsStyle(folder.file("sound.wav")));
    ASSERT_TRUE(pumpUntil([&] { return player.state() == State::Ended; }));
    EXPECT_TRUE(player.frame().empty());
}

TEST_F(VideoPlayerTest, SwitchesFromOneClipToAnother) {
    MAKE_CLIP(red, "red.mpg", ClipSpec{MpegKind::Mpeg1System, 160, 120, 75, kRed});
    MAKE_CLIP(blue, "blue.mpg", ClipSpec{MpegKind::Mpeg2Program, 176, 144, 75, kBlue});
    player.setTargetSize(160, 120);
    player.open(windowsStyle(red));
    ASSERT_TRUE(showsFrames());
    EXPECT_TRUE(isRed(seen.back().centre));

    // Entries from this index on were delivered after the switch.
    const std::size_t before = seen.size();
    player.open(windowsStyle(blue));
    // Playing alone is not enough; the blue centre proves that the picture comes from the second
    // clip.
    ASSERT_TRUE(pumpUntil(
        [&] { return player.state() == State::Playing && isBlue(player.frame().pixel(80, 60)); }));
    ASSERT_TRUE(showsFrames());
    // Not one picture of the first clip after the switch.
    for (std::size_t i = before; i < seen.size(); ++i)
        EXPECT_FALSE(isRed(seen[i].centre)) << "picture " << i;

    player.stop();
    EXPECT_EQ(player.state(), State::Idle);
    EXPECT_TRUE(player.frame().empty());
    const auto shown = player.framesShown();
    idleFor(std::chrono::milliseconds(150));
    EXPECT_EQ(player.framesShown(), shown);
    EXPECT_EQ(seen.back().width, 0);
}

TEST_F(VideoPlayerTest, APlayerDestroyedWhilePlayingLeavesNothingBehind) {
    MAKE_CLIP(red, "red.mpg", ClipSpec{MpegKind::Mpeg1System, 160, 120, 75, kRed});
    // Declared outside the block so that it outlives the player whose handler counts into it.
    int calls = 0;
    {
        VideoPlayer other;
        other.onFrame([&](const VideoFrame&) { ++calls; });
        other.open(windowsStyle(red));
        ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
        // Frames already on their way must not reach the handler of a player that is gone.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The sleep did not run the context, so pictures could pile up there until the player was
    // destroyed. Running it now must not bring any of them to the handler.
    const int atEnd = calls;
    idleFor(std::chrono::milliseconds(200));
    EXPECT_EQ(calls, atEnd);
}

TEST_F(VideoPlayerTest, EndWhileAClipAndASoundPlayExitsCleanly) {
    MAKE_CLIP(red, "red.mpg", ClipSpec{MpegKind::Mpeg1System, 160, 120, 75, kRed});
    const std::string wave = folder.file("long.wav");
    ASSERT_TRUE(writeWave(wave, {22050, 1}, makeTone({22050, 1}, 440, 3.0)));
    // The child runs this test from its beginning, so it makes its own clip, wave and player
    // before it reaches the block below.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit comes with decoder and sound threads still at work, and std::exit does not destroy
    // the player, so stopping them is left to what the library runs at exit.
    EXPECT_EXIT(
        {
            alarm(20);  // a hang fails the test instead of holding it
            sndPlaySoundA(windowsStyle(wave).c_str(), SND_ASYNC);
            player.open(windowsStyle(red));
            showsFrames();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform::media
