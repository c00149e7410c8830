// The segment analysis: the blink, the slide under the top axis, the rise and the alignment in
// the ratio 1:3:5:7, with the figures that single-precision positions give.
#include <cmath>

#include "tests/velmora/LessonFixture.h"

namespace velmora::testing {
namespace {

class AnalysisTest : public CoursewareTest {
protected:
    // Starts the fall and runs all of its 43 ticks, the last of which starts TimMov and the blink
    // and enables Analyse.
    void fallToTheEnd() {
        press(u"AresButton4");
        ticks(u"TimDow", 43);
    }
    // Runs the slide after Analyse; the number of ticks it took.
    int slide() {
        int n = 0;
        // The limit of 100 ends the loop even if the phase never changes, so a fault shows as a
        // wrong count and not as a hang.
        while (f->MovPhase == 1 && n < 100) {
            tick(u"TimMov");
            ++n;
        }
        return n;
    }
    // The X that segment 1 has to reach for the slide to end: 1100 plus 40 steps of 56.325.
    static constexpr float T = 3353.0f;
};

TEST_F(AnalysisTest, TheBlinkDarkensOneSegmentATickInCyclesOfNine) {
    startLesson();
    fallToTheEnd();
    // m = BlinkStep mod 9: 2, 4, 6, 8 darken segments 1 to 4; the others darken none.
    for (int step = 1; step <= 18; ++step) {
        tick(u"TimMov");
        ASSERT_EQ(f->BlinkStep, step);
        int m = step % 9;
        int dark = (m == 2 || m == 4 || m == 6 || m == 8) ? m / 2 : 0;
        for (int k = 1; k <= 4; ++k) {
            ASSERT_EQ(line(u"Linh", k).Visible(), k != dark) << "step " << step << " k " << k;
            ASSERT_EQ(label(u"LabS", k).Visible(), k != dark) << "step " << step << " k " << k;
        }
    }
    // Nothing moves while it blinks.
    EXPECT_EQ(line(u"Linh", 1).X1(), 1500);
}

TEST_F(AnalysisTest, BlinkStepGoesOnAcrossReset) {
    startLesson();
    fallToTheEnd();
    ticks(u"TimMov", 5);
    press(u"AresButton6");
    // Reset keeps the count, so the second blink starts in mid-cycle, at step 6 and not at 1.
    EXPECT_EQ(f->BlinkStep, 5);
    fallToTheEnd();
    tick(u"TimMov");
    EXPECT_EQ(f->BlinkStep, 6);
    EXPECT_FALSE(line(u"Linh", 3).Visible());  // 6 mod 9 darkens segment 3
}

TEST_F(AnalysisTest, AnalyseShowsTheChartAndTheFirstSlideTakesThirtyThreeTicks) {
    startLesson();
    fallToTheEnd();
    // Leaves a segment hidden on purpose: Analyse has to show it again, and without this the
    // visibility checks below would pass by themselves.
    ticks(u"TimMov", 2);  // segment 1 dark
    press(u"AresButton5");
    EXPECT_EQ(f->MovPhase, 1);
    EXPECT_EQ(timer(u"TimMov").Interval(), 50);
    EXPECT_FALSE(button(u"AresButton5").Enabled());
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(line(u"Linh", k).Visible());
        EXPECT_TRUE(label(u"LabS", k).Visible());
    }
    EXPECT_TRUE(line(u"Line1").Visible());
    EXPECT_TRUE(line(u"Line2").Visible());

    float before = line(u"Linh", 1).X1();
    tick(u"TimMov");
    // The steps: a fortieth of the way from X 1200 to each fifth of the top axis.
    const float step[] = {0, 56.325f, 66.525f, 76.725f, 86.925f};
    // Near X 1556 neighbouring floats lie about 0.00012 apart, so the difference cannot match the
    // step exactly.
    EXPECT_NEAR(line(u"Linh", 1).X1() - before, step[1], 1e-4);
    // Adds the tick already spent above. From 1500, 32 steps of 56.325 reach 3302.4, short of
    // 3353, and the 33rd reaches 3358.725, which is the overshoot of 5.72 checked below.
    EXPECT_EQ(slide() + 1, 33);
    EXPECT_EQ(f->MovPhase, 2);
    EXPECT_EQ(f->RiseCount, 3);
    EXPECT_NEAR(line(u"Linh", 1).X1() - T, 5.72, 0.01);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(line(u"Linh", k).X2(), line(u"Linh", k).X1()) << k;
        EXPECT_EQ(label(u"LabS", k).Left(), line(u"Linh", k).X1() + 100) << k;
        EXPECT_NEAR(line(u"Linh", k).X1(), 1500 + 33 * step[k], 0.01) << k;
    }
}

// Reset moves the segments to X 1100. On paper 40 steps then land exactly on 3353, but the rounded
// sums stop just below it, so one more tick is needed.
TEST_F(AnalysisTest, AfterResetTheSlideFromElevenHundredTakesFortyOneTicks) {
    startLesson();
    press(u"AresButton6");
    fallToTheEnd();
    press(u"AresButton5");
    ticks(u"TimMov", 40);
    ASSERT_EQ(f->MovPhase, 1);
    // Forty single-precision sums fall just short of the mark.
    EXPECT_NEAR(T - line(u"Linh", 1).X1(), 0.002, 0.0005);
    tick(u"TimMov");
    EXPECT_EQ(f->MovPhase, 2);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(label(u"LabS", k).Left(), line(u"Linh", k).X1() + 100) << k;
}

TEST_F(AnalysisTest, SegmentsRiseInTheOrderTwoThreeFourAndHangInTheRatioOneThreeFiveSeven) {
    startLesson();
    fallToTheEnd();
    press(u"AresButton5");
    slide();
    const float labTop1 = label(u"LabS", 1).Top();
    // The leading 0 lets the array be indexed by segment number, from 1.
    const float y1Before[] = {0, line(u"Linh", 1).Y1(), line(u"Linh", 2).Y1(),
                              line(u"Linh", 3).Y1(), line(u"Linh", 4).Y1()};
    std::vector<int> arrivals;
    int t = 0;
    while (timer(u"TimMov").Enabled() && t < 100) {
        int before = f->RiseCount;
        tick(u"TimMov");
        ++t;
        // An arrival shows as a drop in RiseCount, except for the last, which leaves it at 1 and
        // stops the timer instead.
        if (f->RiseCount < before || !timer(u"TimMov").Enabled()) arrivals.push_back(t);
        if (t == 1) {
            // All three segments climb together by 100 a tick; they differ only in how far they
            // have to go.
            for (int k = 2; k <= 4; ++k) EXPECT_EQ(line(u"Linh", k).Y1(), y1Before[k] - 100) << k;
        }
    }
    // Their tops start 332.64, 1340.64 and 3020.64 below the common top, which makes 3, 13 and 30
    // whole steps of 100. The remainder, less than one step, is closed on the tick of arrival.
    EXPECT_EQ(arrivals, (std::vector<int>{3, 13, 30}));
    EXPECT_EQ(f->RiseCount, 1);
    EXPECT_FALSE(timer(u"TimMov").Enabled());
    EXPECT_TRUE(timer(u"TimEnd").Enabled());
    EXPECT_EQ(timer(u"TimEnd").Interval(), 200);
    EXPECT_EQ(f->EndStep, 2);

    // Segment 1 never rises; its top is the common top.
    EXPECT_EQ(line(u"Linh", 1).Y1(), y1Before[1]);
    EXPECT_EQ(label(u"LabS", 1).Top(), labTop1);
    // The common top is the first tick's ball position, 750 + 3.36, plus 180 to the mark line and
    // 30 below it.
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(line(u"Linh", k).Y1(), 963.36, 0.001) << k;
    const double L = line(u"Linh", 4).Y2() - line(u"Linh", 4).Y1();
    // The lower end of segment 4 climbed 30 times 100, from 6291 to 3291, and 3291 - 963.36 gives
    // this length. The other three are then measured from it, as 1/7, 3/7 and 5/7.
    EXPECT_NEAR(L, 2327.64, 0.001);
    for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(line(u"Linh", k).Y2() - line(u"Linh", k).Y1(), L * (2 * k - 1) / 7, 0.001) << k;
    // The level lines at the lower ends, 2L/7 apart.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(line(u"Line3", k).Visible()) << k;
        EXPECT_EQ(line(u"Line3", k).Y1(), line(u"Linh", k).Y2()) << k;
        EXPECT_EQ(line(u"Line3", k).Y2(), line(u"Linh", k).Y2()) << k;
    }
    for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(line(u"Line3", k + 1).Y2() - line(u"Line3", k).Y2(), 665.04, 0.001) << k;
    // The marker spans the first gap and shows at its previous X; its label waits hidden.
    auto& marker = line(u"Line4");
    EXPECT_TRUE(marker.Visible());
    EXPECT_EQ(marker.X1(), 3405);
    EXPECT_EQ(marker.Y1(), line(u"Linh", 1).Y2() + 30);
    EXPECT_EQ(marker.Y2(), line(u"Linh", 2).Y2() - 15);
    // The gap of 665.04 less the 30 left free above the marker and the 15 below it.
    EXPECT_NEAR(marker.Y2() - marker.Y1(), 620.04, 0.001);
    EXPECT_EQ(label(u"Label4").Top(), marker.Y2() - 400);
    EXPECT_FALSE(label(u"Label4").Visible());
}

TEST_F(AnalysisTest, AnalyseBeforeTheFallShowsTheChartWhereItStandsAndTheBlinkThenRunsFast) {
    startLesson();
    press(u"AresButton5");
    EXPECT_EQ(f->MovPhase, 1);
    EXPECT_EQ(timer(u"TimMov").Interval(), 50);
    // Analyse sets the phase and the interval but does not start the timer, so the slide waits
    // even though MovPhase is already 1.
    EXPECT_FALSE(timer(u"TimMov").Enabled());
    EXPECT_FALSE(button(u"AresButton5").Enabled());
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(line(u"Linh", k).Visible()) << k;
        EXPECT_TRUE(label(u"LabS", k).Visible()) << k;
    }
    EXPECT_EQ(line(u"Linh", 2).Y1(), 2310);  // the design place
    h->advance(1000);
    EXPECT_EQ(line(u"Linh", 1).X1(), 1500);  // nothing moves
    fallToTheEnd();
    // The end of the fall puts the phase back to 0, so the blink runs and Analyse can be pressed
    // again. The interval keeps the 50 from the early press, where a plain run has 200.
    EXPECT_EQ(f->MovPhase, 0);
    EXPECT_TRUE(button(u"AresButton5").Enabled());
    EXPECT_EQ(timer(u"TimMov").Interval(), 50);
    // Advances the clock instead of forcing a tick, which shows that the timer really runs at 50
    // ms.
    h->advance(50);
    EXPECT_EQ(f->BlinkStep, 1);
    press(u"AresButton5");
    EXPECT_EQ(f->MovPhase, 1);
    tick(u"TimMov");
    EXPECT_GT(line(u"Linh", 1).X1(), 1500);
}

TEST_F(AnalysisTest, AnalyseDuringTheFirstFallLetsTheFallGoOn) {
    startLesson();
    press(u"AresButton4");
    ticks(u"TimDow", 15);
    press(u"AresButton5");
    EXPECT_EQ(f->MovPhase, 1);
    EXPECT_TRUE(line(u"Linh", 2).Visible());
    EXPECT_TRUE(timer(u"TimDow").Enabled());
    // 15 and 28 make the full 43 ticks, so the press in between cost the fall none.
    ticks(u"TimDow", 28);
    EXPECT_EQ(f->FallTick, 43);
    EXPECT_EQ(f->MovPhase, 0);
    EXPECT_EQ(timer(u"TimMov").Interval(), 50);
    EXPECT_EQ(line(u"Linh", 4).Y2(), 6291.0f);
}

}  // namespace
}  // namespace velmora::testing
