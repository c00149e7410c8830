// Reset from every state of the demonstration: what it restores and what it leaves as it was.
#include "courseware/demo/OutsideControls.h"
#include "platform/forms/App.h"
#include "tests/velmora/LessonFixture.h"
#include "tests/velmora/StandIn.h"

namespace velmora::testing {
namespace {

// The order matters: reach() compares with <= Paused, and phaseName() uses the value as an index
// into its names.
enum class Phase { Start, Falling, Paused, Blinking, Sliding, Rising, Marker, Conclusion, Clip };

// What Reset must not touch, gathered before and after the press and compared as a whole.
struct Kept {
    std::u16string stopwatch;
    std::int32_t blinkStep = 0;
    std::vector<float> values;
};

class ResetTest : public CoursewareTest, public ::testing::WithParamInterface<Phase> {
protected:
    ResetTest() : CoursewareTest({kFlashPlayer, kMediaPlayer}) {}
    // Follows one run of the demonstration and returns at the state asked for, so a later state
    // has passed through the earlier ones, apart from Paused and Clip, which are side branches.
    void reach(Phase phase) {
        startLesson();
        if (phase == Phase::Start) return;
        if (phase == Phase::Clip) {
            press(u"AresButton3");
            return;
        }
        press(u"AresButton4");
        // 43 ticks complete the fall; 25 leave the ball on its way.
        ticks(u"TimDow", phase == Phase::Falling || phase == Phase::Paused ? 25 : 43);
        if (phase == Phase::Paused) press(u"AresButton4");
        // Start has already returned, so this catches Falling and Paused.
        if (phase <= Phase::Paused) return;
        ticks(u"TimMov", 4);
        if (phase == Phase::Blinking) return;
        press(u"AresButton5");
        ticks(u"TimMov", 10);
        if (phase == Phase::Sliding) return;
        while (f->MovPhase == 1) tick(u"TimMov");
        ticks(u"TimMov", 15);
        if (phase == Phase::Rising) return;
        while (timer(u"TimMov").Enabled()) tick(u"TimMov");
        // EndStep starts at 2, so 50 ticks reach step 52, inside the marker's second move. For the
        // conclusion, 94 ticks reach step 96 and the 95th shows the conclusion, stops TimEnd and
        // puts EndStep back to 2.
        ticks(u"TimEnd", phase == Phase::Marker ? 50 : 95);
    }
    // Collects 4 x 5 + 5 x 2 + 2 = 32 positions in a fixed order, so two results compare element
    // by element. They are vertical positions only, because Reset does move the segments, their
    // labels and the marker sideways.
    Kept kept() {
        Kept k{label(u"Label1").Caption(), f->BlinkStep, {}};
        for (int i = 1; i <= 4; ++i)
            for (float v : {line(u"Linh", i).Y1(), line(u"Linh", i).Y2(), line(u"Line3", i).Y1(),
                            line(u"Line3", i).Y2(), label(u"LabS", i).Top()})
                k.values.push_back(v);
        for (int i = 0; i <= 4; ++i) {
            k.values.push_back(label(u"Lab", i).Top());
            k.values.push_back(f->control<platform::forms::Image>(u"Shap", i).Top());
        }
        k.values.push_back(line(u"Line4").Y1());
        k.values.push_back(line(u"Line4").Y2());
        return k;
    }
};

TEST_P(ResetTest, RestoresTheStartStateAndLeavesTheRest) {
    reach(GetParam());
    Kept before = kept();
    // Drops what reach() caused, such as the clip's puts, so that the first two entries below come
    // from Reset.
    handedOver().clear();
    press(u"AresButton6");

    // The players stopped, their panels and the texts hidden.
    const auto path = platform::forms::App().Path;
    // An assertion that ends the test, because the next lines index the first two entries. Further
    // puts are allowed and not looked at.
    ASSERT_GE(handedOver().size(), 2u);
    EXPECT_EQ(handedOver()[0].member, DISPID_FlashMovie);
    EXPECT_EQ(handedOver()[0].value.toString(), path);
    EXPECT_EQ(handedOver()[1].member, DISPID_PlayerFileName);
    EXPECT_EQ(handedOver()[1].value.toString(), path);
    for (auto name : {u"Picture3", u"Picture4"})
        EXPECT_FALSE(f->control<platform::forms::PictureBox>(name).Visible());
    for (auto name : {u"Label6", u"Label3", u"Label7"}) EXPECT_FALSE(label(name).Visible());

    // The timers.
    EXPECT_FALSE(timer(u"TimDow").Enabled());
    EXPECT_FALSE(timer(u"TimMov").Enabled());
    EXPECT_FALSE(timer(u"TimEnd").Enabled());
    EXPECT_EQ(timer(u"TimDow").Interval(), 50);
    EXPECT_EQ(timer(u"TimMov").Interval(), 200);
    EXPECT_EQ(timer(u"TimEnd").Interval(), 200);
    // The time-of-day clock isn't part of the demonstration and has to keep running through a
    // reset.
    EXPECT_TRUE(timer(u"timecolk").Enabled());

    // The fall, its marks, the segments at X 1100 with their labels at 1200.
    EXPECT_EQ(f->control<platform::forms::PictureBox>(u"PicBall").Top(), 750);
    EXPECT_EQ(f->FallTick, 0);
    for (int k = 0; k <= 4; ++k) {
        EXPECT_FALSE(f->control<platform::forms::Image>(u"Shap", k).Visible()) << k;
        EXPECT_FALSE(label(u"Lab", k).Visible()) << k;
        EXPECT_FALSE(line(u"Linx", k).Visible()) << k;
    }
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(line(u"Linh", k).Visible()) << k;
        EXPECT_EQ(line(u"Linh", k).X1(), 1100) << k;
        EXPECT_EQ(line(u"Linh", k).X2(), 1100) << k;
        EXPECT_FALSE(label(u"LabS", k).Visible()) << k;
        EXPECT_EQ(label(u"LabS", k).Left(), 1200) << k;
        EXPECT_FALSE(line(u"Line3", k).Visible()) << k;
    }

    // The buttons: Analyse disabled until the next fall ends; Start ready, with the focus.
    EXPECT_EQ(caption(u"AresButton5"), u"分  析");
    EXPECT_FALSE(button(u"AresButton5").Enabled());
    EXPECT_EQ(caption(u"AresButton4"), u"开  始");
    EXPECT_TRUE(button(u"AresButton4").Enabled());
    EXPECT_EQ(f->ActiveControl(), &button(u"AresButton4"));

    // The chart and the conclusion.
    for (auto name : {u"Line1", u"Line2", u"Line4"}) EXPECT_FALSE(line(name).Visible());
    EXPECT_EQ(line(u"Line4").X1(), 3000);
    EXPECT_EQ(line(u"Line4").X2(), 3000);
    EXPECT_FALSE(label(u"Label4").Visible());
    EXPECT_EQ(label(u"Label4").Caption(), u"ΔS");
    EXPECT_FALSE(label(u"Label2").Visible());
    EXPECT_FALSE(label(u"Label5").Visible());
    EXPECT_EQ(f->EndStep, 2);
    EXPECT_EQ(f->MovPhase, 0);
    EXPECT_EQ(f->RiseCount, 1);

    // Left as they were: the stopwatch, the blink count, every Y and top set by the fall.
    Kept after = kept();
    // Exact comparison is right even for the floats: the values must be untouched, not recomputed.
    EXPECT_EQ(after.stopwatch, before.stopwatch);
    EXPECT_EQ(after.blinkStep, before.blinkStep);
    EXPECT_EQ(after.values, before.values);

    // Nothing runs on.
    h->advance(3000);
    EXPECT_EQ(f->FallTick, 0);
    EXPECT_EQ(f->BlinkStep, before.blinkStep);
    EXPECT_EQ(f->EndStep, 2);
}

// Googletest needs these names to be unique and free of spaces and punctuation. A new Phase needs
// its name at the same position here and its own entry in the list of values below, or it isn't
// run.
std::string phaseName(const ::testing::TestParamInfo<Phase>& info) {
    static const char* const names[] = {"Start",   "Falling", "Paused", "Blinking", "Sliding",
                                        "Rising",  "Marker",  "Conclusion", "Clip"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(FromEveryState, ResetTest,
                         ::testing::Values(Phase::Start, Phase::Falling, Phase::Paused,
                                           Phase::Blinking, Phase::Sliding, Phase::Rising,
                                           Phase::Marker, Phase::Conclusion, Phase::Clip),
                         phaseName);

using ResetThenFallTest = CoursewareTest;

TEST_F(ResetThenFallTest, TheNextFallStartsFromTheTopAndTheSegmentsStandAtElevenHundred) {
    startLesson();
    press(u"AresButton4");
    ticks(u"TimDow", 43);
    press(u"AresButton6");
    // Reset leaves the last fall's time standing; the first tick of the next fall replaces it with
    // 0.1s.
    EXPECT_EQ(label(u"Label1").Caption(), u"4.0s");
    press(u"AresButton4");
    tick(u"TimDow");
    EXPECT_EQ(f->FallTick, 1);
    EXPECT_EQ(label(u"Label1").Caption(), u"0.1s");
    // With the tick above this makes 10, by which the first segment is shown; the 33 ticks further
    // down bring the total to 43, where the fall ends and Analyse is enabled.
    ticks(u"TimDow", 9);
    EXPECT_EQ(line(u"Linh", 1).X1(), 1100);
    EXPECT_EQ(label(u"LabS", 1).Left(), 1200);
    EXPECT_TRUE(line(u"Linh", 1).Visible());
    EXPECT_FALSE(button(u"AresButton5").Enabled());
    ticks(u"TimDow", 33);
    EXPECT_TRUE(button(u"AresButton5").Enabled());
}

}  // namespace
}  // namespace velmora::testing
