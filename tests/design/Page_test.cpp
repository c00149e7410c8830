// The property page File on a placed MottletView: what it shows, browsing for a file, clearing,
// the boxes' rules, and what Apply assigns to the control, in order.
#include <filesystem>
#include <string>
#include <vector>

#include "control/typelib/MottletTypeLib.h"
#include "platform/com/LateBound.h"
#include "platform/com/Strings.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Label.h"
#include "platform/forms/MsgBox.h"
#include "platform/kernel/Files.h"
#include "tests/design/PageScenario.h"

namespace mottlet::design {
namespace {

namespace com = platform::com;
namespace forms = platform::forms;
namespace kernel = platform::kernel;
using testsupport::Bytes;
using testsupport::GifBuilder;
using testsupport::ImageBlock;
using Log = std::vector<std::string>;

// The order counts: tests compare the whole log with this list right after the sheet opens, so a
// read added, dropped or moved in the page shows up there.
const Log kSelectionReads = {"get GifFile",    "get Autosize",   "get Enabled", "get Stretch",
                             "get GifComment", "get GifVersion", "get Frames"};

class PageTest : public PageScenario {
  protected:
    forms::CheckBox& box(std::u16string_view name) { return on<forms::CheckBox>(name); }
    // The three boxes as "value/enabled" each: Enabled, Autosize, Stretch.
    std::string boxes() {
        // Ticked Enabled and Autosize with a greyed, unticked Stretch give "1 1 0 greyed"; the
        // suffix belongs to the box just before it.
        std::string s;
        for (auto name : {u"chkEnabled", u"chkAutosize", u"chkStretch"}) {
            if (!s.empty()) s += " ";
            s += std::to_string(box(name).Value()) + (box(name).Enabled() ? "" : " greyed");
        }
        return s;
    }
};

TEST_F(PageTest, OnAControlWithoutAGifItShowsNothingAndApplyWritesOnlyStretch) {
    host();
    auto rec = recorder();
    withSheet({unknown(rec.get())}, [&] {
        EXPECT_EQ(rec->log, kSelectionReads);
        EXPECT_EQ(text(u"labGifFile"), u"(No GIF)");
        EXPECT_EQ(text(u"labFrames"), u"0");
        EXPECT_EQ(text(u"labGifVersion"), u"");
        EXPECT_EQ(text(u"txtGifComment"), u"");
        EXPECT_EQ(boxes(), "0 0 0");
        EXPECT_FALSE(applyEnabled());
        // The opening reads are dropped from the log so that the checks below see only what the
        // clicks and Apply cause.
        rec->log.clear();
        click(u"chkStretch");
        EXPECT_TRUE(applyEnabled());
        EXPECT_TRUE(rec->log.empty());  // nothing reaches the control before Apply
        apply();
        EXPECT_EQ(rec->log, Log{"put Stretch True"});
        EXPECT_FALSE(applyEnabled());
        ok();  // nothing changed since: OK assigns nothing more
        EXPECT_EQ(rec->log, Log{"put Stretch True"});
    });
    EXPECT_TRUE(get(u"Stretch").toBool());
}

TEST_F(PageTest, OnThePlayingEmblemItShowsTheGifAndApplyAssignsEnabledAndAutosizeAgain) {
    host(scenario::HostOptions::storedSet(emblemStored()));
    h->advance(1200);
    ASSERT_GE(form_->steps.size(), 2u);  // playing
    // The comment is read from the control directly, before the recorder exists, so this read does
    // not appear in the log.
    const std::u16string comment = get(u"GifComment").toString();
    auto rec = recorder();
    withSheet({unknown(rec.get())}, [&] {
        EXPECT_EQ(text(u"labGifFile"), u"(GIF File)");
        EXPECT_EQ(text(u"labFrames"), u"7");
        EXPECT_EQ(text(u"labGifVersion"), u"GIF89a");
        EXPECT_EQ(text(u"txtGifComment"), comment);
        EXPECT_FALSE(comment.empty());
        EXPECT_EQ(boxes(), "1 1 0 greyed");
        EXPECT_FALSE(applyEnabled());  // loading ran the handlers; their flag is cleared again
        h->savePng(sheet(), DESIGN_SHOTS "/design_page.png");
        rec->log.clear();
        // Untick and tick Enabled again: a change that ends where it began.
        click(u"chkEnabled");
        click(u"chkEnabled");
        EXPECT_TRUE(applyEnabled());
        apply();
        // puts() leaves reads out of the comparison. FileData and GifFile are absent because no
        // file was chosen or cleared, so the control keeps the GIF it has.
        EXPECT_EQ(rec->puts(), (Log{"put Enabled True", "put Autosize True", "put Stretch False"}));
    });
    // The step count is taken after Apply, so a higher count later proves that the animation
    // survived having Enabled and Autosize assigned again.
    const std::size_t before = form_->steps.size();
    h->advance(1200);
    EXPECT_GT(form_->steps.size(), before);  // still playing
    // At 15 units to a pixel, 28 × 15 = 420 and, below, 18 × 15 = 270.
    EXPECT_EQ(view().Width(), 420);          // 28 x 18 pixels
    EXPECT_EQ(view().Height(), 270);
}

TEST_F(PageTest, AReadTheControlRefusesIsShownAndTheOtherReadsGoOn) {
    host(scenario::HostOptions::storedSet(emblemStored()));
    auto rec = recorder();
    // This must be set before the sheet opens, since the page reads the members while it is
    // loading.
    rec->failingGet = "GifComment";
    withSheet({unknown(rec.get())}, [&] {
        // The log still holds all seven reads: the recorder notes the refused one too, and the
        // reads of GifVersion and Frames come after it.
        EXPECT_EQ(rec->log, kSelectionReads);
        ASSERT_EQ(h->boxes().size(), 1u);
        EXPECT_EQ(h->boxes()[0].text, u"Cannot read it now");
        EXPECT_EQ(text(u"txtGifComment"), u"");
        EXPECT_EQ(text(u"labGifVersion"), u"GIF89a");
        EXPECT_EQ(text(u"labFrames"), u"7");
        EXPECT_FALSE(applyEnabled());
    });
    EXPECT_FALSE(forms::ended());
}

TEST_F(PageTest, TheControlNamesThePageOnATabCaptionedFile) {
    host();
    withControlSheet([&] {
        EXPECT_EQ(sheet().control<forms::Label>(u"Tab").Caption(), u"File");
        EXPECT_EQ(text(u"labGifFile"), u"(No GIF)");
        click(u"chkStretch");
        // OK is clicked without Apply before it, so the changed Stretch can only have reached the
        // control through OK.
        ok();
    });
    EXPECT_TRUE(get(u"Stretch").toBool());
}

TEST_F(PageTest, ACancelledBrowseChangesNothing) {
    host();
    withSheet({unknown(view().Object().get())}, [&] {
        browse(std::nullopt);
        ASSERT_TRUE(lastDialog);
        // The open dialog as the browse button asks for it.
        using namespace std::string_literals;
        // The s suffix makes strings whose length includes the embedded NULs; a plain literal
        // would be cut at the first one. The filter below is thus compared over 8 + 1 + 5 + 3 = 17
        // characters.
        EXPECT_EQ(lastDialog->title, "Select Gif File\0"s);
        // The dialog is expected to start in the folder of the library file itself.
        const std::string folder =
            std::filesystem::path(scenario::libraryFile()).parent_path().string();
        EXPECT_EQ(lastDialog->initialDir, folder + '\0');
        EXPECT_EQ(lastDialog->filter, "GIF File\0*.GIF\0\0\0"s);
        // The buffer is compared at its full size: 5 characters of pattern, 250 NULs and one more
        // make 256.
        EXPECT_EQ(lastDialog->file, "*.GIF" + std::string(250, '\0') + '\0');
        EXPECT_EQ(lastDialog->defExt, ".GIF\0"s);
        EXPECT_EQ(lastDialog->record.Flags, 0x281000u);
        EXPECT_EQ(lastDialog->record.hwndOwner, sheet().hWnd());
        EXPECT_EQ(text(u"labGifFile"), u"(No GIF)");
        EXPECT_EQ(text(u"labFrames"), u"0");
        EXPECT_FALSE(applyEnabled());
    });
    EXPECT_EQ(h->dialogs(), std::vector<std::string>{"GetOpenFileName"});
    EXPECT_TRUE(h->boxes().empty());
}

TEST_F(PageTest, OnlyNamesEndingInGifInAnyCaseAreTaken) {
    // All cases write the same valid two-frame animation, so the name alone decides whether the
    // file is taken. "typed.gifx" contains ".gif" but does not end in it.
    const Bytes gif = scenario::animation({10, 10});
    const struct {
        const char* name;
        bool taken;
    } cases[] = {{"lower.gif", true},
                 {"Mixed.Gif", true},
                 {"UPPER.GIF", true},
                 {"typed.gifx", false},
                 {"image.png", false}};
    host();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeFile(c.name, gif);
        // Apply is never clicked and the sheet is cancelled after the script, so the control stays
        // without a GIF and the next case starts from "(No GIF)" again.
        withSheet({unknown(view().Object().get())}, [&] {
            browse(path);
            EXPECT_EQ(text(u"labGifFile"), c.taken ? u"(GIF File)" : u"(No GIF)");
            EXPECT_EQ(text(u"labFrames"), c.taken ? u"2" : u"0");
            EXPECT_EQ(applyEnabled(), c.taken);
        });
    }
    EXPECT_TRUE(h->boxes().empty());
}

TEST_F(PageTest, ARejectedFileKeepsTheLastAcceptedOne) {
    const Bytes a = scenario::animation({10, 10, 10});
    const std::string accepted = writeFile("a.gif", a);
    const std::string text100(100, 't');
    const std::string notes = writeFile("notes.gif", Bytes(text100.begin(), text100.end()));
    const std::string empty = writeFile("empty.gif", {});
    // This is the accepted animation with its last byte missing, so it differs from a good file
    // only at the very end.
    const std::string cut = writeFile("cut.gif", Bytes(a.begin(), a.end() - 1));
    // The content is a valid one-frame GIF, so what keeps it out is that it cannot be opened.
    const std::string held = writeFile("held.gif", scenario::animation({10}));
    host();
    auto rec = recorder();
    withSheet({unknown(rec.get())}, [&] {
        browse(accepted);
        ASSERT_EQ(text(u"labFrames"), u"3");
        // Held open, unshared, by another reader: it cannot be opened.
        const kernel::HANDLE hold =
            kernel::CreateFileA(held.c_str(), kernel::GENERIC_READ, 0, nullptr,
                                kernel::OPEN_EXISTING, kernel::FILE_ATTRIBUTE_NORMAL, 0);
        // With a share mode of 0 no other open succeeds while this handle lives. If the hold
        // failed, the page could read held.gif and the case would prove nothing.
        ASSERT_NE(hold, kernel::INVALID_HANDLE_VALUE);
        // The last path was never written, so it stands for a file that does not exist. After each
        // attempt the page must still show the three frames of a.gif.
        for (const std::string& path : {notes, empty, cut, held, scratchPath("missing.gif")}) {
            SCOPED_TRACE(path);
            browse(path);
            EXPECT_EQ(text(u"labGifFile"), u"(GIF File)");
            EXPECT_EQ(text(u"labFrames"), u"3");
            EXPECT_EQ(text(u"labGifVersion"), u"GIF89a");
        }
        kernel::CloseHandle(hold);
        rec->log.clear();
        apply();
        // The byte count is that of a.gif, so Apply sends the last accepted file and nothing of
        // the five tried after it.
        EXPECT_EQ(rec->puts(), (Log{"put FileData " + std::to_string(a.size()) + " bytes",
                                    "put GifFile (GIF File)", "put Stretch False"}));
    });
    EXPECT_EQ(get(u"Frames").toI4(), 3);
    EXPECT_TRUE(h->boxes().empty());
    // Each file was closed again: an unshared open succeeds.
    for (const std::string& path : {accepted, notes, empty, cut}) {
        // An unshared open fails while another handle is open on the file, so success here shows
        // that the page kept none, even for the files it turned down.
        const kernel::HANDLE f =
            kernel::CreateFileA(path.c_str(), kernel::GENERIC_READ, 0, nullptr,
                                kernel::OPEN_EXISTING, kernel::FILE_ATTRIBUTE_NORMAL, 0);
        EXPECT_NE(f, kernel::INVALID_HANDLE_VALUE) << path;
        kernel::CloseHandle(f);
    }
}

// Streams the page's own check accepts and the control's parse then stops on: the parse's error
// is shown in a box, the assignments after it are still made, and the host goes on.
TEST_F(PageTest, AGifTheControlCannotParseIsAcceptedAndItsErrorAtApplyIsShown) {
    // The frames column is what the page itself counts before Apply. The first stream has a colour
    // table but no image, hence 0; the second has one image but no colour table, hence 1.
    const struct {
        const char* name;
        Bytes gif;
        const char16_t* frames;
    } cases[] = {
        {"noimage.gif",
         GifBuilder()
             .screen(8, 8)
             .globalTable(scenario::palette())
             .comment("empty")
             .trailer()
             .bytes(),
         u"0"},
        {"notable.gif",
         GifBuilder().screen(8, 8).image(ImageBlock::filled(8, 8, 1, 3)).trailer().bytes(), u"1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host();
        // The control starts with a two-frame GIF, so the empty state checked at the end has to
        // come from the clear and not from a control that never held one.
        load(scenario::animation({10, 10}));
        const std::string path = writeFile(c.name, c.gif);
        auto rec = recorder();
        // Boxes add up over both cases, so the check compares with the count at the start of this
        // one.
        const std::size_t boxesBefore = h->boxes().size();
        withSheet({unknown(rec.get())}, [&] {
            browse(path);
            EXPECT_EQ(text(u"labGifFile"), u"(GIF File)");
            EXPECT_EQ(text(u"labFrames"), c.frames);
            click(u"chkStretch");
            rec->log.clear();
            apply();
            // The error arises while the new GIF is being applied, yet the log still goes on to
            // Stretch: one failed assignment does not stop the rest.
            EXPECT_EQ(rec->puts(), (Log{"put FileData " + std::to_string(c.gif.size()) + " bytes",
                                        "put GifFile (GIF File)", "put Stretch True"}));
            ASSERT_EQ(h->boxes().size(), boxesBefore + 1);
            EXPECT_EQ(h->boxes().back().text, u"Subscript out of range");
            EXPECT_EQ(h->boxes().back().style, forms::vbExclamation);
            EXPECT_FALSE(forms::ended());
            // The sheet is still there and goes on working.
            click(u"cmdClear");
            apply();
        });
        EXPECT_FALSE(forms::ended());
        EXPECT_EQ(get(u"GifFile").toString(), u"(No GIF)");
        EXPECT_EQ(get(u"Frames").toI4(), 0);
    }
}

TEST_F(PageTest, ClearThenApplyClearsTheControlWithoutAssigningFileData) {
    host(scenario::HostOptions::storedSet(emblemStored()));
    auto rec = recorder();
    withSheet({unknown(rec.get())}, [&] {
        click(u"cmdClear");
        EXPECT_EQ(text(u"labGifVersion"), u"");
        EXPECT_EQ(text(u"txtGifComment"), u"");
        EXPECT_EQ(text(u"labFrames"), u"0");
        EXPECT_EQ(text(u"labGifFile"), u"(No GIF)");
        EXPECT_TRUE(applyEnabled());
        // A rejected file after the clear changes nothing of it.
        const std::string text100(100, 't');
        // The file is refused for its content, as its name ends in .gif. Had it undone the clear,
        // Apply would send FileData or a different GifFile.
        browse(writeFile("notes.gif", Bytes(text100.begin(), text100.end())));
        rec->log.clear();
        apply();
        // Assigning "(No GIF)" is enough to empty the control, so no FileData is sent. Enabled and
        // Autosize are still assigned as ticked, although no GIF is left.
        EXPECT_EQ(rec->puts(), (Log{"put GifFile (No GIF)", "put Enabled True", "put Autosize True",
                                    "put Stretch False"}));
    });
    EXPECT_EQ(get(u"GifFile").toString(), u"(No GIF)");
    EXPECT_EQ(get(u"Frames").toI4(), 0);
    // The assignment used the permission the page raised, and lowered it.
    put(u"GifFile", com::Variant(u"(GIF File)"));
    // The same kind of assignment made from outside the page has no effect now: the value still
    // reads "(No GIF)".
    EXPECT_EQ(get(u"GifFile").toString(), u"(No GIF)");
}

TEST_F(PageTest, EveryLaterApplyAssignsWhatTheFirstAssignedAgain) {
    const Bytes a = scenario::animation({10, 10, 10, 10});
    const std::string path = writeFile("a.gif", a);
    host();
    auto rec = recorder();
    const Log once = {"put FileData " + std::to_string(a.size()) + " bytes",
                      "put GifFile (GIF File)"};
    withSheet({unknown(rec.get())}, [&] {
        browse(path);
        rec->log.clear();
        apply();
        EXPECT_EQ(rec->puts(), (Log{once[0], once[1], "put Stretch False"}));
        EXPECT_EQ(get(u"Frames").toI4(), 4);
        // Only Stretch changes between the two Applies, yet the second sends the file's bytes and
        // GifFile again, because the page still holds the chosen file. The control ends with the
        // same four frames.
        click(u"chkStretch");
        rec->log.clear();
        apply();
        EXPECT_EQ(rec->puts(), (Log{once[0], once[1], "put Stretch True"}));
    });
    EXPECT_EQ(get(u"Frames").toI4(), 4);
    EXPECT_TRUE(get(u"Stretch").toBool());
}

TEST_F(PageTest, TickingAutosizeGreysStretchAndClearingItFreesIt) {
    host();
    auto rec = recorder();
    withSheet({unknown(rec.get())}, [&] {
        click(u"chkStretch");
        ASSERT_EQ(boxes(), "0 0 1");
        click(u"chkAutosize");
        // Ticking Autosize also unticks Stretch. The tick does not come back when Autosize is
        // cleared: the boxes go from "0 0 1" to "0 1 0 greyed" and then to "0 0 0".
        EXPECT_EQ(boxes(), "0 1 0 greyed");
        click(u"chkStretch");  // greyed: the click does nothing
        EXPECT_EQ(boxes(), "0 1 0 greyed");
        click(u"chkAutosize");
        EXPECT_EQ(boxes(), "0 0 0");
        rec->log.clear();
        apply();
        // Autosize is assigned because it was touched, even though it ended where it began. In the
        // test that only clicks Stretch, it is not written.
        EXPECT_EQ(rec->puts(), (Log{"put Autosize False", "put Stretch False"}));
    });
}

TEST_F(PageTest, WithTwoControlsSelectedOnlyTheFirstIsShownAndChanged) {
    host(scenario::HostOptions::storedSet(emblemStored()));
    auto& second = anotherHost();
    auto first = recorder();
    // The second control gets a recorder of its own, so an empty log proves that the page did not
    // even read from it.
    auto other = com::makeCom<Recorder>(second.MottletView1().Object());
    withSheet({unknown(first.get()), unknown(other.get())}, [&] {
        EXPECT_EQ(text(u"labFrames"), u"7");
        click(u"cmdClear");
        apply();
    });
    // The whole log is counted here, reads included: 7 reads on opening and 4 assignments from
    // Apply (GifFile, Enabled, Autosize and Stretch) make 11. Applying therefore reads nothing
    // back.
    EXPECT_EQ(first->log.size(), kSelectionReads.size() + 4);
    EXPECT_TRUE(other->log.empty());
    EXPECT_EQ(get(u"Frames").toI4(), 0);
    EXPECT_EQ(second.MottletView1().get(u"Frames").toI4(), 7);
}

TEST_F(PageTest, TheControlsAboutEntryShowsTheAboutBoxModally) {
    host();
    bool shown = false;
    // ShowAboutBox returns only once its box is closed, so the handler that clicks the button must
    // be set before the call.
    h->onModal([&] {
        for (forms::Form* f : forms::loadedForms())
            if (f->Caption() == u"About") {
                shown = true;
                h->click(*f, f->control<forms::CommandButton>(u"Command1"));
            }
    });
    call(u"ShowAboutBox");
    EXPECT_TRUE(shown);
    // Hosts recognise a control's About entry by this reserved id and not by the member's name, so
    // the id has to stay as it is.
    EXPECT_EQ(com::dispIdOf(view().Object().get(), u"ShowAboutBox"), com::DISPID_ABOUTBOX);
}

}  // namespace
}  // namespace mottlet::design
