// Forms: load, show, unload and End, in order, on the headless backend.
#include "platform/forms/CommandButton.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/TestForm.h"
#include "platform/forms/Timer.h"
#include "platform/forms/WindowHandles.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Gdi.h"

namespace platform::forms {
namespace {

using testing::HeadlessTest;

// Global to all tests here: the handlers of Dialog and Main append to it, and the tests compare
// its contents and order. SetUp empties it, because entries would otherwise survive from one test
// into the next.
std::vector<std::string> journal;

// The tests lean on these values: the border, window state and taskbar settings come back in the
// window's spec, "&G" makes Alt+G the access key of Go, the TabIndex values put the first focus on
// Go and the next on Quit, and the 100 interval fixes the tick times in the journal.
const FormSource kMain = testing::textSource("Main.frm", R"(
begin Form Main
  Caption = "Main"
  BorderStyle = 0
  WindowState = 2
  ShowInTaskbar = False
  begin CommandButton Go
    Caption = "&Go"
    Left = 120
    Top = 120
    Width = 1200
    Height = 400
    TabIndex = 0
  end
  begin CommandButton Quit
    Caption = "Quit"
    Left = 120
    Top = 720
    Width = 1200
    Height = 400
    TabIndex = 1
  end
  begin Timer Tick
    Interval = 100
  end
end
)");

// BorderStyle 3 is expected back as a FixedDialog frame with a close box, and ClientWidth 3420 as
// ScaleWidth. A change here must be carried into the modal test.
const FormSource kDialog = testing::textSource("Dialog.frm", R"(
begin Form Dialog
  Caption = "About"
  BorderStyle = 3
  ClientWidth = 3420
  ClientHeight = 2010
  StartUpPosition = 2
  begin CommandButton OK
    Caption = "&OK"
    Left = 1050
    Top = 1530
    Width = 1095
    Height = 315
  end
end
)");

struct Dialog : Form {
    // The control and event names select the method, here OK_Click, so a handler must be named
    // control, underscore, event.
    Dialog() : Form(kDialog) { FORMS_HANDLE(OK, Click); }
    void Form_Initialize() override { journal.push_back("Dialog.Initialize"); }
    void Form_Load() override {
        journal.push_back("Dialog.Load");
        // Half of the space left over goes on each side. The modal test recomputes Left with the
        // same formula against a 12000 wide screen.
        Move((Screen().Width() - Width()) / 2, (Screen().Height() - Height()) / 2);
    }
    void Form_Unload(short&) override { journal.push_back("Dialog.Unload"); }
    void Form_Terminate() override { journal.push_back("Dialog.Terminate"); }
    void OK_Click() {
        journal.push_back("OK.Click");
        // Unloading ends the modal Show that opened the dialog. The object itself stays until
        // releaseInstance, which is why Dialog.Terminate is logged later than Dialog.Unload.
        Unload(*this);
    }
};

struct Main : Form {
    Main() : Form(kMain) {
        FORMS_HANDLE(Go, Click);
        FORMS_HANDLE(Quit, Click);
        FORMS_HANDLE(Tick, Timer);
    }
    void Form_Initialize() override { journal.push_back("Main.Initialize"); }
    void Form_Load() override {
        // Visible is logged from inside the load, so that a form shown too early would turn the 0
        // into a 1.
        journal.push_back(std::string("Main.Load visible=") + (Visible() ? "1" : "0"));
    }
    void Form_Activate() override { journal.push_back("Main.Activate"); }
    void Form_QueryUnload(short& cancel, short mode) override {
        journal.push_back("Main.QueryUnload " + std::to_string(mode));
        // A nonzero cancel keeps the form loaded, and Form_Unload then does not run.
        cancel = refuse ? 1 : 0;
    }
    void Form_Unload(short&) override { journal.push_back("Main.Unload"); }
    void Go_Click() {
        journal.push_back("Go.Click");
        // Blocks until the dialog is unloaded. If the program ends meanwhile, ProgramEnded leaves
        // from here and neither of the next two lines runs.
        instance<Dialog>().Show(vbModal);
        journal.push_back("Go.Click after Show");
        releaseInstance<Dialog>();
    }
    void Quit_Click() {
        journal.push_back("Quit.Click");
        End();
        // Never reached, since End throws. The entry is there so that a test would see an End that
        // returned: the journal would no longer finish with "Quit.Click".
        journal.push_back("Quit.Click after End");
    }
    // Logs the clock as seen within the tick, so the entry shows when the timer fired and not how
    // far the test advanced.
    void Tick_Timer() { journal.push_back("Tick " + std::to_string(MessageLoop::instance().clock().now())); }
    CommandButton& Go() { return control<CommandButton>(u"Go"); }
    CommandButton& Quit() { return control<CommandButton>(u"Quit"); }
    bool refuse = false;
};

class FormLifecycleTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        journal.clear();
    }
};

TEST_F(FormLifecycleTest, LoadRunsBeforeTheFormIsFirstVisible) {
    auto& f = instance<Main>();
    // Creating the default instance runs Form_Initialize alone; the load waits for Show.
    EXPECT_EQ(journal, (std::vector<std::string>{"Main.Initialize"}));
    f.Show();
    EXPECT_EQ(journal, (std::vector<std::string>{"Main.Initialize", "Main.Load visible=0",
                                                 "Main.Activate"}));
    auto* w = h->windowOf(f);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->visible());
    EXPECT_EQ(w->spec().frame, WindowFrame::None);
    EXPECT_TRUE(w->spec().maximized);
    EXPECT_FALSE(w->spec().inTaskbar);
    EXPECT_FALSE(w->spec().closeBox);
    // 800 pixels at 15 twips each make 12000, and 600 make 9000.
    EXPECT_EQ(f.Width(), 12000);  // the whole 800 x 600 screen
    EXPECT_EQ(f.Height(), 9000);
}

TEST_F(FormLifecycleTest, ReachingAControlLoadsTheFormHidden) {
    auto& f = instance<Main>();
    EXPECT_FALSE(f.loaded());
    // Go() looks the control up by name, and that lookup is what loads the form.
    EXPECT_EQ(f.Go().Caption(), u"&Go");
    EXPECT_TRUE(f.loaded());
    EXPECT_FALSE(f.Visible());
}

TEST_F(FormLifecycleTest, ModalShowReturnsWhenTheFormUnloadsAndTimersTickMeanwhile) {
    auto& f = instance<Main>();
    f.Show();
    // The script must be in place before the click below, because that click does not return until
    // the dialog has closed.
    h->onModal([&] {
        journal.push_back("modal open");
        EXPECT_FALSE(h->windowOf(f)->enabled());
        auto& d = instance<Dialog>();
        EXPECT_EQ(h->windowOf(d)->spec().frame, WindowFrame::FixedDialog);
        EXPECT_TRUE(h->windowOf(d)->spec().modal);
        EXPECT_FALSE(h->windowOf(f)->spec().modal);
        EXPECT_TRUE(h->windowOf(d)->spec().closeBox);
        // Centred on the 12000 x 9000 screen by its load.
        EXPECT_FLOAT_EQ(d.Left(), (12000 - d.Width()) / 2);
        EXPECT_EQ(d.ScaleWidth(), 3420);
        // With an interval of 100, advancing by 250 gives ticks at 100 and 200; the remaining 50
        // are too short for a third.
        h->advance(250);
        h->click(d, d.control<CommandButton>(u"OK"));
    });
    h->click(f, f.Go());
    // The whole order matters: the ticks fall between opening and closing the dialog, Show returns
    // after Dialog.Unload, and Terminate comes last, from releaseInstance.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "Main.Initialize", "Main.Load visible=0", "Main.Activate", "Go.Click",
                           "Dialog.Initialize", "Dialog.Load", "modal open", "Tick 100",
                           "Tick 200", "OK.Click", "Dialog.Unload", "Go.Click after Show",
                           "Dialog.Terminate"}));
    EXPECT_TRUE(h->windowOf(f)->enabled());
    EXPECT_FALSE(hasInstance<Dialog>());
}

TEST_F(FormLifecycleTest, TheCloseBoxUnloadsAFixedDialog) {
    auto& f = instance<Main>();
    f.Show();
    h->onModal([&] { h->closeBox(instance<Dialog>()); });
    h->click(f, f.Go());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Dialog.Unload"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Go.Click after Show"), journal.end());
}

TEST_F(FormLifecycleTest, QueryUnloadCanRefuse) {
    auto& f = instance<Main>();
    f.Show();
    f.refuse = true;
    // Refused by Form_QueryUnload, so the form must still be loaded; the second call, with refuse
    // cleared, goes through.
    Unload(f);
    EXPECT_TRUE(f.loaded());
    f.refuse = false;
    Unload(f);
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(h->windowOf(f), nullptr);
    EXPECT_EQ(journal.back(), "Main.Unload");
}

TEST_F(FormLifecycleTest, EndStopsEverythingAtOnce) {
    auto& f = instance<Main>();
    f.Show();
    h->advance(100);
    h->click(f, f.Quit());
    EXPECT_TRUE(ended());
    EXPECT_EQ(journal.back(), "Quit.Click");
    EXPECT_TRUE(loadedForms().empty());  // gone without Unload
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Main.Unload"), 0);
    h->advance(1000);  // no timer ticks after End
    EXPECT_EQ(journal.back(), "Quit.Click");
}

TEST_F(FormLifecycleTest, EndInsideAModalLoopUnwindsTheProcedureThatOpenedIt) {
    auto& f = instance<Main>();
    f.Show();
    // End throws inside the modal loop, and the exception has to pass through Go_Click as well,
    // skipping its entry after Show.
    h->onModal([&] { End(); });
    h->click(f, f.Go());
    EXPECT_TRUE(ended());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Go.Click after Show"), 0);
    EXPECT_TRUE(loadedForms().empty());
}

TEST_F(FormLifecycleTest, AnUntrappedErrorShowsTheErrorBoxAndEnds) {
    auto& f = instance<Main>();
    f.Show();
    // Error 13 is raised in a handler that does not trap it, so it reaches MessageLoop::call,
    // which shows the box and ends the program.
    f.bindEvent(u"Go", u"Click", [](EventArgs) { com::raiseError(13); });
    h->advance(100);
    h->click(f, f.Go());
    EXPECT_TRUE(ended());
    ASSERT_EQ(h->boxes().size(), 1u);
    EXPECT_EQ(h->boxes()[0].text, u"Run-time error '13':\n\nType mismatch");
    EXPECT_EQ(h->boxes()[0].style, vbCritical);
}

TEST_F(FormLifecycleTest, RunProgramShowsTheStartUpFormAndReturnsAtEnd) {
    // runProgram blocks in its loop, so the script registered here does the driving: it lets two
    // ticks pass and then clicks Quit, without which the loop would not finish.
    h->onModal([&] {
        EXPECT_TRUE(instance<Main>().Visible());
        h->advance(250);
        h->click(instance<Main>(), instance<Main>().Quit());
    });
    EXPECT_EQ(runProgram<Main>(), 0);
    EXPECT_TRUE(ended());
    EXPECT_EQ(journal.back(), "Quit.Click");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Tick 200"), 1);
}

// The unknown property stands on the second line of the text, which is the line number the error
// box must name.
const FormSource kBroken = testing::textSource("Broken.frm", "begin Form Broken\n  Colour = 1\nend\n");
struct Broken : Form {
    Broken() : Form(kBroken) {}
};

TEST_F(FormLifecycleTest, AStartUpFormThatCannotLoadShowsItsErrorAndTheProgramExitsWithOne) {
    // The load error is caught and reported by the message loop, not thrown at the caller; the
    // status 1 tells it from a plain End.
    EXPECT_EQ(runProgram<Broken>(), 1);
    ASSERT_EQ(h->boxes().size(), 1u);
    EXPECT_NE(h->boxes()[0].text.find(u"Broken.frm, line 2"), std::u16string::npos);
    EXPECT_TRUE(ended());
}

TEST_F(FormLifecycleTest, AccessKeysAndTabMoveTheFocusAndClick) {
    auto& f = instance<Main>();
    f.Show();
    EXPECT_EQ(f.ActiveControl(), &f.Go());
    h->key(f, 9);  // Tab
    EXPECT_EQ(f.ActiveControl(), &f.Quit());
    // Alt+G also clicks Go, which opens the dialog modally, so a script that closes it has to be
    // ready first.
    h->onModal([&] { h->click(instance<Dialog>(), instance<Dialog>().control<CommandButton>(u"OK")); });
    h->key(f, 'G', vbAltMask);
    EXPECT_EQ(f.ActiveControl(), &f.Go());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Go.Click"), journal.end());
}

TEST_F(FormLifecycleTest, ADisabledButtonRaisesNoClick) {
    auto& f = instance<Main>();
    f.Show();
    f.Quit().Enabled(false);
    // A click that got through would run Quit_Click and end the program, so ended() staying false
    // proves that none was raised.
    h->click(f, f.Quit());
    EXPECT_FALSE(ended());
    EXPECT_THROW(f.Quit().SetFocus(), com::RuntimeError);
}

}  // namespace
}  // namespace platform::forms

namespace platform::forms {
namespace {

TEST_F(FormLifecycleTest, EachLoadedFormHasAWindowHandleAndTheActiveOneIsKnown) {
    auto& f = instance<Main>();
    EXPECT_EQ(activeWindowHandle(), 0);
    Load(f);
    ASSERT_NE(f.hWnd(), 0);
    EXPECT_EQ(formFromHWnd(f.hWnd()), &f);
    // Its DC takes a font (the dialogs read a face name back through it).
    gdi::HDC dc = gdi::GetDC(f.hWnd());
    ASSERT_NE(dc, 0);
    gdi::HFONT font = gdi::createFont(gdi::Font{});
    // SelectObject hands back the font selected before. It is put back before DeleteObject, since
    // a GDI object must not be deleted while a DC still has it selected.
    gdi::HGDIOBJ before = gdi::SelectObject(dc, font);
    EXPECT_NE(before, 0);
    gdi::SelectObject(dc, before);
    gdi::DeleteObject(font);
    gdi::ReleaseDC(f.hWnd(), dc);
    EXPECT_EQ(activeWindowHandle(), 0);  // loaded, not shown
    f.Show();
    EXPECT_EQ(activeWindowHandle(), f.hWnd());
    h->onModal([&] {
        EXPECT_EQ(activeWindowHandle(), instance<Dialog>().hWnd());
        h->closeBox(instance<Dialog>());
    });
    h->click(f, f.Go());
    EXPECT_EQ(activeWindowHandle(), f.hWnd());
    // Kept from before the unload, so that the lookup can show that the old handle no longer leads
    // to a form.
    gdi::HWND old = f.hWnd();
    Unload(f);
    EXPECT_EQ(formFromHWnd(old), nullptr);
    EXPECT_EQ(activeWindowHandle(), 0);
}

}  // namespace
}  // namespace platform::forms
