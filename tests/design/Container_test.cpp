// The control test container on the headless backend: placing controls by ProgID, selecting,
// the property list and its edits through the control's put, the property sheet, the About
// entry, and saving and opening the design form with its controls' stored sets.
#include "tools/container/frmContainer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/com/ClassCreation.h"
#include "platform/com/Strings.h"
#include "platform/dialogs/DialogRequests.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Label.h"
#include "platform/forms/OleControl.h"
#include "platform/forms/PropertySheet.h"
#include "platform/forms/TextBox.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/mottlet/MottletScenario.h"

namespace mottlet::container {
namespace {

namespace com = platform::com;
namespace forms = platform::forms;
namespace fs = std::filesystem;
using platform::dialogs::FileDialogRequest;

// Every test runs against its own scratch folder and a container form already shown. The helpers
// drive that form as a user would, through clicks and keys, and read results back from its labels
// or from the placed control itself.
class ContainerTest : public ::testing::Test {
  protected:
    // The backend is installed before the container form is made and shown, so the form comes up
    // on it. The folder name joins the process id and the test's name, which keeps tests that run
    // at the same time out of each other's files.
    void SetUp() override {
        scenario::registerLibrary();
        h = &platform::headless::install();
        dir = fs::temp_directory_path() /
              ("container-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        c = &forms::instance<frmContainer>();
        c->Show();
    }
    // The forms go first because the design form holds the placed controls. CoFreeUnusedLibraries
    // can unload only libraries that no longer serve live objects, so the other order would leave
    // the control library loaded.
    void TearDown() override {
        forms::resetForms();
        com::CoFreeUnusedLibraries();
        fs::remove_all(dir);
    }

    forms::CommandButton& button(const char16_t* name) {
        return c->control<forms::CommandButton>(name);
    }
    void press(const char16_t* name) { h->click(*c, button(name)); }
    // A failed placement is not reported here. The test reads the outcome from selected() or from
    // the boxes the backend recorded.
    void place(const std::u16string& progId) {
        c->control<forms::TextBox>(u"txtProgID").Text(progId);
        press(u"cmdPlace");
    }
    // The design form is looked up through c at each call, so the helper keeps working after a
    // test has pointed c at a new container.
    forms::OleControl& placed(const char16_t* name) {
        return c->designForm()->control<forms::OleControl>(name);
    }
    std::u16string selected() { return c->control<forms::Label>(u"labSelected").Caption(); }
    // The list's row for a property, or -1.
    int row(std::u16string_view name) {
        // The list is a fixed run of kRows label pairs, and a hidden row does not count, whatever
        // caption it holds.
        for (int i = 0; i < frmContainer::kRows; ++i) {
            auto& l = c->control<forms::Label>(u"labName", i);
            if (l.Visible() && l.Caption() == name) return i;
        }
        return -1;
    }
    // A property without a row gives "(missing)", which keeps it apart from one whose value is
    // shown as empty text.
    std::u16string shown(std::u16string_view name) {
        const int r = row(name);
        return r < 0 ? u"(missing)" : c->control<forms::Label>(u"labValue", r).Caption();
    }
    // Chooses the property's row, types the value and presses Enter.
    void edit(std::u16string_view name, std::u16string_view value) {
        // A failed ASSERT leaves this helper only, and the calling test goes on with its next
        // statement. The row is found by name, so the order of the list does not matter.
        ASSERT_GE(row(name), 0) << com::toUtf8(name);
        h->click(*c, c->control<forms::Label>(u"labName", row(name)));
        h->type(*c, value);
        h->key(*c, 13);
    }
    // The next open or save dialog chooses this path.
    void answerFile(const std::string& path) {
        // Call this before the click that opens the dialog. The path is captured by copy because
        // the handler runs later, and the reference cast throws std::bad_cast if the next dialog
        // is not a file dialog.
        h->onDialog([path](forms::DialogRequest& r) {
            return dynamic_cast<FileDialogRequest&>(r).choose(path);
        });
    }
    std::string file(const std::string& name, const testsupport::Bytes& bytes) {
        const std::string path = (dir / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anyone can open the returned path.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // A pixel of a placed control's surface.
    static platform::gdi::COLORREF pixel(forms::OleControl& o, int x, int y) {
        // The mask drops the top byte and leaves the three colour bytes for comparison. Without a
        // bitmap the result is CLR_INVALID, which fails a comparison with a real colour.
        const platform::gdi::Bitmap* b = o.activeControl()->Pixels();
        return b ? b->at(x, y) & 0x00FFFFFF : platform::gdi::CLR_INVALID;
    }

    platform::headless::HeadlessBackend* h = nullptr;
    frmContainer* c = nullptr;
    fs::path dir;
};

TEST_F(ContainerTest, PlacesAControlByItsProgIdAndListsItsBrowsableProperties) {
    ASSERT_TRUE(c->designForm());
    EXPECT_TRUE(c->designForm()->loaded());
    EXPECT_EQ(selected(), u"(none)");
    EXPECT_FALSE(button(u"cmdProperties").Enabled());
    place(u"Mottlet.MottletView");
    EXPECT_EQ(selected(), u"MottletView1");
    EXPECT_FALSE(placed(u"MottletView1").root().userMode());  // hosted in design mode
    std::vector<std::u16string> names;
    for (const auto& p : c->properties()) names.push_back(p.Name);
    for (auto expected : {u"GifFile", u"Frames", u"GifVersion", u"GifComment", u"GifWidth",
                          u"GifHeight", u"Enabled", u"Stretch", u"Autosize", u"BorderStyle"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end())
            << com::toUtf8(expected);
    EXPECT_EQ(std::find(names.begin(), names.end(), u"FileData"), names.end());  // it has no get
    EXPECT_EQ(shown(u"GifFile"), u"(No GIF)");
    EXPECT_EQ(shown(u"Frames"), u"0");
    EXPECT_EQ(shown(u"Enabled"), u"False");
    EXPECT_TRUE(button(u"cmdProperties").Enabled());
    EXPECT_TRUE(button(u"cmdAbout").Enabled());

    // A second one, a little further on; the first keeps what its stored set carries.
    placed(u"MottletView1").put(u"BorderStyle", com::Variant(std::int32_t{0}));
    place(u"Mottlet.MottletView");
    EXPECT_EQ(selected(), u"MottletView2");
    EXPECT_GT(placed(u"MottletView2").Left(), placed(u"MottletView1").Left());
    EXPECT_EQ(placed(u"MottletView1").get(u"BorderStyle").toI4(), 0);
    // No box has appeared so far, so the single box counted further down must come from the class
    // that could not be created.
    EXPECT_TRUE(h->boxes().empty());

    // A click on a control selects it (on the corner the second one leaves uncovered); so does
    // "Next control".
    const auto& first = placed(u"MottletView1");
    // Positions on the form count 15 units to a pixel, while the mouse takes pixels. The point
    // lies 60 units, or 4 pixels, inside the first control: with Left at 300, x is (300 + 60) / 15
    // = 24.
    for (auto action : {forms::MouseAction::Down, forms::MouseAction::Up})
        h->mouse(*c->designForm(), action, (first.Left() + 60) / 15, (first.Top() + 60) / 15);
    EXPECT_EQ(selected(), u"MottletView1");
    press(u"cmdNext");
    EXPECT_EQ(selected(), u"MottletView2");

    // A class nobody registered: a box, and the form keeps its controls.
    place(u"Nobody.Here");
    ASSERT_EQ(h->boxes().size(), 1u);
    EXPECT_NE(h->boxes()[0].text.find(u"can't create object"), std::u16string::npos);
    EXPECT_TRUE(c->designForm()->findControl(u"MottletView2"));
    h->savePng(*c, DESIGN_SHOTS "/design_container.png");
}

TEST_F(ContainerTest, EditsGoThroughTheControlsPutSoAReadOnlyPropertyShowsItsBox) {
    place(u"Mottlet.MottletView");
    // The put is refused with a box, and the row still reads 0 afterwards, so the list shows the
    // control's value and not the typed text.
    edit(u"Frames", u"5");
    ASSERT_EQ(h->boxes().size(), 1u);
    EXPECT_EQ(h->boxes()[0].text, u"Property is read only!");
    EXPECT_EQ(h->boxes()[0].title, u"Waring");
    EXPECT_EQ(shown(u"Frames"), u"0");
    edit(u"Stretch", u"True");
    EXPECT_EQ(shown(u"Stretch"), u"True");
    // The value is read from the control as well as from the list, which proves that the typed
    // text arrived there as a Boolean.
    EXPECT_TRUE(placed(u"MottletView1").get(u"Stretch").toBool());
    edit(u"BorderStyle", u"0");
    EXPECT_EQ(shown(u"BorderStyle"), u"0");
    edit(u"Enabled", u"maybe");
    // The backend keeps the earlier read-only box, so this second refusal brings the count to 2
    // and sits at index 1.
    ASSERT_EQ(h->boxes().size(), 2u);
    EXPECT_EQ(h->boxes()[1].text, u"Type mismatch");
    EXPECT_EQ(shown(u"Enabled"), u"False");
}

TEST_F(ContainerTest, APageEditedGifIsSavedWithTheFormAndReopensPlaying) {
    const std::string gif = file("spin.gif", scenario::animation({10, 10, 10}));
    place(u"Mottlet.MottletView");
    bool sheetShown = false;
    // The handler has to be in place before cmdProperties is pressed, because it runs while the
    // sheet is modal and the press does not return until the sheet is gone.
    h->onModal([&] {
        forms::PropertySheet* sheet = nullptr;
        for (forms::Form* f : forms::loadedForms())
            if (auto* s = dynamic_cast<forms::PropertySheet*>(f)) sheet = s;
        // A failure here returns from the lambda only. sheetShown then stays false, and the
        // assertion after the press stops the test.
        ASSERT_TRUE(sheet);
        sheetShown = true;
        EXPECT_EQ(sheet->Caption(), u"MottletView1 Properties");
        forms::Root& page = *sheet->page().PageRoot();
        auto clickOnPage = [&](const char16_t* name) {
            // The control's rectangle is relative to the page and the page's to the sheet, so both
            // offsets are added to reach the control's middle. With area.left 150, box.left 300
            // and width 900, x is (150 + 300 + 450) / 15 = 60 pixels.
            const auto area = sheet->Page().rootRect();
            const auto box = page.control<forms::RectControl>(name).rootRect();
            const double x = (area.left + box.left + box.width / 2) / 15,
                         y = (area.top + box.top + box.height / 2) / 15;
            h->mouse(*sheet, forms::MouseAction::Down, x, y);
            h->mouse(*sheet, forms::MouseAction::Up, x, y);
        };
        // The answer is set up first, since the click on the browse button opens the dialog at
        // once.
        answerFile(gif);
        clickOnPage(u"cmdGifFile");
        clickOnPage(u"chkEnabled");
        h->click(*sheet, sheet->OK());
    });
    press(u"cmdProperties");
    ASSERT_TRUE(sheetShown);
    EXPECT_EQ(shown(u"Frames"), u"3");
    EXPECT_EQ(shown(u"Enabled"), u"True");

    const std::string saved = (dir / "form1.frm").string();
    answerFile(saved);
    press(u"cmdSave");
    ASSERT_TRUE(fs::exists(saved));
    const std::string text = [&] {
        std::ifstream in(saved);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    EXPECT_NE(text.find("begin Object MottletView1"), std::string::npos);
    // The GIF's bytes are written into the form file itself, not just a reference to spin.gif.
    EXPECT_NE(text.find("FileData = bytes hex"), std::string::npos) << text;

    // Open it again into a fresh container.
    forms::resetForms();
    // After resetForms the old pointer must not be used, so c is set again before any helper runs.
    c = &forms::instance<frmContainer>();
    c->Show();
    answerFile(saved);
    press(u"cmdOpen");
    ASSERT_TRUE(c->designForm()->findControl(u"MottletView1"));
    EXPECT_EQ(selected(), u"MottletView1");
    EXPECT_EQ(shown(u"GifFile"), u"(GIF File)");
    EXPECT_EQ(shown(u"Frames"), u"3");
    // Playing: the frames' colours follow one another on the surface.
    auto& view = placed(u"MottletView1");
    std::vector<platform::gdi::COLORREF> seen{pixel(view, 5, 5)};
    // A colour is added only when it differs from the last one, so it does not matter how many of
    // the twelve steps a frame stays up. Six entries mean the three frames went round twice, in
    // order.
    for (int i = 0; i < 12; ++i) {
        h->advance(50);
        if (pixel(view, 5, 5) != seen.back()) seen.push_back(pixel(view, 5, 5));
    }
    EXPECT_EQ(seen, (std::vector<platform::gdi::COLORREF>{
                        scenario::colourOf(1), scenario::colourOf(2), scenario::colourOf(3),
                        scenario::colourOf(1), scenario::colourOf(2), scenario::colourOf(3)}));
    EXPECT_TRUE(h->boxes().empty());
    h->savePng(*c->designForm(), DESIGN_SHOTS "/design_container_form.png");
}

TEST_F(ContainerTest, TheAboutEntryShowsTheControlsAboutBox) {
    place(u"Mottlet.MottletView");
    bool shown = false;
    // The About box is modal, so the handler that closes it must exist before cmdAbout is pressed.
    // Without it nothing here would end the modal loop.
    h->onModal([&] {
        for (forms::Form* f : forms::loadedForms())
            if (f->Caption() == u"About") {
                shown = true;
                h->closeBox(*f);
            }
    });
    press(u"cmdAbout");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(c->loaded());
}

TEST_F(ContainerTest, FormDataThatDoesNotLoadLeavesTheFormAsItWas) {
    place(u"Mottlet.MottletView");
    const std::string bad = (dir / "bad.frm").string();
    // The third line of this text is "Colour = 3", the line the error box must name. The temporary
    // stream closes the file before the dialog offers it.
    std::ofstream(bad) << "begin Form Form1\n  begin Label L\n    Colour = 3\n  end\nend\n";
    answerFile(bad);
    press(u"cmdOpen");
    ASSERT_EQ(h->boxes().size(), 1u);
    EXPECT_NE(h->boxes()[0].text.find(u"bad.frm, line 3"), std::u16string::npos);
    EXPECT_TRUE(c->designForm()->findControl(u"MottletView1"));
    // Cancelled dialogs do nothing.
    h->onDialog([](forms::DialogRequest&) { return false; });
    press(u"cmdSave");
    // A handler is set for each press, and returning false stands for the user's Cancel. The box
    // count below stays at 1, so neither cancelled dialog is reported as an error.
    h->onDialog([](forms::DialogRequest&) { return false; });
    press(u"cmdOpen");
    EXPECT_EQ(h->boxes().size(), 1u);
}

}  // namespace
}  // namespace mottlet::container
