// The delta-S marker: its blinks, its two moves across the equal gaps, its label's slide and
// "ΔS=常数", and the conclusion with Analyse enabled again.
#include "tests/velmora/LessonFixture.h"

namespace velmora::testing {
namespace {

class MarkerTest : public CoursewareTest {
protected:
    // 43 ticks of TimDow complete the fall, which enables AresButton5; pressing it starts the
    // analysis. The loop ends when TimMov switches itself off, and from there TimEnd carries the
    // marker.
    void toTheMarker() {
        startLesson();
        press(u"AresButton4");
        ticks(u"TimDow", 43);
        press(u"AresButton5");
        while (timer(u"TimMov").Enabled()) tick(u"TimMov");
    }
    // Runs TimEnd until EndStep reaches e.
    void toStep(int e) {
        // EndStep starts at 2 and rises by one a tick, so toStep(3) is a single tick. A step
        // already reached costs no tick. If TimEnd stops early, the assertion leaves this helper,
        // not the test that called it.
        while (f->EndStep < e) {
            ASSERT_TRUE(timer(u"TimEnd").Enabled());
            tick(u"TimEnd");
        }
    }
    platform::forms::Line& marker() { return line(u"Line4"); }
    platform::forms::Label& tag() { return label(u"Label4"); }
};

// Steps 3 to 6 are the first blinks, 200 ms apart: dark at the odd step 3, shown at the even steps
// 4 and 6.
TEST_F(MarkerTest, ItIsPlacedAtSegmentOneAndBlinksEndingShown) {
    toTheMarker();
    toStep(3);
    EXPECT_EQ(marker().X1(), line(u"Linh", 1).X1());
    EXPECT_EQ(marker().X2(), line(u"Linh", 1).X1());
    EXPECT_FALSE(marker().Visible());
    EXPECT_FALSE(tag().Visible());
    // The label's right edge stands 100 twips left of the marker, so its Left depends on its
    // current width.
    EXPECT_NEAR(tag().Left(), marker().X1() - tag().Width() - 100, 0.001);
    EXPECT_EQ(timer(u"TimEnd").Interval(), 200);
    toStep(4);
    EXPECT_TRUE(marker().Visible());
    EXPECT_TRUE(tag().Visible());
    toStep(6);
    EXPECT_TRUE(marker().Visible());
    EXPECT_TRUE(tag().Visible());
}

// The steps run in blocks: 7 to 30 are the first move (24 steps), 31 to 36 its blinks, 37 to 60
// the second move (24 again) and 61 to 66 its blinks. Moves tick every 50 ms, blinks every 200.
TEST_F(MarkerTest, EachMoveOfTwentyFourStepsSpansTheNextGap) {
    toTheMarker();
    toStep(7);
    EXPECT_EQ(timer(u"TimEnd").Interval(), 50);
    for (int k = 1; k <= 2; ++k) {
        toStep(k == 1 ? 30 : 60);
        // Y grows downwards, so the marker's ends stand 30 twips below the upper Line3 and 15
        // above the lower one. For k = 2 these are Line3(3) and Line3(4).
        EXPECT_NEAR(marker().Y1(), line(u"Line3", k + 1).Y2() + 30, 0.002) << k;
        EXPECT_NEAR(marker().Y2(), line(u"Line3", k + 2).Y2() - 15, 0.002) << k;
        // Its column: 24 single-precision roundings near X 4000 leave up to 0.003 twips.
        EXPECT_NEAR(marker().X1(), line(u"Linh", k + 1).X1(), 0.003) << k;
        EXPECT_EQ(marker().X2(), marker().X1()) << k;
        EXPECT_EQ(tag().Top(), marker().Y2() - 400) << k;
        EXPECT_TRUE(marker().Visible()) << k;
        toStep(k == 1 ? 31 : 61);
        EXPECT_EQ(timer(u"TimEnd").Interval(), 200) << k;
        EXPECT_FALSE(marker().Visible()) << k;  // odd e: dark
        toStep(k == 1 ? 36 : 66);
        EXPECT_TRUE(marker().Visible()) << k;
    }
}

TEST_F(MarkerTest, TheLabelSlidesDownAndBecomesTheConstantThenTheConclusionShows) {
    toTheMarker();
    toStep(66);
    const float left = tag().Left();
    toStep(67);
    EXPECT_EQ(timer(u"TimEnd").Interval(), 30);
    toStep(90);
    // After the second move the label's top was 400 above the marker's Y2; now it is 1040 below.
    // That is 1440 twips over the 24 steps 67 to 90, or 60 a step on average.
    EXPECT_NEAR(tag().Top() - marker().Y2(), 1040, 0.001);
    EXPECT_EQ(tag().Caption(), u"ΔS");
    const float narrow = tag().Width();
    // In these six steps the label alone blinks, dark at odd steps, while the marker stays lit.
    for (int e = 91; e <= 96; ++e) {
        toStep(e);
        EXPECT_EQ(tag().Caption(), u"ΔS=常数") << e;
        EXPECT_EQ(tag().Visible(), e % 2 == 0) << e;
        EXPECT_TRUE(marker().Visible()) << e;
        EXPECT_EQ(timer(u"TimEnd").Interval(), 200) << e;
    }
    // It sizes itself to the longer caption and keeps its Left.
    EXPECT_EQ(tag().Left(), left);
    EXPECT_GT(tag().Width(), narrow);
    EXPECT_FALSE(label(u"Label2").Visible());
    EXPECT_FALSE(button(u"AresButton5").Enabled());
    // This tick ends the sequence and sets EndStep from 96 back to 2. toStep(97) could never be
    // met, so the tick is given directly.
    tick(u"TimEnd");
    EXPECT_FALSE(timer(u"TimEnd").Enabled());
    EXPECT_EQ(f->EndStep, 2);
    EXPECT_EQ(timer(u"TimEnd").Interval(), 200);
    EXPECT_TRUE(label(u"Label2").Visible());
    EXPECT_TRUE(label(u"Label5").Visible());
    EXPECT_TRUE(button(u"AresButton5").Enabled());
    EXPECT_EQ(f->ActiveControl(), &button(u"AresButton5"));
    EXPECT_EQ(label(u"Label2").Caption(), u"    Velmora是");
    EXPECT_EQ(label(u"Label5").Caption(), u"匀加速运动。");
}

TEST_F(MarkerTest, AnalyseAfterTheConclusionMovesNothingUntilReset) {
    toTheMarker();
    while (timer(u"TimEnd").Enabled()) tick(u"TimEnd");
    // Taken after the conclusion, so that the values read after the second press can be compared
    // exactly.
    const float x = line(u"Linh", 1).X1(), y = marker().Y1();
    press(u"AresButton5");
    EXPECT_EQ(f->MovPhase, 1);
    EXPECT_EQ(timer(u"TimMov").Interval(), 50);
    EXPECT_FALSE(button(u"AresButton5").Enabled());
    EXPECT_TRUE(line(u"Linh", 2).Visible());
    // 3000 ms would be 60 ticks at TimMov's interval of 50, ample for a movement to show.
    h->advance(3000);
    EXPECT_EQ(line(u"Linh", 1).X1(), x);
    EXPECT_EQ(marker().Y1(), y);
    EXPECT_TRUE(label(u"Label2").Visible());
}

TEST_F(MarkerTest, AResetInTheMiddleStartsTheNextMarkerAgainFromItsFirstStep) {
    toTheMarker();
    // Step 45 lies inside the second move, 37 to 60, so the reset finds the marker between two
    // columns.
    toStep(45);
    press(u"AresButton6");
    EXPECT_EQ(f->EndStep, 2);
    EXPECT_FALSE(timer(u"TimEnd").Enabled());
    EXPECT_EQ(tag().Caption(), u"ΔS");
    press(u"AresButton4");
    ticks(u"TimDow", 43);
    press(u"AresButton5");
    while (timer(u"TimMov").Enabled()) tick(u"TimMov");
    // The alignment shows the marker at Reset's X before the first step moves it.
    EXPECT_EQ(marker().X1(), 3000);
    // The first step puts the marker on segment one's column, which shows that nothing of the
    // interrupted run's position is carried over.
    tick(u"TimEnd");
    EXPECT_EQ(f->EndStep, 3);
    EXPECT_EQ(marker().X1(), line(u"Linh", 1).X1());
}

}  // namespace
}  // namespace velmora::testing
