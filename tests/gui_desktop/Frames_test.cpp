// Forms' frames under a window manager: full screen without a frame, a fixed dialog centred with
// only a close box, which unloads the form as its OK button does, also from a modal show.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/desktop/testing/GuiTest.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "platform/forms/Timer.h"

namespace platform::desktop {
namespace {

using testing::GuiTest;

// The size of 12000 by 9000 twips is 800 by 600 pixels, smaller than the test's screen, so a
// window that covers the screen got there through WindowState and not through its own size. The
// timer ticks every 50 ms, which lets a test see that events still run during a modal show.
const forms::FormSource kIntro{"Intro.frm",
                               R"(
begin Form Intro
  Caption = "Intro"
  BackColor = 0x00000000
  BorderStyle = 0
  WindowState = 2
  ShowInTaskbar = False
  StartUpPosition = 2
  Width = 12000
  Height = 9000
  begin Timer Timer1
    Interval = 50
  end
  begin CommandButton cmdAbout
    Caption = "About"
    Left = 300
    Top = 300
    Width = 1500
    Height = 450
  end
end
)",
                               {}};

// The client area of 3420 by 2010 twips comes to 228 by 134 pixels, which the dialog test checks.
const forms::FormSource kAbout{"About.frm",
                               R"(
begin Form About
  Caption = "About"
  BorderStyle = 3
  ClientWidth = 3420
  ClientHeight = 2010
  StartUpPosition = 2
  begin CommandButton Command1
    Caption = "&OK"
    Left = 1050
    Top = 1530
    Width = 1095
    Height = 315
  end
end
)",
                               {}};

struct About : forms::Form {
    About() : Form(kAbout) { FORMS_HANDLE(Command1, Click); }
    void Form_Load() override {
        // Centred on the screen by its own load, in twips.
        Left(static_cast<float>((forms::Screen().Width() - Width()) / 2.0));
        Top(static_cast<float>((forms::Screen().Height() - Height()) / 2.0));
    }
    // Counts the unload and leaves the argument as it came, so the unload goes on.
    void Form_Unload(short&) override { ++unloads; }
    void Command1_Click() { forms::Unload(*this); }
    // Static, because the count is read after releaseInstance has dropped the form. SetUp sets it
    // back to 0 for each test.
    static inline int unloads = 0;
};

struct Intro : forms::Form {
    Intro() : Form(kIntro) {
        FORMS_HANDLE(Timer1, Timer);
        FORMS_HANDLE(cmdAbout, Click);
    }
    forms::CommandButton& cmdAbout() { return control<forms::CommandButton>(u"cmdAbout"); }
    void Timer1_Timer() { ++ticks; }
    void cmdAbout_Click() {
        ++aboutClicks;
        // Does not return until About is unloaded, while events go on being handled inside the
        // call. The flag is set last, so a test that sees returned also knows that the instance
        // has been released.
        forms::instance<About>().Show(forms::vbModal);
        forms::releaseInstance<About>();
        returned = true;
    }
    int ticks = 0;
    int aboutClicks = 0;
    bool returned = false;
};

// _NET_FRAME_EXTENTS: left, right, top, bottom.
struct Extents {
    int left = 0, right = 0, top = 0, bottom = 0;
};
// Gives four zeros when the property has no value yet, which is why callers first wait for top >
// 0. A text ending in " = 1, 1, 20, 4" gives left 1, right 1, top 20 and bottom 4.
Extents frameExtents(unsigned long xid) {
    Extents e;
    std::string p = testing::windowProperty(xid, "_NET_FRAME_EXTENTS");
    auto eq = p.find(" = ");
    if (eq != std::string::npos)
        std::sscanf(p.c_str() + eq + 3, "%d, %d, %d, %d", &e.left, &e.right, &e.top, &e.bottom);
    return e;
}

bool has(const std::string& text, const char* what) {
    return text.find(what) != std::string::npos;
}

class FramesTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        About::unloads = 0;
    }
    // The close button of the window manager's title bar: at its right end.
    void clickCloseBox(const forms::Form& f) {
        // Until the window manager has added its frame the extents are zero and the click would
        // miss the title bar. A failed ASSERT leaves only this helper, so the caller's own wait
        // then reports that the form stayed open.
        DesktopWindow& w = testing::windowOf(f);
        ASSERT_TRUE(testing::waitUntil([&] { return frameExtents(w.xid()).top > 0; }));
        Extents e = frameExtents(w.xid());
        forms::PixelRect r = w.screenRect();
        // screenRect is the area inside the frame. With x 400, y 300, width 228, a right border of
        // 1 and a title bar of 20, the click goes to 400 + 228 + 1 - 10 - 2 = 617 across and 300 -
        // 10 = 290 down, half way up the title bar.
        int x = r.x + r.width + e.right - e.top / 2 - 2;
        int y = r.y - e.top / 2;
        testing::xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
    }
};

TEST_F(FramesTest, ABorderlessMaximizedFormIsFullScreenWithoutAFrame) {
    auto& f = forms::instance<Intro>();
    f.Show();
    ASSERT_TRUE(testing::waitForWindow(f));
    DesktopWindow& w = testing::windowOf(f);
    // The window manager sets the state in its own time after the window appears, so the test
    // waits for it rather than reading it once.
    ASSERT_TRUE(testing::waitUntil(
        [&] { return has(testing::windowProperty(w.xid(), "_NET_WM_STATE"), "FULLSCREEN"); }));
    std::string state = testing::windowProperty(w.xid(), "_NET_WM_STATE");
    EXPECT_TRUE(has(state, "_NET_WM_STATE_SKIP_TASKBAR")) << state;
    EXPECT_TRUE(testing::waitUntil([&] { return w.screenRect() == desktop->screenBounds(); }));
    Extents e = frameExtents(w.xid());
    EXPECT_EQ(e.left + e.right + e.top + e.bottom, 0);
}

TEST_F(FramesTest, AFixedDialogIsCentredWithOnlyACloseBoxWhichUnloadsIt) {
    auto& f = forms::instance<About>();
    f.Show();
    ASSERT_TRUE(testing::waitForWindow(f));
    DesktopWindow& w = testing::windowOf(f);
    ASSERT_TRUE(testing::waitUntil([&] { return frameExtents(w.xid()).top > 0; }));
    forms::PixelRect r = w.screenRect();
    EXPECT_EQ(r.width, 3420 / 15);
    EXPECT_EQ(r.height, 2010 / 15);
    // Centred, within what the window manager's frame differs from the run time's.
    EXPECT_NEAR(r.x + r.width / 2, 512, 6);
    // The title bar sits above the client area and pushes it down from the middle of the framed
    // window, so the height gets a wider margin than the width.
    EXPECT_NEAR(r.y + r.height / 2, 384, 16);
    auto hints = testing::motifHints(w.xid());
    using H = testing::MotifHints;
    // These hints are what the form asks of the window manager; the allowed actions below are what
    // it grants.
    EXPECT_EQ(hints.functions & (H::kResize | H::kMinimize | H::kMaximize), 0u);
    EXPECT_NE(hints.functions & H::kClose, 0u);
    EXPECT_EQ(hints.decorations & (H::kMinimizeBox | H::kMaximizeBox), 0u);
    EXPECT_NE(hints.decorations & H::kTitle, 0u);
    // What the window manager makes of it (it keeps minimising as its own function).
    std::string allowed = testing::windowProperty(w.xid(), "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_TRUE(has(allowed, "_NET_WM_ACTION_CLOSE")) << allowed;
    EXPECT_FALSE(has(allowed, "_NET_WM_ACTION_MAXIMIZE")) << allowed;
    EXPECT_FALSE(has(allowed, "_NET_WM_ACTION_RESIZE")) << allowed;

    clickCloseBox(f);
    // The click travels through the display and the event loop, so the unload comes some time
    // after xdotool is done.
    ASSERT_TRUE(testing::waitUntil([&] { return !f.loaded(); }));
    EXPECT_EQ(About::unloads, 1);
}

TEST_F(FramesTest, AModalFormClosedByItsCloseBoxReturnsFromItsShowAndTimersTickedMeanwhile) {
    auto& f = forms::instance<Intro>();
    f.Show();
    ASSERT_TRUE(testing::waitForWindow(f));
    // Declared before the steps, whose functions hold references to them, so they outlive the
    // steps.
    int ticksAtOpen = -1, ticksAtClose = -1;
    // The steps have to be set up before the click that opens About: its handler stays inside the
    // modal Show, and what closes the dialog must run from there. Each action waits for its
    // condition to hold.
    testing::Steps steps;
    steps
        .then(
            [] {
                // hasInstance comes first, because instance<About>() would itself create the form.
                if (!forms::hasInstance<About>() || !forms::instance<About>().loaded())
                    return false;
                // The window may not exist yet; it must be painted and framed before its close box
                // can be found.
                DesktopWindow* w = DesktopBackend::windowOf(forms::instance<About>());
                return w && w->paints() > 0 && frameExtents(w->xid()).top > 0;
            },
            [&] {
                ticksAtOpen = f.ticks;
                // The owner takes no input meanwhile.
                testing::click(f, f.cmdAbout());
            })
        .then([&] { return f.ticks >= ticksAtOpen + 5; },
              [&] {
                  // Five ticks of 50 ms have passed since the click on the owner, time for that
                  // click to show up if it were let through.
                  ticksAtClose = f.ticks;
                  clickCloseBox(forms::instance<About>());
              });
    testing::click(f, f.cmdAbout());
    // The longer limit covers the whole round: opening, the ticks and closing.
    ASSERT_TRUE(testing::waitUntil([&] { return f.returned; }, 15000));
    EXPECT_TRUE(steps.done());
    // Still 1, so the click on the owner during the modal show raised nothing.
    EXPECT_EQ(f.aboutClicks, 1);
    EXPECT_EQ(About::unloads, 1);
    EXPECT_GE(ticksAtClose - ticksAtOpen, 5);
    EXPECT_FALSE(forms::hasInstance<About>());
}

}  // namespace
}  // namespace platform::desktop
