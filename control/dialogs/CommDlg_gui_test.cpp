// The open dialog on a real display: the GTK file chooser that Action 1 shows, driven by key
// presses as a user would, with the host form's timer ticking on meanwhile.
#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "control/dialogs/CommDlg.h"
#include "platform/com/Strings.h"
#include "platform/desktop/testing/GuiTest.h"
#include "platform/forms/Events.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestForm.h"

using namespace mottlet;
namespace testing_ = platform::desktop::testing;
namespace fs = std::filesystem;

namespace {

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
    GtkWidget* w = fileChooser();
    return w && gtk_window_is_active(GTK_WINDOW(w));
}

class OpenDialogGui : public testing_::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        dir = fs::temp_directory_path() / ("browse-" + std::to_string(getpid()));
        fs::create_directories(dir);
        for (const char* name : {"spin.gif", "wave.GIF", "notes.txt"})
            std::ofstream(dir / name) << "GIF89a";
    }
    void TearDown() override {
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
    testing_::Steps steps;
    steps
        .then([] { return fileChooser() != nullptr; },
              [&] {
                  atOpen = host.ticks;
                  GtkWindow* w = GTK_WINDOW(fileChooser());
                  title = gtk_window_get_title(w);
                  transient =
                      gtk_window_get_transient_for(w) == testing_::windowOf(host).gtkWindow();
              })
        .then([&] { return host.ticks >= atOpen + 5 && chooserReady(); },
              [&] {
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
    EXPECT_EQ(dlg->FileTitle(), u"");
}
