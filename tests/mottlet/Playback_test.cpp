// Playback as a host sees it: Step per frame on the virtual clock, the waits of each frame's
// delay, stopping and starting, the frozen last frame, and Step handlers that stop the
// animation or load another GIF.
#include "tests/mottlet/MottletScenario.h"

#include <cstdio>

#include "control/typelib/MottletTypeLib.h"
#include "platform/com/ClassCreation.h"
#include "platform/com/Strings.h"
#include "platform/forms/Forms.h"

namespace mottlet::scenario {
namespace {

using platform::com::Variant;

class Playback : public MottletScenario {
protected:
    // A placed control holding `gif`, not yet playing.
    void loaded(const Bytes& gif) {
        host();
        load(gif);
    }
    void start() { put(u"Enabled", Variant(true)); }
    void stop() { put(u"Enabled", Variant(false)); }
};

TEST_F(Playback, StepCountsTheFramesAndStartsAgainAtOne) {
    loaded(animation({50, 50, 50, 50, 50, 50, 50}));
    start();
    h->advance(30 + 8 * 500);
    EXPECT_EQ(stepFrames(), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 1, 2}));
}

TEST_F(Playback, TheFirstTickComesAfterTheDesignIntervalAndEachFrameWaitsItsDelay) {
    loaded(animation({50, 0, 7}));
    const std::int64_t t0 = h->now();
    start();
    h->advance(30 + 500 + 20 + 70 + 500);
    ASSERT_GE(form_->steps.size(), 5u);
    const std::vector<std::int64_t> at{form_->steps[0].at - t0, form_->steps[1].at - t0, form_->steps[2].at - t0,
                                       form_->steps[3].at - t0, form_->steps[4].at - t0};
    // 30 ms to the first tick, then 500, 20 and 70 ms after frames of delays 50, 0 and 7.
    EXPECT_EQ(at, (std::vector<std::int64_t>{30, 530, 550, 620, 1120}));
    EXPECT_TRUE(get(u"Enabled").toBool());
}

TEST_F(Playback, ADelayBeyondTheTimersRangeIsWaitedOutWhole) {
    // 100 seconds: more than the 65,535 ms an interval holds.
    loaded(animation({10000, 10}));
    const std::int64_t t0 = h->now();
    start();
    h->advance(30 + 100000 + 100);
    ASSERT_EQ(stepFrames(), (std::vector<std::int32_t>{1, 2, 1}));
    EXPECT_EQ(form_->steps[1].at - t0, 30 + 100000);
    EXPECT_EQ(form_->steps[2].at - t0, 30 + 100000 + 100);
}

TEST_F(Playback, StopAfterFrameThreeThenStartGoesOnWithFrameFourOnANewSurface) {
    loaded(animation({10, 10, 10, 10, 10, 10, 10}));
    start();
    h->advance(30 + 200);
    ASSERT_EQ(stepFrames(), (std::vector<std::int32_t>{1, 2, 3}));
    stop();
    EXPECT_FALSE(get(u"Enabled").toBool());
    const std::size_t stopped = gdiObjects();
    h->advance(1000);
    EXPECT_EQ(form_->steps.size(), 3u);
    start();
    // A surface of its own: a memory DC and its bitmap.
    EXPECT_EQ(gdiObjects(), stopped + 2);
    // After a stop the first tick waits the interval the last tick set: frame 3's 100 ms.
    h->advance(99);
    EXPECT_EQ(form_->steps.size(), 3u);
    h->advance(1);
    EXPECT_EQ(stepFrames().back(), 4);
    EXPECT_EQ(surfacePixel(5, 5), colourOf(4));
    stop();
    EXPECT_EQ(gdiObjects(), stopped);
}

TEST_F(Playback, TheFrozenFrameSurvivesARepaintAndClear) {
    loaded(animation({10, 10, 10, 10}));
    start();
    h->advance(30 + 200);
    ASSERT_EQ(stepFrames().back(), 3);
    stop();
    EXPECT_EQ(surfacePixel(5, 5), colourOf(3));
    h->expose(*form_);
    EXPECT_EQ(surfacePixel(5, 5), colourOf(3));
    call(u"Clear");
    EXPECT_EQ(surfacePixel(5, 5), colourOf(3));
    EXPECT_EQ(get(u"Frames").toI4(), 0);
}

TEST_F(Playback, WhatTheTicksDrawStraightOntoTheSurfaceGoesWithARepaint) {
    loaded(animation({10, 10, 10}));
    start();
    h->advance(30 + 100);
    EXPECT_EQ(surfacePixel(5, 5), colourOf(2));
    // The still picture was cleared when the animation started: the back colour shows.
    h->expose(*form_);
    EXPECT_EQ(surfacePixel(5, 5), 0x00C0C0C0u);
}

TEST_F(Playback, AStopBeforeAnyTickCopiesNothingAndReleasesTheSurface) {
    loaded(animation({10, 10}));
    start();
    const std::size_t running = gdiObjects();
    stop();
    EXPECT_EQ(gdiObjects(), running - 2);
    h->expose(*form_);
    EXPECT_EQ(surfacePixel(5, 5), 0x00C0C0C0u);
}

TEST_F(Playback, StartingTwiceLeavesOneSurface) {
    loaded(animation({10, 10}));
    start();
    const std::size_t running = gdiObjects();
    start();
    EXPECT_EQ(gdiObjects(), running);
    h->advance(30);
    EXPECT_EQ(stepFrames(), (std::vector<std::int32_t>{1}));
}

TEST_F(Playback, AStepHandlerThatStopsTheAnimationLeavesItsFrameFrozen) {
    loaded(animation({10, 10, 10, 10}));
    form_->onStep = [this](std::int32_t frame) {
        if (frame == 2) put(u"Enabled", Variant(false));
    };
    start();
    h->advance(2000);
    EXPECT_EQ(stepFrames(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_FALSE(get(u"Enabled").toBool());
    h->expose(*form_);
    EXPECT_EQ(surfacePixel(5, 5), colourOf(2));
}

TEST_F(Playback, AStepHandlerThatLoadsAnotherGifGoesOnWithItsFrameOne) {
    loaded(animation({10, 10, 10, 10}));
    const std::string other = scratchPath("other.gif");
    {
        // Three frames in colours 5, 6, 7.
        testsupport::GifBuilder b;
        b.screen(28, 18).globalTable(palette());
        for (std::uint8_t c : {5, 6, 7}) b.graphicControl(20).image(testsupport::ImageBlock::filled(28, 18, c, 3));
        const Bytes bytes = b.trailer().bytes();
        std::FILE* f = std::fopen(other.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    form_->onStep = [&](std::int32_t frame) {
        if (frame == 2 && form_->steps.size() == 2) {
            EXPECT_TRUE(call(u"ReadGifFile", {Variant(platform::com::fromUtf8(other))}).toBool());
        }
    };
    start();
    h->advance(30 + 100 + 100);
    ASSERT_EQ(stepFrames(), (std::vector<std::int32_t>{1, 2, 1}));
    EXPECT_EQ(surfacePixel(5, 5), colourOf(5));
    EXPECT_EQ(get(u"Frames").toI4(), 3);
    // The new GIF's own delays: 200 ms after its frame 1.
    h->advance(200);
    EXPECT_EQ(stepFrames().back(), 2);
    EXPECT_TRUE(h->boxes().empty());
}

TEST_F(Playback, AStepHandlerMayUnloadTheFormThatHoldsTheControl) {
    loaded(animation({10, 10}));
    form_->onStep = [this](std::int32_t) { platform::forms::Unload(*form_); };
    start();
    h->advance(1000);
    EXPECT_EQ(form_->steps.size(), 1u);
    EXPECT_FALSE(form_->loaded());
    EXPECT_TRUE(h->boxes().empty());
}

TEST_F(Playback, AFrameThatDoesNotDecodeIsNeverDrawnButStillCounted) {
    loaded(animationWithDamagedFrame({10, 10, 10}, 1));
    start();
    h->advance(30);
    EXPECT_EQ(surfacePixel(5, 5), colourOf(1));
    h->advance(100);
    EXPECT_EQ(surfacePixel(5, 5), colourOf(1));  // frame 2 left frame 1 standing
    h->advance(100 + 300);
    EXPECT_EQ(stepFrames(), (std::vector<std::int32_t>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(surfacePixel(5, 5), colourOf(3));
}

TEST_F(Playback, AWalkThatStopsPartWayLeavesTheTicksRunningWithoutError) {
    loaded(animation({10, 10, 10}));
    start();
    h->advance(30 + 100);
    // A longer GIF cut off inside its second image: the frame lists now differ in length.
    const Bytes cut = animation({10, 10, 10, 10, 10});
    const std::string path = scratchPath("cut.gif");
    const Bytes bytes(cut.begin(), cut.begin() + static_cast<std::ptrdiff_t>(cut.size() * 3 / 10));
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    EXPECT_EQ(errorOf([&] { call(u"ReadGifFile", {Variant(platform::com::fromUtf8(path))}); }), 9);
    const std::size_t before = form_->steps.size();
    h->advance(1000);
    EXPECT_GT(form_->steps.size(), before + 5);
    EXPECT_TRUE(get(u"Enabled").toBool());
    EXPECT_TRUE(h->boxes().empty());
}

TEST_F(Playback, WithoutAGifEnabledStaysOffAndTheChangeIsStillReported) {
    host();
    const auto& changes = watchChanges();
    put(u"Enabled", Variant(true));
    EXPECT_FALSE(get(u"Enabled").toBool());
    EXPECT_EQ(changes, (std::vector<platform::com::DISPID>{DISPID_Enabled}));
}

TEST_F(Playback, AOneFrameGifKeepsItsStillPictureAndReportsNothing) {
    loaded(animation({10}));
    const auto& changes = watchChanges();
    put(u"Enabled", Variant(true));
    EXPECT_FALSE(get(u"Enabled").toBool());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(surfacePixel(5, 5), colourOf(1));
    h->advance(1000);
    EXPECT_TRUE(form_->steps.empty());
}

TEST_F(Playback, StretchedFramesFillTheInnerAreaAndSoDoesTheFrozenOne) {
    // 56 x 36 pixels inside a border of 2: twice the GIF's 28 x 18.
    host(HostOptions::sized(60 * 15, 40 * 15));
    testsupport::GifBuilder b;
    b.screen(28, 18).globalTable(palette());
    // Each frame: the left half in colour 1 and the right half in colour 2.
    std::vector<std::uint8_t> px(28 * 18);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 28; ++x) px[static_cast<std::size_t>(y * 28 + x)] = x < 14 ? 1 : 2;
    testsupport::ImageBlock halves = testsupport::ImageBlock::filled(28, 18, 1, 3);
    halves.pixels = px;
    b.graphicControl(10).image(halves).graphicControl(10).image(halves);
    load(b.trailer().bytes());
    put(u"Stretch", Variant(true));
    start();
    h->advance(30);
    EXPECT_EQ(surfacePixel(27, 5), colourOf(1));
    EXPECT_EQ(surfacePixel(28, 5), colourOf(2));
    EXPECT_EQ(surfacePixel(55, 35), colourOf(2));
    stop();
    h->expose(*form_);
    EXPECT_EQ(surfacePixel(27, 30), colourOf(1));
    EXPECT_EQ(surfacePixel(55, 35), colourOf(2));
    // The exports stay 1:1.
    auto p = frame(1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pixelWidth(), 28);
    EXPECT_EQ(pixelOf(p, 13, 0), colourOf(1));
    EXPECT_EQ(pixelOf(p, 14, 0), colourOf(2));
}

TEST_F(Playback, DestroyingTheControlWhileItPlaysReleasesTheSurface) {
    // What a host with a stopped control leaves behind once it is gone ...
    loaded(animation({10, 10}));
    platform::forms::Unload(*form_);
    const std::size_t stopped = gdiObjects();
    // ... and with one that was playing.
    loaded(animation({10, 10}));
    start();
    h->advance(100);
    platform::forms::Unload(*form_);
    EXPECT_EQ(gdiObjects(), stopped);
}

}  // namespace
}  // namespace mottlet::scenario
