// The open dialog on a real display: the GTK file chooser that Action 1 shows, driven by key
// presses as a user would, with the host form's timer ticking on meanwhile.
#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "control/dialogs/CommDlg.h"
#include "platform/com/Strings.h"
#include "platform/desktop/testing/GuiTest.h"
#include "platform/dialogs/Printers.h"
#include "platform/forms/Events.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestForm.h"

using namespace mottlet;
namespace testing_ = platform::desktop::testing;
namespace fs = std::filesystem;

namespace {

// The host form of these tests. Action returns only after the dialog has closed, so a tick count
// that grows meanwhile shows that the form's events are still served.
class Ticker : public platform::forms::Form {
  public:
    Ticker() : Form(source()) { FORMS_HANDLE(Tick, Timer); }
    void Tick_Timer() { ++ticks; }
    int ticks = 0;

    static const platform::forms::FormSource& source() {
        static const auto s = platform::forms::testing::textSource("Ticker.frm", R"(
begin Form Ticker
  Caption = "Ticker"
  Width = 4800
  Height = 3600
  begin Timer Tick
    Interval = 50
  end
end
)");
        return s;
    }
};

// Gives the mapped file chooser, or null when none is up. The list belongs to the caller but its
// windows do not, so g_list_free releases the list alone.
GtkWidget* fileChooser() {
    GtkWidget* found = nullptr;
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l; l = l->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data)))
            found = GTK_WIDGET(l->data);
    g_list_free(all);
    return found;
}

// The chooser is up and has the keyboard.
bool chooserReady() {
    // Keys go to the active window, so a chooser that is only mapped could miss them.
    GtkWidget* w = fileChooser();
    return w && gtk_window_is_active(GTK_WINDOW(w));
}

// The dialog of this GTK type that is up and has the keyboard.
GtkWidget* readyDialog(GType type) {
    // The type test also accepts derived types: gtk_dialog_get_type(), used for the print dialog,
    // matches the colour and font choosers as well. The result is unambiguous only while one
    // dialog is open.
    GtkWidget* found = nullptr;
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l; l = l->next)
        if (G_TYPE_CHECK_INSTANCE_TYPE(l->data, type) &&
            gtk_widget_get_mapped(GTK_WIDGET(l->data)) && gtk_window_is_active(GTK_WINDOW(l->data)))
            found = GTK_WIDGET(l->data);
    g_list_free(all);
    return found;
}

class OpenDialogGui : public testing_::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The process id keeps test programs that run at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("browse-" + std::to_string(getpid()));
        fs::create_directories(dir);
        for (const char* name : {"spin.gif", "wave.GIF", "notes.txt"})
            std::ofstream(dir / name) << "GIF89a";
    }
    void TearDown() override {
        // The reverse of SetUp's order, so the files outlast whatever the base class still does.
        GuiTest::TearDown();
        fs::remove_all(dir);
    }
    fs::path dir;
};

}  // namespace

TEST_F(OpenDialogGui, TheChosenFilesPathAndTitleComeBackWhileTimersTick) {
    auto& host = platform::forms::instance<Ticker>();
    host.Show();
    ASSERT_TRUE(testing_::waitForWindow(host));

    auto dlg = platform::com::makeCom<CommDlg>();
    dlg->DialogTitle(u"Select Gif File");
    dlg->InitDir(platform::com::fromUtf8(dir.string()));
    dlg->Filter(u"GIF File|*.GIF");
    dlg->FileName(u"*.GIF");
    dlg->DefaultExt(u".GIF");
    dlg->flags(0x281000);

    int atOpen = -1;
    std::string title;
    bool transient = false;
    // The steps are laid down before Action, which blocks until the dialog closes, so they have to
    // run from within it. They hold references to the locals above, which must therefore live
    // until Action returns.
    testing_::Steps steps;
    steps
        .then([] { return fileChooser() != nullptr; },
              [&] {
                  // Counting starts here: if the dialog opens at tick 12, the next step waits for
                  // tick 17, and those five ticks have to come while the dialog is up.
                  atOpen = host.ticks;
                  GtkWindow* w = GTK_WINDOW(fileChooser());
                  title = gtk_window_get_title(w);
                  transient =
                      gtk_window_get_transient_for(w) == testing_::windowOf(host).gtkWindow();
              })
        .then([&] { return host.ticks >= atOpen + 5 && chooserReady(); },
              [&] {
                  // Ctrl+L opens the chooser's location entry, which takes a full path, so the
                  // test does not depend on the order of the file list.
                  testing_::pressKeys({"ctrl+l"});
                  testing_::typeText((dir / "spin.gif").string());
                  testing_::pressKeys({"Return"});
              });
    dlg->Action(1);

    EXPECT_TRUE(steps.done());
    EXPECT_EQ(title, "Select Gif File");
    EXPECT_TRUE(transient);
    EXPECT_GE(host.ticks, atOpen + 5);
    EXPECT_EQ(dlg->FileName(), platform::com::fromUtf8((dir / "spin.gif").string()));
    EXPECT_EQ(dlg->FileTitle(), u"spin.gif");
    // Owner was never assigned, so the action filled in the active form.
    EXPECT_EQ(dlg->Owner(), host.hWnd());
    EXPECT_EQ(fileChooser(), nullptr);
}

TEST_F(OpenDialogGui, EscapeCancelsAndLeavesTheNameAsItWas) {
    auto& host = platform::forms::instance<Ticker>();
    host.Show();
    ASSERT_TRUE(testing_::waitForWindow(host));
    auto dlg = platform::com::makeCom<CommDlg>();
    dlg->DialogTitle(u"Select Gif File");
    dlg->InitDir(platform::com::fromUtf8(dir.string()));
    dlg->FileName(u"*.GIF");
    testing_::Steps steps;
    steps.then(chooserReady, [] { testing_::pressKeys({"Escape"}); });
    dlg->Action(1);
    EXPECT_TRUE(steps.done());
    EXPECT_EQ(dlg->FileName(), u"*.GIF");
    // FileTitle was never assigned, and such a text reads as empty.
    EXPECT_EQ(dlg->FileTitle(), u"");
}

// The colour, font and print dialogs: each comes up over its owner, confirms with its Select button
// and gives back what it started from; Escape cancels, which these three actions report as error 5.
TEST_F(OpenDialogGui, ColourAndFontConfirmAndAllThreeCancelWithError5) {
    auto& host = platform::forms::instance<Ticker>();
    host.Show();
    ASSERT_TRUE(testing_::waitForWindow(host));
    platform::dialogs::installPrinters({{u"Office", u"Laser", u"ipp://host/office"}}, 0);
    auto dlg = platform::com::makeCom<CommDlg>();

    struct Case {
        std::int16_t action;
        GType type;
    } cases[] = {{3, gtk_color_chooser_dialog_get_type()},
                 {4, gtk_font_chooser_dialog_get_type()},
                 {5, gtk_dialog_get_type()}};
    // The three colour bytes differ, so red and blue exchanged on the way would come back as
    // 0x00996633.
    dlg->RGBResult(0x00336699);
    dlg->FontName(u"Arial");
    dlg->FontSize(12);
    // All three cancels come before any confirm, so the values checked at the end also have to
    // survive the cancelled actions.
    for (const auto& c : cases) {
        testing_::Steps cancel;
        cancel.then([&] { return readyDialog(c.type) != nullptr; },
                    [] { testing_::pressKeys({"Escape"}); });
        int error = 0;
        try {
            dlg->Action(c.action);
        } catch (const platform::com::RuntimeError& e) {
            error = e.number();
        }
        // Tells a cancel that really took place from an error 5 raised before any dialog came up.
        EXPECT_TRUE(cancel.done()) << c.action;
        EXPECT_EQ(error, 5) << c.action;
    }
    for (const auto& c : {cases[0], cases[1]}) {
        testing_::Steps confirm;
        confirm.then([&] { return readyDialog(c.type) != nullptr; },
                     [] { testing_::pressKeys({"alt+s"}); });  // "_Select"
        dlg->Action(c.action);
        EXPECT_TRUE(confirm.done()) << c.action;
    }
    EXPECT_EQ(dlg->RGBResult(), 0x00336699);
    EXPECT_EQ(dlg->FontSize(), 12);
    // Confirming replaces Arial with the name of the installed family that stands in for it.
    EXPECT_EQ(dlg->FontName(), u"Liberation Sans");
    EXPECT_EQ(dlg->Owner(), host.hWnd());
}
