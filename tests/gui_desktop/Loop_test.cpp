// The message loop on GLib's main loop with the real clock: timers tick in real time, a message
// box runs a nested loop in which they keep ticking, End quits at once, and the program's entry
// runs the loop until the program ends.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include "platform/desktop/Dialogs.h"
#include "platform/desktop/Program.h"
#include "platform/desktop/testing/GuiTest.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MessageLoop.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Timer.h"

namespace platform::desktop {
namespace {

using forms::CommandButton;
using forms::Timer;
using testing::GuiTest;

// Timer1 has no Enabled line and ticks as soon as the form is shown, which the tests count on,
// while TimEnd is switched off so that End comes from a timer just in the test that enables it.
const forms::FormSource kTicker{"Ticker.frm",
                                R"(
begin Form Ticker
  Caption = "Ticker"
  BorderStyle = 3
  ClientWidth = 4800
  ClientHeight = 1800
  StartUpPosition = 2
  begin Timer Timer1
    Interval = 50
  end
  begin Timer TimEnd
    Interval = 100
    Enabled = False
  end
  begin CommandButton cmdBox
    Caption = "Box"
    Left = 300
    Top = 300
    Width = 1500
    Height = 450
  end
  begin CommandButton cmdEnd
    Caption = "End"
    Left = 2400
    Top = 300
    Width = 1500
    Height = 450
  end
end
)",
                                {}};

// The handlers leave their traces in plain fields, and the tests poll those fields while the loop
// turns. FORMS_HANDLE pairs a control and an event with the method named after both, so Timer1 and
// Timer lead to Timer1_Timer.
struct Ticker : forms::Form {
    Ticker() : Form(kTicker) {
        FORMS_HANDLE(Timer1, Timer);
        FORMS_HANDLE(TimEnd, Timer);
        FORMS_HANDLE(cmdBox, Click);
        FORMS_HANDLE(cmdEnd, Click);
    }
    Timer& TimEnd() { return control<Timer>(u"TimEnd"); }
    CommandButton& cmdBox() { return control<CommandButton>(u"cmdBox"); }
    CommandButton& cmdEnd() { return control<CommandButton>(u"cmdEnd"); }

    // Stamps come from the loop's own clock, so the gaps between them can be compared directly
    // with the Interval of 50.
    void Timer1_Timer() { tickTimes.push_back(forms::MessageLoop::instance().clock().now()); }
    void TimEnd_Timer() { forms::End(); }
    // MsgBox returns once the box is answered, so this handler stays on the stack for as long as
    // the box is open. boxResult is set before afterBox, so a test that has seen the flag can read
    // the answer.
    void cmdBox_Click() {
        boxResult =
            forms::MsgBox(u"The ticks go on", forms::vbOKCancel + forms::vbExclamation, u"Ticker");
        afterBox = true;
    }
    void cmdEnd_Click() { forms::End(); }

    int ticks() const { return static_cast<int>(tickTimes.size()); }
    std::vector<std::int64_t> tickTimes;
    int boxResult = 0;
    bool afterBox = false;
};

class LoopTest : public GuiTest {
protected:
    // Uses EXPECT_TRUE because gtest's ASSERT macros return without a value and do not compile in
    // a function that returns a reference.
    Ticker& show() {
        auto& f = forms::instance<Ticker>();
        f.Show();
        EXPECT_TRUE(testing::waitForWindow(f));
        return f;
    }
};

TEST_F(LoopTest, ATimerTicksInRealTimeNeverBeforeItsInterval) {
    auto& f = show();
    ASSERT_TRUE(testing::waitUntil([&] { return f.ticks() >= 10; }));
    // Starts at 1 because each stamp is compared with the one before it: ten ticks give nine gaps.
    // The check has a lower bound alone, so a tick delayed by a busy machine still passes.
    for (std::size_t i = 1; i < f.tickTimes.size(); ++i)
        EXPECT_GE(f.tickTimes[i] - f.tickTimes[i - 1], 50) << "tick " << i;
}

TEST_F(LoopTest, AMessageBoxLeavesTheTicksGoingUntilItIsClosed) {
    auto& f = show();
    ASSERT_TRUE(testing::waitUntil([&] { return f.ticks() >= 2; }));
    // With both left at -1 the difference is 0, so the check for at least 10 ticks fails if the
    // steps never ran.
    int atOpen = -1, atClose = -1;
    std::string title, text;
    testing::Steps steps;
    // Each step pairs a condition with an action. They are set up before the click because the
    // box's nested loop holds cmdBox_Click until a step answers it. The second condition reads the
    // atOpen that the first action stores: opened at tick 3, the box is cancelled at tick 13 or
    // later.
    steps
        .then([] { return testing::messageBox() != nullptr; },
              [&] {
                  atOpen = f.ticks();
                  title = testing::messageBoxTitle(testing::messageBox());
                  text = testing::messageBoxText(testing::messageBox());
              })
        .then([&] { return f.ticks() >= atOpen + 10; },
              [&] {
                  atClose = f.ticks();
                  testing::click(testing::messageBoxButton(testing::messageBox(), "Cancel"));
              });
    testing::click(f, f.cmdBox());
    ASSERT_TRUE(testing::waitUntil([&] { return f.afterBox; }, 15000));
    EXPECT_EQ(title, "Ticker");
    EXPECT_EQ(text, "The ticks go on");
    EXPECT_EQ(f.boxResult, forms::vbCancel);
    EXPECT_GE(atClose - atOpen, 10);
    EXPECT_EQ(testing::messageBox(), nullptr);
    // Three more ticks are needed to pass, which shows the timer outlives the nested loop.
    int after = f.ticks();
    EXPECT_TRUE(testing::waitUntil([&] { return f.ticks() > after + 2; }));
}

TEST_F(LoopTest, TheReturnKeyAnswersABoxWithItsDefaultButton) {
    auto& f = show();
    testing::Steps steps;
    // The style names no default button, so Return falls to the first one, OK.
    steps.then([] { return testing::messageBox() != nullptr; },
               [] { testing::pressKeys({"Return"}); });
    testing::click(f, f.cmdBox());
    ASSERT_TRUE(testing::waitUntil([&] { return f.afterBox; }, 15000));
    EXPECT_EQ(f.boxResult, forms::vbOK);
}

TEST_F(LoopTest, AMessageBoxShowsItsIconAndButtonsAndReturnAnswersItsDefault) {
    // A style is a sum of a button set, an icon and a default button. vbYesNo with
    // vbDefaultButton2 makes No the default, so Return gives vbNo; without such a term the first
    // button answers, as Retry does for vbRetryCancel.
    struct Case {
        int style;
        const char* icon;
        std::vector<std::string> buttons;
        int answer;
    } cases[] = {
        {forms::vbOKOnly + forms::vbCritical, "dialog-error", {"OK"}, forms::vbOK},
        {forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2,
         "dialog-question",
         {"Yes", "No"},
         forms::vbNo},
        {forms::vbAbortRetryIgnore + forms::vbExclamation + forms::vbDefaultButton3,
         "dialog-warning",
         {"Abort", "Retry", "Ignore"},
         forms::vbIgnore},
        {forms::vbRetryCancel + forms::vbInformation,
         "dialog-information",
         {"Retry", "Cancel"},
         forms::vbRetry},
        {forms::vbYesNoCancel, "", {"Yes", "No", "Cancel"}, forms::vbYes},
    };
    show();
    for (const auto& c : cases) {
        // No case expects "?", so a step that never ran is caught even in the last case, whose
        // expected icon is empty.
        std::string icon = "?";
        std::vector<std::string> buttons;
        testing::Steps steps;
        steps.then([] { return testing::messageBox() != nullptr; },
                   [&] {
                       icon = testing::messageBoxIcon(testing::messageBox());
                       buttons = testing::messageBoxButtons(testing::messageBox());
                       testing::pressKeys({"Return"});
                   });
        // Called straight from the test, this blocks until the box is answered, so the step that
        // presses Return has to be in place already.
        int answer = forms::MsgBox(u"Which?", c.style, u"Styles");
        EXPECT_EQ(icon, c.icon) << c.style;
        EXPECT_EQ(buttons, c.buttons) << c.style;
        EXPECT_EQ(answer, c.answer) << c.style;
        // The next pass waits for a box to exist, and one still closing would satisfy that
        // condition too early.
        ASSERT_TRUE(testing::waitUntil([] { return testing::messageBox() == nullptr; }));
    }
}

TEST_F(LoopTest, EscapeClosesABoxOnlyWhenItHasACancelButton) {
    show();
    testing::Steps steps;
    steps.then([] { return testing::messageBox() != nullptr; },
               [] { testing::pressKeys({"Escape"}); });
    EXPECT_EQ(forms::MsgBox(u"Go on?", forms::vbOKCancel), forms::vbCancel);

    // Yes/No: Escape does nothing, the box waits for an answer.
    bool escaped = false;
    testing::Steps more;
    more.then([] { return testing::messageBox() != nullptr; },
              [&] {
                  testing::pressKeys({"Escape"});
                  // The key has to be handled before the box is looked for; otherwise the box
                  // could still be there merely because Escape had not arrived yet.
                  testing::drainInput();
                  escaped = testing::messageBox() != nullptr;
                  // Something must still answer the box, or the MsgBox call below would not
                  // return.
                  testing::click(testing::messageBoxButton(testing::messageBox(), "No"));
              });
    EXPECT_EQ(forms::MsgBox(u"Sure?", forms::vbYesNo), forms::vbNo);
    EXPECT_TRUE(escaped);
}

TEST_F(LoopTest, ADialogRunsModallyWithTheTimersTicking) {
    struct Request : forms::DialogRequest {
        std::string_view kind() const override { return "TestDialog"; }
        std::string answer;
    };
    // The runner is registered under the string that Request::kind() returns, and the cast to
    // Request relies on that match. Its result is what showDialog is expected to return.
    registerDialogRunner("TestDialog", [](forms::DialogRequest& r, GtkWindow* owner) {
        GtkWidget* d = gtk_dialog_new_with_buttons("Test dialog", owner, GTK_DIALOG_MODAL, "_OK",
                                                   GTK_RESPONSE_ACCEPT, nullptr);
        int response = runModalDialog(GTK_DIALOG(d), owner);
        static_cast<Request&>(r).answer = response == GTK_RESPONSE_ACCEPT ? "accepted" : "no";
        // Has to come before the destroy, after which d no longer points to a live widget.
        EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(d)), owner);
        gtk_widget_destroy(d);
        return response == GTK_RESPONSE_ACCEPT;
    });
    auto& f = show();
    int atOpen = -1;
    testing::Steps steps;
    steps
        .then(
            [] {
                GList* tops = gtk_window_list_toplevels();
                bool open = false;
                // A dialog can exist before it is on screen, hence the test for mapped.
                // g_list_free releases the list alone, not the windows in it.
                for (GList* l = tops; l; l = l->next)
                    open |= GTK_IS_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data));
                g_list_free(tops);
                return open;
            },
            [&] { atOpen = f.ticks(); })
        .then([&] { return f.ticks() >= atOpen + 4; }, [] { testing::pressKeys({"Return"}); });
    Request request;
    EXPECT_TRUE(forms::MessageLoop::instance().backend().showDialog(request));
    EXPECT_EQ(request.answer, "accepted");
    EXPECT_TRUE(steps.done());

    // No runner is registered for this kind, so showDialog reports false.
    struct Unknown : forms::DialogRequest {
        std::string_view kind() const override { return "NoSuchDialog"; }
    } unknown;
    EXPECT_FALSE(forms::MessageLoop::instance().backend().showDialog(unknown));
}

TEST_F(LoopTest, EndInsideABoxsLoopQuitsAtOnce) {
    auto& f = show();
    testing::Steps steps;
    // TimEnd fires 100 ms after this, while cmdBox_Click is still waiting inside MsgBox, so End is
    // called from within the nested loop.
    steps.then([] { return testing::messageBox() != nullptr; }, [&] { f.TimEnd().Enabled(true); });
    testing::click(f, f.cmdBox());
    // Waits on ended() because afterBox is expected to stay false here.
    ASSERT_TRUE(testing::waitUntil([] { return forms::ended(); }, 15000));
    // Nothing after End ran: not the rest of the click, not the box, not a tick.
    EXPECT_FALSE(f.afterBox);
    EXPECT_EQ(testing::messageBox(), nullptr);
    EXPECT_FALSE(f.loaded());
    // No due time left means that Timer1, which was still ticking, is no longer scheduled either.
    EXPECT_FALSE(forms::MessageLoop::instance().nextDue().has_value());
}

TEST_F(LoopTest, TheProgramsEntryRunsUntilEnd) {
    testing::Steps steps;
    Ticker* f = nullptr;
    // runProgram creates the form itself, so show() is not used. hasInstance is asked first
    // because instance would create the form from within the condition. The click waits for a
    // painted window and three ticks, proof that the loop is running.
    steps.then(
        [&] {
            if (!forms::hasInstance<Ticker>()) return false;
            f = &forms::instance<Ticker>();
            DesktopWindow* w = DesktopBackend::windowOf(*f);
            return w && w->paints() > 0 && f->ticks() >= 3;
        },
        [&] { testing::click(*f, f->cmdEnd()); });
    EXPECT_EQ(runProgram<Ticker>(), 0);
    // Tells an exit through the End button from a loop that returned early with 0.
    EXPECT_TRUE(steps.done());
    EXPECT_TRUE(backend().windows().empty());
}

}  // namespace
}  // namespace platform::desktop
