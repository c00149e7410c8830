// The timed fall: the ball's law, the stopwatch, the marks and segments, pause and resume, and
// the hand-over to the analysis at n = 43.
#include "tests/velmora/LessonFixture.h"

namespace velmora::testing {
namespace {

using FallTest = CoursewareTest;

// The expected top of the ball after n ticks: 750 at rest plus 3.36 times n squared, so tick 10
// gives 750 + 336 = 1086. The sum is made in double and rounded to float once, which lets the
// tests compare for equality.
float ballTop(int n) { return static_cast<float>(750 + 3.36 * n * n); }

TEST_F(FallTest, TheBallFallsByItsLawAndTheStopwatchCountsTenthsUpToFourSeconds) {
    startLesson();
    EXPECT_EQ(label(u"Label1").Caption(), u"0s");
    press(u"AresButton4");
    EXPECT_EQ(caption(u"AresButton4"), u"暂  停");
    auto& ball = f->control<platform::forms::PictureBox>(u"PicBall");
    for (int n = 1; n <= 43; ++n) {
        tick(u"TimDow");
        ASSERT_EQ(f->FallTick, n);
        ASSERT_EQ(ball.Top(), ballTop(n)) << "n = " << n;
        ASSERT_EQ(ball.Left(), 885);
        // The stopwatch stops at 4.0s while the ball falls on for three more ticks, so ticks 41 to
        // 43 still show 4.0s.
        int shown = n < 40 ? n : 40;
        // Builds the text from whole seconds and tenths: 17 becomes 1.7s.
        std::u16string expected{static_cast<char16_t>(u'0' + shown / 10), u'.',
                                static_cast<char16_t>(u'0' + shown % 10), u's'};
        ASSERT_EQ(label(u"Label1").Caption(), expected) << "n = " << n;
    }
    EXPECT_EQ(ballTop(10), 1086.0f);
    // At the end the ball's lower edge has passed the panel's.
    EXPECT_GT(ball.Top() + ball.Height(), 7200);
}

TEST_F(FallTest, MarksAndSegmentsFollowTheBallAtZeroToFourSeconds) {
    startLesson();
    press(u"AresButton4");
    tick(u"TimDow");
    // Mark 0 is set by the first tick and not by the start of the fall, so it takes the ball's
    // place at n = 1.
    auto& shap0 = f->control<platform::forms::Image>(u"Shap", 0);
    EXPECT_TRUE(shap0.Visible());
    EXPECT_EQ(shap0.Top(), ballTop(1));  // 3.36 twips below the rest position
    EXPECT_EQ(shap0.Left(), 885);
    EXPECT_EQ(label(u"Lab", 0).Top(), ballTop(1));
    EXPECT_TRUE(label(u"Lab", 0).Visible());
    EXPECT_EQ(line(u"Linx", 0).Y1(), ballTop(1) + 180);
    EXPECT_EQ(line(u"Linx", 0).Y2(), ballTop(1) + 180);
    // A segment starts 30 below the mark line above it; it stays hidden until the ball reaches its
    // lower end.
    EXPECT_EQ(line(u"Linh", 1).Y1(), ballTop(1) + 180 + 30);
    EXPECT_FALSE(line(u"Linh", 1).Visible());

    // The tick at which each mark appears; index 0 is only a filler, since the loop runs from 1.
    const int at[] = {0, 10, 20, 30, 40};
    for (int k = 1; k <= 4; ++k) {
        while (f->FallTick < at[k] - 1) tick(u"TimDow");
        // The fall now stands one tick short of the mark, which pins the segment's appearance to
        // exactly the next tick.
        EXPECT_FALSE(line(u"Linh", k).Visible()) << k;
        tick(u"TimDow");
        float top = ballTop(at[k]);
        EXPECT_EQ(f->control<platform::forms::Image>(u"Shap", k).Top(), top) << k;
        EXPECT_EQ(label(u"Lab", k).Top(), top) << k;
        EXPECT_EQ(line(u"Linx", k).Y1(), top + 180) << k;
        // A segment ends 15 above its mark line and the next starts 30 below it, so the line
        // stands clear in a gap of 45.
        EXPECT_EQ(line(u"Linh", k).Y2(), top + 180 - 15) << k;
        EXPECT_TRUE(line(u"Linh", k).Visible()) << k;
        if (k < 4) {
            EXPECT_EQ(line(u"Linh", k + 1).Y1(), top + 180 + 30) << k;
        }
        auto& s = label(u"LabS", k);
        // The label is centred on its segment, with the height of label 1 used for all four.
        EXPECT_EQ(s.Top(), (line(u"Linh", k).Y2() + line(u"Linh", k).Y1()) / 2 -
                               label(u"LabS", 1).Height() / 2)
            << k;
        EXPECT_TRUE(s.Visible()) << k;
        // The segments and marks keep their design X until the first Reset.
        EXPECT_EQ(line(u"Linh", k).X1(), 1500) << k;
        EXPECT_EQ(s.Left(), 1605) << k;
        EXPECT_EQ(line(u"Linx", k).X1(), 1365) << k;
        EXPECT_EQ(label(u"Lab", k).Left(), 1890) << k;
    }
    EXPECT_EQ(line(u"Linh", 1).Y1(), 963.36f);
    // Tick 40 puts the ball at 750 + 5376 = 6126; adding 180 and taking off 15 gives the lower
    // end.
    EXPECT_EQ(line(u"Linh", 4).Y2(), 6291.0f);
}

TEST_F(FallTest, PauseKeepsTheTickCountAndStartGoesOnWithNoJump) {
    startLesson();
    press(u"AresButton4");
    ticks(u"TimDow", 17);
    press(u"AresButton4");
    EXPECT_EQ(caption(u"AresButton4"), u"开  始");
    EXPECT_FALSE(timer(u"TimDow").Enabled());
    // Two seconds of clock time would move the count if the pause had left the timer running.
    h->advance(2000);
    EXPECT_EQ(f->FallTick, 17);
    EXPECT_EQ(label(u"Label1").Caption(), u"1.7s");
    press(u"AresButton4");
    EXPECT_EQ(caption(u"AresButton4"), u"暂  停");
    tick(u"TimDow");
    EXPECT_EQ(f->FallTick, 18);
    // The position follows from the tick count alone, so the time spent paused leaves no trace:
    // tick 18 gives 1838.64.
    EXPECT_EQ(f->control<platform::forms::PictureBox>(u"PicBall").Top(), ballTop(18));
}

TEST_F(FallTest, TheFortyThirdTickHandsOverToTheBlinkingAnalysis) {
    startLesson();
    press(u"AresButton4");
    // Stops one tick early to show that the hand-over belongs to tick 43 and not to the
    // stopwatch's end at 40.
    ticks(u"TimDow", 42);
    EXPECT_FALSE(timer(u"TimMov").Enabled());
    tick(u"TimDow");
    EXPECT_FALSE(timer(u"TimDow").Enabled());
    EXPECT_FALSE(button(u"AresButton4").Enabled());
    EXPECT_EQ(caption(u"AresButton4"), u"暂  停");
    EXPECT_TRUE(button(u"AresButton5").Enabled());
    EXPECT_EQ(f->ActiveControl(), &button(u"AresButton5"));
    EXPECT_TRUE(timer(u"TimMov").Enabled());
    EXPECT_EQ(timer(u"TimMov").Interval(), 200);
    EXPECT_EQ(f->MovPhase, 0);
    // Start/Pause stays disabled: a press does nothing.
    press(u"AresButton4");
    // Had the press restarted the fall, a second of clock time would have raised the count past
    // 43.
    h->advance(1000);
    EXPECT_EQ(f->FallTick, 43);
}

}  // namespace
}  // namespace velmora::testing
