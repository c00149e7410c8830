// The timer rules on the virtual clock.
#include "platform/forms/MsgBox.h"
#include "platform/forms/TestForm.h"
#include "platform/forms/Timer.h"

namespace platform::forms {
namespace {

using testing::HeadlessTest;

// Both timers load disabled, so a test decides when each countdown begins. A runs at 100 ms and B
// at 30 ms unless the test sets another interval.
const FormSource kTimers = testing::textSource("Timers.frm", R"(
begin Form Timers
  begin Timer A
    Enabled = False
    Interval = 100
  end
  begin Timer B
    Enabled = False
    Interval = 30
  end
end
)");

struct Timers : Form {
    Timers() : Form(kTimers) {
        FORMS_HANDLE(A, Timer);
        FORMS_HANDLE(B, Timer);
    }
    void A_Timer() {
        // Logged before the hook runs, so the entry holds the time the tick began even when the
        // hook blocks on a box or moves the clock.
        ticks.push_back({'A', loop().clock().now()});
        if (onA) onA();
    }
    void B_Timer() {
        ticks.push_back({'B', loop().clock().now()});
        if (onB) onB();
    }
    static MessageLoop& loop() { return MessageLoop::instance(); }
    Timer& A() { return control<Timer>(u"A"); }
    Timer& B() { return control<Timer>(u"B"); }
    std::vector<std::pair<char, std::int64_t>> ticks;
    std::function<void()> onA, onB;
};

class TimerTest : public HeadlessTest {
protected:
    Timers& f() { return instance<Timers>(); }
    std::vector<std::int64_t> times(char which) {
        std::vector<std::int64_t> out;
        for (auto [c, t] : f().ticks)
            if (c == which) out.push_back(t);
        return out;
    }
};

TEST_F(TimerTest, TicksEveryIntervalFromTheMomentItIsEnabled) {
    Load(f());
    // This time passes with A disabled and must not count: enabled at 50, A first ticks at 50 +
    // 100 = 150. The run ends at 400, before a tick at 450.
    h->advance(50);
    f().A().Enabled(true);
    h->advance(350);
    EXPECT_EQ(times('A'), (std::vector<std::int64_t>{150, 250, 350}));
}

TEST_F(TimerTest, IntervalZeroHoldsAnEnabledTimer) {
    Load(f());
    f().A().Enabled(true);
    f().A().Interval(0);
    h->advance(1000);
    EXPECT_TRUE(f().ticks.empty());
    EXPECT_TRUE(f().A().Enabled());
    f().A().Interval(40);  // counts from the set
    // The clock stands at 1000 when the interval is set, so ticks fall at 1040 and 1080; the run
    // ends at 1100, short of 1120.
    h->advance(100);
    EXPECT_EQ(times('A'), (std::vector<std::int64_t>{1040, 1080}));
}

TEST_F(TimerTest, SettingIntervalOrEnabledRestartsTheCountdown) {
    struct Case {
        const char* what;
        std::function<void(Timer&)> set;
        std::vector<std::int64_t> expected;
    };
    // Each setter runs at 60 ms and the case ends at 300. A restart at 100 ms gives 160 and 260,
    // while an untouched countdown would have ticked at 100. With 70 ms the ticks come at 130, 200
    // and 270.
    std::vector<Case> cases = {
        {"Interval to the same value", [](Timer& t) { t.Interval(100); }, {160, 260}},
        {"Interval to another value", [](Timer& t) { t.Interval(70); }, {130, 200, 270}},
        {"Enabled True again", [](Timer& t) { t.Enabled(true); }, {160, 260}},
        {"Enabled False", [](Timer& t) { t.Enabled(false); }, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected times are absolute, so each case needs new forms and a clock that starts
        // again from zero.
        resetForms();
        h = &headless::install();
        Load(f());
        f().A().Enabled(true);
        h->advance(60);  // 40 ms before the first tick
        c.set(f().A());
        h->advance(240);
        EXPECT_EQ(times('A'), c.expected);
    }
}

TEST_F(TimerTest, IntervalOutsideItsRangeIsError380AndChangesNothing) {
    Load(f());
    // -1 and 65536 lie just outside the two ends of the range. After each refusal the designed 100
    // must still be there.
    for (long bad : {-1L, 65536L, 100000L}) {
        try {
            f().A().Interval(bad);
            ADD_FAILURE() << bad;
        } catch (const com::RuntimeError& e) {
            EXPECT_EQ(e.number(), 380);
        }
        EXPECT_EQ(f().A().Interval(), 100);
    }
    f().A().Interval(65535);
    EXPECT_EQ(f().A().Interval(), 65535);
}

TEST_F(TimerTest, TicksNeverPileUpAndTheNextComesOneIntervalAfterTheTickEnds) {
    // The first tick of A shows a box that stays open for 450 ms: A's own ticks do not queue
    // up meanwhile; the next tick comes 100 ms after the box closed.
    Load(f());
    int boxes = 0;
    f().onA = [&] {
        if (boxes++ == 0) MsgBox(u"wait");
    };
    // The box opens at 100 and is answered at 550, so the next ticks are due at 650 and 750. The
    // one after, at 850, lies past the end of the run.
    h->answerBoxes({{vbOK, 450}});
    f().A().Enabled(true);
    h->advance(800);
    EXPECT_EQ(times('A'), (std::vector<std::int64_t>{100, 650, 750}));
}

TEST_F(TimerTest, EveryTimerTicksWhileAModalBoxIsOpen) {
    Load(f());
    f().B().Enabled(true);
    f().onA = [&] {
        // A stops itself before the box opens, so the single A tick shows that B alone was running
        // while the box was up.
        f().A().Enabled(false);
        MsgBox(u"Property is read only!", vbCritical, u"Waring");
    };
    h->answerBoxes({{vbOK, 100}});
    f().A().Enabled(true);
    h->advance(200);
    ASSERT_EQ(h->boxes().size(), 1u);
    EXPECT_EQ(h->boxes()[0].title, u"Waring");
    // B at 30, 60, 90; then A opens the box at 100 and B goes on inside it.
    EXPECT_EQ(times('B'), (std::vector<std::int64_t>{30, 60, 90, 120, 150, 180}));
    EXPECT_EQ(times('A'), (std::vector<std::int64_t>{100}));
}

TEST_F(TimerTest, ATickThatStopsItsTimerIsTheLast) {
    Load(f());
    // The handler runs inside the tick, so this also checks that the timer is not armed again once
    // the handler returns.
    f().onA = [&] { f().A().Enabled(false); };
    f().A().Enabled(true);
    h->advance(1000);
    EXPECT_EQ(times('A'), (std::vector<std::int64_t>{100}));
}

TEST_F(TimerTest, ATickThatSetsIntervalZeroThenAnotherGoesOnFromTheEnd) {
    // The control's own timer works this way: 0 while the tick works, then the frame's delay.
    Load(f());
    f().onA = [&] {
        f().A().Interval(0);
        // Gives the loop a turn inside the tick without moving the clock; with the interval at 0,
        // A must not tick here. Setting 20 then counts from the same moment, so 100 is followed by
        // 120, 140 and 160.
        h->advance(0);
        f().A().Interval(20);
    };
    f().A().Enabled(true);
    h->advance(160);
    EXPECT_EQ(times('A'), (std::vector<std::int64_t>{100, 120, 140, 160}));
}

TEST_F(TimerTest, TimersDueTogetherTickInTheOrderTheyWereArmed) {
    Load(f());
    // Both are now due at 100. B is enabled first although the form declares A first, so the
    // expected order can come only from the arming.
    f().B().Interval(100);
    f().B().Enabled(true);
    f().A().Enabled(true);
    h->advance(100);
    ASSERT_EQ(f().ticks.size(), 2u);
    EXPECT_EQ(f().ticks[0].first, 'B');
    EXPECT_EQ(f().ticks[1].first, 'A');
}

TEST_F(TimerTest, UnloadingTheFormStopsItsTimers) {
    Load(f());
    f().A().Enabled(true);
    h->advance(150);
    // The form goes at 150, between the tick at 100 and the one due at 200, which must not come.
    Unload(f());
    h->advance(1000);
    EXPECT_EQ(times('A'), (std::vector<std::int64_t>{100}));
}

}  // namespace
}  // namespace platform::forms
