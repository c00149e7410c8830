// The control test container on a real display, as a developer uses it: place MottletView, open
// its property sheet, choose a GIF in the GTK file chooser, apply and see it play, save the form,
// open it again and see the same GIF play, and close the control's About box by its close box.
// Pictures of the sheet, the About box and the container land in ${CMAKE_BINARY_DIR}/design-gui.
#include <cairo.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/desktop/testing/GuiTest.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Label.h"
#include "platform/forms/OleControl.h"
#include "platform/forms/PropertySheet.h"
#include "tests/mottlet/MottletScenario.h"
#include "tools/container/frmContainer.h"

namespace mottlet::container {
namespace {

namespace forms = platform::forms;
namespace gui = platform::desktop::testing;
namespace fs = std::filesystem;
using platform::gdi::COLORREF;

const std::string kShots = DESIGN_GUI_SHOTS;

bool savePng(const gui::Screenshot& shot, const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, shot.width, shot.height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < shot.height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < shot.width; ++x) {
            const COLORREF c = shot.pixel(x, y);
            row[x] = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
        }
    }
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

// The file chooser that is up and has the keyboard.
GtkWidget* readyChooser() {
    GtkWidget* found = nullptr;
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l; l = l->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data)) &&
            gtk_window_is_active(GTK_WINDOW(l->data)))
            found = GTK_WIDGET(l->data);
    g_list_free(all);
    return found;
}

// Whether any file chooser is still on the screen, active or not.
bool anyChooserMapped() {
    bool found = false;
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l; l = l->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data)))
            found = true;
    g_list_free(all);
    return found;
}

// Types the path into the chooser's name box (the location box of an open dialog).
void typePath(const std::string& path, bool save) {
    gui::pressKeys({save ? "ctrl+a" : "ctrl+l"});
    gui::typeText(path);
}

// The chooser's name box holds the path (or its last part): every key typed has arrived.
bool typed(const std::string& path) {
    GtkWidget* chooser = readyChooser();
    if (!chooser) return false;
    gchar* name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(chooser));
    const std::string shown = name ? name : "";
    const bool done = !shown.empty() && path.ends_with(shown);
    g_free(name);
    return done;
}

// A click on the chooser's Open or Save button, when one is up.
void confirmChooser() {
    if (GtkWidget* chooser = readyChooser())
        gui::click(gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT));
}

// A condition that holds once `ms` have passed since the step before it acted.
struct Pause {
    explicit Pause(gint64 ms) : ms_(ms) {}
    std::function<void()> start() {
        return [this] { from_ = g_get_monotonic_time(); };
    }
    std::function<bool()> over() const {
        return [this] { return from_ > 0 && g_get_monotonic_time() - from_ >= ms_ * 1000; };
    }

  private:
    gint64 ms_;
    gint64 from_ = 0;
};

forms::Form* formCaptioned(const std::u16string& caption) {
    for (forms::Form* f : forms::loadedForms())
        if (f->Caption() == caption && f->Visible()) return f;
    return nullptr;
}

// The form's client area as the display shows it now, without running the loop (so that it can
// be taken inside a step).
gui::Screenshot shotNow(const forms::Form& f) {
    const forms::PixelRect r = gui::windowOf(f).screenRect();
    return gui::screenshot(r.x, r.y, r.width, r.height);
}

// Shown and painted, nothing left to paint: ready for input.
bool ready(const forms::Form* f) {
    auto* w = f ? platform::desktop::DesktopBackend::windowOf(*f) : nullptr;
    return w && w->visible() && w->paints() > 0 && !w->paintPending();
}

forms::PropertySheet* openSheet() {
    for (forms::Form* f : forms::loadedForms())
        if (auto* s = dynamic_cast<forms::PropertySheet*>(f)) return s;
    return nullptr;
}

struct Extents {
    int left = 0, right = 0, top = 0, bottom = 0;
};
Extents frameExtents(unsigned long xid) {
    Extents e;
    const std::string p = gui::windowProperty(xid, "_NET_FRAME_EXTENTS");
    const auto eq = p.find(" = ");
    if (eq != std::string::npos)
        std::sscanf(p.c_str() + eq + 3, "%d, %d, %d, %d", &e.left, &e.right, &e.top, &e.bottom);
    return e;
}

// The window manager's close button, at the right end of the title bar.
void clickCloseBox(const forms::Form& f) {
    auto& w = gui::windowOf(f);
    const Extents e = frameExtents(w.xid());
    const forms::PixelRect r = w.screenRect();
    gui::xdotool({"mousemove", std::to_string(r.x + r.width + e.right - e.top / 2 - 2),
                  std::to_string(r.y - e.top / 2), "click", "1"});
}

// Where the test is, for the watchdog's message.
std::string stage = "starting";

// A test stuck inside a nested loop (a chooser or sheet that never closes) cannot return: after
// a minute the watchdog leaves a picture of the screen and ends the program.
int watchdog(void*) {
    savePng(gui::screenshot(0, 0, 1024, 768), kShots + "/stuck.png");
    std::fprintf(stderr, "stuck at: %s (picture in %s/stuck.png)\n", stage.c_str(), kShots.c_str());
    std::abort();
}

class ContainerGui : public gui::GuiTest {
  protected:
    void SetUp() override {
        scenario::registerLibrary();
        GuiTest::SetUp();
        stage = "starting";
        watchdog_ = g_timeout_add_seconds(60, &watchdog, nullptr);
        dir = fs::temp_directory_path() / ("container-gui-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        fs::create_directories(kShots);
        const auto gif = scenario::animation({30, 30, 30}, 40, 30);
        std::ofstream(dir / "spin.gif", std::ios::binary)
            .write(reinterpret_cast<const char*>(gif.data()),
                   static_cast<std::streamsize>(gif.size()));
    }
    void TearDown() override {
        g_source_remove(watchdog_);
        GuiTest::TearDown();
        fs::remove_all(dir);
    }
    guint watchdog_ = 0;

    // A click at the middle of a control of the sheet's page.
    static void clickOnPage(forms::PropertySheet& sheet, const char16_t* name) {
        const auto area = sheet.Page().rootRect();
        const auto box = sheet.page().PageRoot()->control<forms::RectControl>(name).rootRect();
        gui::click(sheet, (area.left + box.left + box.width / 2) / 15,
                   (area.top + box.top + box.height / 2) / 15);
    }
    // The colours the placed control shows at a point inside it, as the display shows them.
    struct Watch {
        std::set<COLORREF> seen;
        bool sawAll() const {
            return seen.count(scenario::colourOf(1)) && seen.count(scenario::colourOf(2)) &&
                   seen.count(scenario::colourOf(3));
        }
    };
    bool playing(frmContainer& c, Watch& w) {
        auto* design = c.designForm();
        auto* view = design ? dynamic_cast<forms::OleControl*>(design->findControl(u"MottletView1"))
                            : nullptr;
        if (!view || !design->loaded()) return false;
        w.seen.insert(shotNow(*design).pixel(static_cast<int>(view->Left() / 15) + 6,
                                             static_cast<int>(view->Top() / 15) + 6));
        return w.sawAll();
    }
    bool playsOnScreen(frmContainer& c) {
        Watch w;
        return gui::waitUntil([&] { return playing(c, w); }, 8000);
    }

    fs::path dir;
};

TEST_F(ContainerGui, APlacedMottletViewGetsItsGifFromThePageAndKeepsItThroughSaveAndOpen) {
    auto& c = forms::instance<frmContainer>();
    c.Show();
    ASSERT_TRUE(gui::waitForWindow(c));
    ASSERT_TRUE(c.designForm() && gui::waitForWindow(*c.designForm()));
    gui::click(c, c.control<forms::CommandButton>(u"cmdPlace"));
    ASSERT_TRUE(gui::waitUntil([&] { return c.selectedControl() != nullptr; }));
    ASSERT_TRUE(gui::waitForWindow(*c.designForm()));

    // The sheet: browse with the real chooser, tick Enabled, apply, watch it play, then OK.
    const std::string gif = (dir / "spin.gif").string();
    Watch beforeOk;
    bool shotTaken = false;
    gui::Steps sheet;
    // A busy machine can lose a confirmation sent before the typed name has settled: confirmed
    // after a pause, and again should the chooser still be up a while later.
    Pause browseSettle(500), browseRetry(1500);
    sheet
        .then([] { return ready(openSheet()); },
              [] {
                  stage = "the sheet is up: browsing";
                  clickOnPage(*openSheet(), u"cmdGifFile");
              })
        .then([] { return readyChooser() != nullptr; },
              [&] {
                  stage = "choosing the GIF";
                  typePath(gif, false);
                  browseSettle.start()();
              })
        .then(browseSettle.over(),
              [&] {
                  confirmChooser();
                  browseRetry.start()();
              })
        .then([&] { return !readyChooser() || browseRetry.over()(); },
              [] { confirmChooser(); })
        .then(
            [] {
                return !readyChooser() && openSheet() &&
                       openSheet()
                               ->page()
                               .PageRoot()
                               ->control<forms::Label>(u"labGifFile")
                               .Caption() == u"(GIF File)";
            },
            [] {
                stage = "ticking Enabled";
                clickOnPage(*openSheet(), u"chkEnabled");
            })
        .then([] { return openSheet()->Apply().Enabled(); },
              [] {
                  stage = "applying, waiting for it to play";
                  gui::click(*openSheet(), openSheet()->Apply());
              })
        .then([&] { return playing(c, beforeOk); },
              [&] {
                  stage = "closing the sheet";
                  shotTaken = savePng(shotNow(*openSheet()), kShots + "/page.png");
                  gui::click(*openSheet(), openSheet()->OK());
              });
    gui::click(c, c.control<forms::CommandButton>(u"cmdProperties"));
    ASSERT_TRUE(gui::waitUntil([&] { return sheet.done() && !openSheet(); }, 30000));
    EXPECT_TRUE(shotTaken);
    auto& view = c.designForm()->control<forms::OleControl>(u"MottletView1");
    EXPECT_EQ(view.get(u"Frames").toI4(), 3);
    stage = "watching it play";
    EXPECT_TRUE(playsOnScreen(c));

    // Saved through the save chooser.
    const std::string saved = (dir / "form1.frm").string();
    gui::Steps save;
    // The chooser takes a typed folder in its own time: confirmed once the name has settled, and
    // again should it still be up a while later.
    Pause settle(300), retry(1500);
    save.then([] { return readyChooser() != nullptr; },
              [&] {
                  stage = "saving";
                  typePath(saved, true);
              })
        .then([&] { return typed(saved); }, settle.start())
        .then(settle.over(),
              [&] {
                  confirmChooser();
                  retry.start()();
              })
        .then(retry.over(), [] { confirmChooser(); });
    gui::click(c, c.control<forms::CommandButton>(u"cmdSave"));
    ASSERT_TRUE(gui::waitUntil([&] { return fs::exists(saved) && !readyChooser(); }, 20000));
    // The pictures once the chooser has left the screen and the windows under it are repainted.
    EXPECT_TRUE(gui::waitUntil([] { return !anyChooserMapped(); }, 5000));
    gui::drainInput();
    EXPECT_TRUE(gui::waitForPaint());
    // Drawn straight onto its window, the control shows an area just uncovered blank until its
    // next frame: the pictures are taken once it has played on.
    EXPECT_TRUE(playsOnScreen(c));
    savePng(gui::screenshot(c), kShots + "/container.png");
    savePng(gui::screenshot(*c.designForm()), kShots + "/design-form.png");

    // A fresh container, the form opened from the file: the same GIF plays.
    forms::Unload(c);
    ASSERT_FALSE(c.designForm());
    c.Show();
    ASSERT_TRUE(gui::waitForWindow(c));
    ASSERT_TRUE(c.designForm() && !c.designForm()->findControl(u"MottletView1"));
    gui::Steps open;
    Pause openSettle(500), openRetry(1500);
    open.then([] { return readyChooser() != nullptr; },
              [&] {
                  stage = "opening";
                  typePath(saved, false);
                  openSettle.start()();
              })
        .then(openSettle.over(),
              [&] {
                  confirmChooser();
                  openRetry.start()();
              })
        .then(openRetry.over(), [] { confirmChooser(); });
    gui::click(c, c.control<forms::CommandButton>(u"cmdOpen"));
    ASSERT_TRUE(gui::waitUntil([&] { return c.selectedControl() && !readyChooser(); }, 20000));
    ASSERT_TRUE(gui::waitForWindow(*c.designForm()));
    EXPECT_EQ(c.selectedControl()->get(u"GifFile").toString(), u"(GIF File)");
    EXPECT_TRUE(playsOnScreen(c));
}

TEST_F(ContainerGui, TheAboutBoxClosesByItsCloseBox) {
    auto& c = forms::instance<frmContainer>();
    c.Show();
    ASSERT_TRUE(gui::waitForWindow(c));
    gui::click(c, c.control<forms::CommandButton>(u"cmdPlace"));
    ASSERT_TRUE(
        gui::waitUntil([&] { return c.control<forms::CommandButton>(u"cmdAbout").Enabled(); }));
    bool centred = false;
    gui::Steps about;
    about.then(
        [] {
            forms::Form* f = formCaptioned(u"About");
            return ready(f) && frameExtents(gui::windowOf(*f).xid()).top > 0;
        },
        [&] {
            stage = "closing the About box";
            forms::Form* f = formCaptioned(u"About");
            const forms::PixelRect r = gui::windowOf(*f).screenRect();
            centred =
                std::abs(r.x + r.width / 2 - 512) <= 6 && std::abs(r.y + r.height / 2 - 384) <= 16;
            savePng(shotNow(*f), kShots + "/about.png");
            clickCloseBox(*f);
        });
    gui::click(c, c.control<forms::CommandButton>(u"cmdAbout"));
    ASSERT_TRUE(gui::waitUntil([&] { return about.done() && !formCaptioned(u"About"); }, 15000));
    EXPECT_TRUE(centred);
    EXPECT_TRUE(c.loaded());
}

}  // namespace
}  // namespace mottlet::container
