/*
 * Checks what Action 3 (colour) and Action 4 (font) hand to their dialogs and what they write back
 * into the properties. Each test assigns properties, scripts the user's reply with answer, runs
 * the action and compares the record the dialog got with the state left behind. A script that
 * returns false is a cancel, and d.choose confirms. The error number and the counters in calls
 * tell how far a failing action came, while the fixture's TearDown checks that contexts and fonts
 * were given back.
 */
#include <cstring>
#include <string>
#include <vector>

#include "control/dialogs/CommDlgFixture.h"
#include "platform/com/Strings.h"
#include "platform/kernel/Modules.h"

using namespace mottlet;
using namespace mottlet::testing;
using platform::dialogs::ColorDialogRequest;
using platform::dialogs::FontChoice;
using platform::dialogs::FontDialogRequest;

namespace {
class ColorFontActions : public CommDlgTest {};
}  // namespace

TEST_F(ColorFontActions, ColourCancelRaises5AndConfirmTakesTheColour) {
    dlg->RGBResult(0x00112233);
    dlg->flags(1);
    answer<ColorDialogRequest>([](ColorDialogRequest&) { return false; });
    EXPECT_EQ(errorOf([&] { dlg->Action(3); }), platform::com::errInvalidProcedureCall);
    EXPECT_EQ(dlg->RGBResult(), 0x00112233);
    EXPECT_EQ(gDlgResult, 0);
    // Owner was 0 before, so the active window is filled in even when the dialog is cancelled.
    EXPECT_EQ(dlg->Owner(), active);

    // The second round starts from the colour chosen in the first, 0x00ABCDEF, but must again see
    // sixteen untouched custom colours: none of them may be kept between actions.
    for (int round = 0; round < 2; ++round) {
        ColorDialogRequest::Passed seen;
        answer<ColorDialogRequest>([&](ColorDialogRequest& d) {
            seen = d.passed;
            d.setCustomColor(0, 0x00000000);  // the user's change is dropped with the action
            return d.choose(0x00ABCDEF);
        });
        dlg->Action(3);
        // Nine fields of 4 bytes: the record has its 32-bit layout, whatever the pointer size of
        // the build.
        EXPECT_EQ(seen.record.lStructSize, 36u);
        EXPECT_EQ(seen.record.hwndOwner, active);
        EXPECT_EQ(seen.record.hInstance, platform::kernel::thisModule());
        EXPECT_EQ(seen.record.Flags, 1u);
        EXPECT_EQ(seen.record.rgbResult, round == 0 ? 0x00112233u : 0x00ABCDEFu);
        EXPECT_EQ(seen.customColors, std::vector<dlg::COLORREF>(16, 0xFFFFFFFFu));
        EXPECT_EQ(dlg->RGBResult(), 0x00ABCDEF);
        EXPECT_EQ(gDlgResult, 1);
    }
}

TEST_F(ColorFontActions, FontSizeBecomesAHeightRoundedHalfToEvenAndTenthsOfAPoint) {
    struct Case {
        // The heights fit 1.3 times the size: 5 gives 6.5 and goes down to the even 6, 15 gives
        // 19.5 and goes up to the even 20. Tenths are ten times the size, and a negative size
        // keeps its sign in both.
        std::int32_t size, height, tenths;
    } cases[] = {{10, 13, 100}, {5, 6, 50}, {0, 0, 0}, {-10, -13, -100}, {15, 20, 150}};
    for (const auto& c : cases) {
        dlg->FontSize(c.size);
        FontDialogRequest::Passed seen;
        answer<FontDialogRequest>([&](FontDialogRequest& d) {
            seen = d.passed;
            return false;
        });
        EXPECT_EQ(errorOf([&] { dlg->Action(4); }), platform::com::errInvalidProcedureCall);
        ASSERT_TRUE(seen.logFont);
        EXPECT_EQ(seen.logFont->lfHeight, c.height) << c.size;
        EXPECT_EQ(seen.record.iPointSize, c.tenths) << c.size;
        EXPECT_EQ(dlg->FontSize(), c.size);
    }
}

TEST_F(ColorFontActions, TheFontRecordAndEveryFlagsValueGiveTheSameDialog) {
    dlg->Bold(true);
    dlg->Italic(true);
    dlg->StrikeThru(true);
    dlg->RGBResult(0x000000FF);
    // -1 sets every bit, so a flag let through from the property would show in the record; the
    // colour action, by contrast, passes flags on.
    for (std::int32_t flags : {0, 0x281000, -1}) {
        dlg->flags(flags);
        FontDialogRequest::Passed seen;
        answer<FontDialogRequest>([&](FontDialogRequest& d) {
            seen = d.passed;
            return false;
        });
        EXPECT_EQ(errorOf([&] { dlg->Action(4); }), platform::com::errInvalidProcedureCall);
        const auto& r = seen.record;
        EXPECT_EQ(r.Flags, 0x141u) << flags;
        EXPECT_EQ(r.lStructSize, 60u);
        EXPECT_EQ(r.hwndOwner, active);
        EXPECT_EQ(r.hDC, ownerDC);
        EXPECT_EQ(r.rgbColors, 0x000000FFu);
        EXPECT_EQ(r.nFontType, 0x2000);
        EXPECT_EQ(r.hInstance, 0);
        EXPECT_EQ(seen.logFont->lfWeight, 700);
        EXPECT_EQ(seen.logFont->lfItalic, 1);
        EXPECT_EQ(seen.logFont->lfUnderline, 0);
        EXPECT_EQ(seen.logFont->lfStrikeOut, 1);
        EXPECT_STREQ(seen.logFont->lfFaceName, "");  // FontName never assigned
    }
    EXPECT_TRUE(dlg->Bold());  // a cancel changes nothing
    EXPECT_EQ(dlg->RGBResult(), 0x000000FF);
}

TEST_F(ColorFontActions, FontNameMustFitInFewerThan32Bytes) {
    // 31 bytes and the terminator just fill the 32 bytes of lfFaceName.
    dlg->FontName(std::u16string(31, u'F'));
    std::string face;
    answer<FontDialogRequest>([&](FontDialogRequest& d) {
        face = d.passed.logFont->lfFaceName;
        return false;
    });
    errorOf([&] { dlg->Action(4); });
    EXPECT_EQ(face, std::string(31, 'F'));

    // The second name has only 11 characters but 3 bytes for each, so a limit counted in
    // characters would let it through.
    for (std::u16string name : {std::u16string(32, u'F'), std::u16string(11, u'宋')}) {  // 33 bytes
        dlg->FontName(name);
        // The first action filled in the owner, so it is cleared to show that a refused name
        // leaves it at 0.
        dlg->Owner(0);
        EXPECT_EQ(errorOf([&] { dlg->Action(4); }), platform::com::errSubscriptOutOfRange);
        EXPECT_EQ(dlg->Owner(), 0);  // before the owner rule and before anything is acquired
    }
    EXPECT_EQ(h->dialogs().size(), 1u);
    EXPECT_EQ(calls.getDC, 1);
}

TEST_F(ColorFontActions, SizesBeyond32BitsAreError6AndTheContextIsReleased) {
    // By the same factor of 1.3 this gives 2,600,000,000, past the 32-bit limit of 2,147,483,647.
    dlg->FontSize(2'000'000'000);  // the height overflows: nothing acquired yet
    EXPECT_EQ(errorOf([&] { dlg->Action(4); }), platform::com::errOverflow);
    EXPECT_EQ(calls.getDC, 0);
    // A height of 390,000,000 fits, 3,000,000,000 tenths do not. The context is already taken by
    // then, so the error path has to release it.
    dlg->FontSize(300'000'000);  // the height fits, the tenths do not
    EXPECT_EQ(errorOf([&] { dlg->Action(4); }), platform::com::errOverflow);
    EXPECT_EQ(calls.getDC, 1);
    EXPECT_TRUE(h->dialogs().empty());
}

TEST_F(ColorFontActions, AConfirmedFontWritesBackAndNamesTheFaceTheFontReallyHas) {
    dlg->FontName(u"Arial");
    dlg->FontSize(12);
    dlg->Underline(true);
    FontChoice choice;
    choice.faceName = "Arial";
    choice.pointTenths = 105;
    choice.weight = 700;
    choice.strikeOut = true;
    choice.color = 0x00FF0000;
    answer<FontDialogRequest>([&](FontDialogRequest& d) { return d.choose(choice); });
    dlg->Action(4);
    EXPECT_EQ(dlg->FontSize(), 10);  // 10.5 points
    EXPECT_TRUE(dlg->Bold());
    EXPECT_FALSE(dlg->Italic());
    EXPECT_FALSE(dlg->Underline());
    EXPECT_TRUE(dlg->StrikeThru());
    EXPECT_EQ(dlg->RGBResult(), 0x00FF0000);
    EXPECT_EQ(dlg->FontName(), u"Liberation Sans");  // the installed family behind "Arial"
    EXPECT_EQ(gDlgResult, 15);                       // GetTextFaceA's byte count
    EXPECT_EQ(calls.fonts, 1);
    EXPECT_EQ(calls.selects, 2);  // in, and back out

    // Bold comes from the font type alone.
    choice.weight = 400;
    answer<FontDialogRequest>([&](FontDialogRequest& d) { return d.choose(choice); });
    dlg->Action(4);
    EXPECT_FALSE(dlg->Bold());
}

TEST_F(ColorFontActions, AFontThatCannotBeMadeKeepsTheNameButTakesTheRest) {
    // Replaces the counting wrapper, so calls.fonts stays 0 and TearDown then accepts no
    // DeleteObject either.
    DlgLib().CreateFontIndirectA = [](const dlg::LOGFONTA*) { return dlg::HFONT{0}; };
    dlg->FontName(u"Kept Face");
    answer<FontDialogRequest>([](FontDialogRequest& d) {
        FontChoice c;
        c.faceName = "Other";
        c.italic = true;
        return d.choose(c);
    });
    dlg->Action(4);
    EXPECT_EQ(dlg->FontName(), u"Kept Face");
    EXPECT_TRUE(dlg->Italic());
    EXPECT_EQ(dlg->FontSize(), 10);
    // 1 is the dialog's own result, as for colours; a face lookup would have replaced it with the
    // length of the name.
    EXPECT_EQ(gDlgResult, 1);
}

TEST_F(ColorFontActions, AnOwnerWithoutAContextKeepsTheFontName) {
    // The wrapper counts this failed GetDC too, so TearDown's balance needs a ReleaseDC even for a
    // context of 0.
    dlg->Owner(0x5009999);  // names no window: GetDC gives 0
    dlg->FontName(u"Kept Face");
    answer<FontDialogRequest>([](FontDialogRequest& d) {
        FontChoice c;
        c.faceName = "Arial";
        return d.choose(c);
    });
    dlg->Action(4);
    EXPECT_EQ(dlg->FontName(), u"Kept Face");
    EXPECT_EQ(dlg->FontSize(), 10);
}
