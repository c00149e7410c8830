// Real mouse and keyboard input reaching a form's controls: clicks, a disabled button, the tab
// order, typed characters.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/desktop/testing/GuiTest.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TextBox.h"

namespace platform::desktop {
namespace {

using forms::CommandButton;
using testing::GuiTest;

// The tab order differs from the order of the blocks: Off 0, Third 1, Go 2, txtName 3, and picArea
// is no tab stop. Positions are multiples of 15 twips, so they fall on whole pixels: 300 is pixel
// 20.
const forms::FormSource kButtons{"Buttons.frm",
                                 R"(
begin Form Buttons
  Caption = "Buttons"
  BorderStyle = 3
  ClientWidth = 6000
  ClientHeight = 3000
  StartUpPosition = 2
  begin CommandButton cmdGo
    Caption = "&Go"
    Left = 300
    Top = 300
    Width = 1500
    Height = 450
    TabIndex = 2
  end
  begin CommandButton cmdOff
    Caption = "Off"
    Left = 2100
    Top = 300
    Width = 1500
    Height = 450
    Enabled = False
    TabIndex = 0
  end
  begin CommandButton cmdThird
    Caption = "Third"
    Left = 3900
    Top = 300
    Width = 1500
    Height = 450
    TabIndex = 1
    ToolTipText = "芝麻关门"
    MousePointer = 2
  end
  begin PictureBox picArea
    Left = 3600
    Top = 1200
    Width = 1800
    Height = 1200
    TabStop = False
  end
  begin TextBox txtName
    Left = 300
    Top = 1200
    Width = 3000
    Height = 360
    TabIndex = 3
  end
end
)",
                                 {}};

// The handlers record what arrives, and the tests wait on those records, since real input reaches
// the form some time after it is sent.
struct Buttons : forms::Form {
    Buttons() : Form(kButtons) {
        FORMS_HANDLE(cmdGo, Click);
        FORMS_HANDLE(cmdOff, Click);
        FORMS_HANDLE(cmdThird, Click);
        FORMS_HANDLE(cmdGo, MouseDown);
        FORMS_HANDLE(txtName, KeyDown);
        FORMS_HANDLE(txtName, KeyPress);
        FORMS_HANDLE(picArea, Click);
        FORMS_HANDLE(picArea, DblClick);
        FORMS_HANDLE(picArea, MouseDown);
        FORMS_HANDLE(picArea, MouseUp);
    }
    CommandButton& cmdGo() { return control<CommandButton>(u"cmdGo"); }
    CommandButton& cmdOff() { return control<CommandButton>(u"cmdOff"); }
    CommandButton& cmdThird() { return control<CommandButton>(u"cmdThird"); }
    forms::TextBox& txtName() { return control<forms::TextBox>(u"txtName"); }

    void cmdGo_Click() { clicks.push_back("Go"); }
    void cmdOff_Click() { clicks.push_back("Off"); }
    void cmdThird_Click() {
        clicks.push_back("Third");
        // The click is recorded first and nothing touches the form's members after the unload.
        if (closeOnThird) forms::Unload(*this);
    }
    bool closeOnThird = false;
    void cmdGo_MouseDown(short& Button, short& Shift, float& x, float& y) {
        downs.push_back({Button, Shift, x, y});
    }
    void picArea_Click() { area.push_back("Click"); }
    void picArea_DblClick() { area.push_back("DblClick"); }
    void picArea_MouseDown(short& Button, short&, float&, float&) {
        area.push_back("Down " + std::to_string(Button));
    }
    void picArea_MouseUp(short& Button, short&, float&, float&) {
        area.push_back("Up " + std::to_string(Button));
    }
    void txtName_KeyDown(short& KeyCode, short& Shift) { keys.push_back({KeyCode, Shift}); }
    // Keeps the character as typed, so Return ends up in the text as a carriage return.
    void txtName_KeyPress(short& KeyAscii) { typed.push_back(static_cast<char16_t>(KeyAscii)); }

    struct Down {
        short button, shift;
        float x, y;
    };
    struct Key {
        short code, shift;
    };
    std::vector<std::string> clicks;
    std::vector<std::string> area;
    std::vector<Down> downs;
    std::vector<Key> keys;
    std::u16string typed;
};

class InputTest : public GuiTest {
protected:
    // Waits for the focus as well as the window, because keys sent earlier would go elsewhere. It
    // uses EXPECT because ASSERT cannot be used in a function that returns a value.
    Buttons& show() {
        auto& f = forms::instance<Buttons>();
        f.Show();
        EXPECT_TRUE(testing::waitForWindow(f));
        EXPECT_TRUE(testing::waitForFocus(f));
        return f;
    }
};

TEST_F(InputTest, ClickOnAButtonRaisesItsClickAndADisabledOneRaisesNothing) {
    auto& f = show();
    testing::click(f, f.cmdOff());
    testing::click(f, f.cmdThird());
    // The input arrives in order: once Third's click is in, Off's had its turn.
    ASSERT_TRUE(testing::waitUntil([&] { return !f.clicks.empty(); }));
    EXPECT_EQ(f.clicks, (std::vector<std::string>{"Third"}));

    // The same click on the same spot now counts, so the silence before came from Enabled and not
    // from a missed target.
    f.cmdOff().Enabled(true);
    testing::click(f, f.cmdOff());
    ASSERT_TRUE(testing::waitUntil([&] { return f.clicks.size() == 2; }));
    EXPECT_EQ(f.clicks.back(), "Off");
}

TEST_F(InputTest, MouseDownGetsButtonShiftAndThePointInTwips) {
    auto& f = show();
    // 10 pixels right of and 6 below the button's corner: 150 and 90 twips.
    testing::xdotool({"keydown", "shift"});
    // The point is given in pixels of the client area: the button's corner at 20 plus the offset
    // gives (30, 26).
    testing::click(f, 300 / 15 + 10, 300 / 15 + 6);
    // Released before the first ASSERT, which could leave the test with Shift still held down for
    // the tests that follow.
    testing::xdotool({"keyup", "shift"});
    ASSERT_TRUE(testing::waitUntil([&] { return !f.downs.empty(); }));
    EXPECT_EQ(f.downs[0].button, forms::vbLeftButton);
    EXPECT_EQ(f.downs[0].shift, forms::vbShiftMask);
    EXPECT_FLOAT_EQ(f.downs[0].x, 150);
    EXPECT_FLOAT_EQ(f.downs[0].y, 90);
    EXPECT_TRUE(testing::waitUntil([&] { return f.clicks.size() == 1; }));
}

TEST_F(InputTest, ADoubleClickAndARightClick) {
    auto& f = show();
    forms::PixelRect r = testing::windowOf(f).screenRect();
    // picArea starts at pixel (240, 80) and measures 120 by 80, so 30 pixels in from its corner is
    // well inside it.
    const std::string x = std::to_string(r.x + 3600 / 15 + 30), y = std::to_string(r.y + 1200 / 15 + 30);
    // The two clicks go out in one call, 60 ms apart, close enough to count as a double click.
    testing::xdotool({"mousemove", x, y, "click", "--repeat", "2", "--delay", "60", "1"});
    // Gives no position, as the pointer is still where the double click left it.
    testing::xdotool({"click", "3"});
    // The right button's release is the last event sent, so once it is recorded the earlier ones
    // are in too.
    ASSERT_TRUE(testing::waitUntil([&] { return !f.area.empty() && f.area.back() == "Up 2"; }));
    // The first click, then the second press as a double click in place of its MouseDown;
    // the right button clicks nothing.
    ASSERT_GE(f.area.size(), 7u);
    // The size check above keeps begin() + 5 and end() - 2 inside the vector.
    EXPECT_EQ(std::vector<std::string>(f.area.begin(), f.area.begin() + 5),
              (std::vector<std::string>{"Down 1", "Up 1", "Click", "DblClick", "Up 1"}));
    EXPECT_EQ(std::count(f.area.begin(), f.area.end(), "DblClick"), 1);
    EXPECT_EQ(std::vector<std::string>(f.area.end() - 2, f.area.end()),
              (std::vector<std::string>{"Down 2", "Up 2"}));
}

TEST_F(InputTest, TabMovesTheFocusInTabIndexOrderSkippingTheDisabled) {
    auto& f = show();
    // The first in tab order that can take the focus: Off (0) is disabled, so Third (1).
    ASSERT_EQ(f.ActiveControl(), &f.cmdThird());
    // Each key waits for its effect, so a wrong stop is caught at the step where it happens.
    testing::pressKeys({"Tab"});
    ASSERT_TRUE(testing::waitUntil([&] { return f.ActiveControl() == &f.cmdGo(); }));
    testing::pressKeys({"Tab"});
    ASSERT_TRUE(testing::waitUntil([&] { return f.ActiveControl() == &f.txtName(); }));
    // From the last stop the focus wraps to the start, where Off is disabled and is passed over
    // again. picArea never gets a turn.
    testing::pressKeys({"Tab"});
    ASSERT_TRUE(testing::waitUntil([&] { return f.ActiveControl() == &f.cmdThird(); }));
    // Backwards from Third, the search passes Off and wraps round to txtName.
    testing::pressKeys({"shift+Tab"});
    ASSERT_TRUE(testing::waitUntil([&] { return f.ActiveControl() == &f.txtName(); }));
    EXPECT_TRUE(f.clicks.empty());
}

TEST_F(InputTest, KeysReachTheFocusedControlWithCodesAndTypedCharacters) {
    auto& f = show();
    f.txtName().SetFocus();
    testing::typeText("aB1");
    testing::pressKeys({"Return"});
    // Four characters are expected: a, B, 1 and the carriage return of the Return key.
    ASSERT_TRUE(testing::waitUntil([&] { return f.typed.size() == 4; }));
    EXPECT_EQ(f.typed, u"aB1\r");
    std::vector<std::pair<short, short>> codes;
    // Code 16 is the press of Shift itself, sent to make the capital B, and is left out. The
    // others name the key and not the character: "a" gives 'A' with no shift, and "B" gives 'B'
    // with the Shift mask.
    for (auto k : f.keys)
        if (k.code != 16) codes.emplace_back(k.code, k.shift);
    EXPECT_EQ(codes, (std::vector<std::pair<short, short>>{
                         {'A', 0}, {'B', forms::vbShiftMask}, {'1', 0}, {13, 0}}));
}

TEST_F(InputTest, AnAccessKeyClicksItsButton) {
    auto& f = show();
    // The letter comes from the caption "&Go". The focus starts on Third, so the last check shows
    // that an access key moves it as well.
    testing::pressKeys({"alt+g"});
    ASSERT_TRUE(testing::waitUntil([&] { return !f.clicks.empty(); }));
    EXPECT_EQ(f.clicks, (std::vector<std::string>{"Go"}));
    EXPECT_EQ(f.ActiveControl(), &f.cmdGo());
}

TEST_F(InputTest, ADisabledFormTakesNoInput) {
    auto& f = show();
    f.Enabled(false);
    testing::click(f, f.cmdThird());
    testing::pressKeys({"alt+g"});
    // No event is expected, so there is nothing to wait for. The queue must be emptied first, or
    // an empty list would only mean that the input had not arrived yet.
    testing::drainInput();
    EXPECT_TRUE(f.clicks.empty());
    f.Enabled(true);
    testing::click(f, f.cmdGo());
    ASSERT_TRUE(testing::waitUntil([&] { return !f.clicks.empty(); }));
    // Exactly one entry: the input sent while the form was disabled was dropped, not kept for
    // later.
    EXPECT_EQ(f.clicks, (std::vector<std::string>{"Go"}));
}

TEST_F(InputTest, TheControlUnderThePointerSetsTheCursorAndShowsItsToolTip) {
    auto& f = show();
    // Third is the control with both a pointer and a tooltip in the form data; its corner is at
    // pixel (260, 20).
    testing::moveMouse(f, 3900 / 15 + 20, 300 / 15 + 10);
    ASSERT_TRUE(testing::waitUntil([&] { return testing::cursorOf(f) != nullptr; }));
    EXPECT_TRUE(testing::waitUntil([] { return testing::toolTipShown() == "芝麻关门"; }));
    // Over the form itself: the default pointer, no tooltip.
    testing::moveMouse(f, 10, 150);
    EXPECT_TRUE(testing::waitUntil([&] { return testing::cursorOf(f) == nullptr; }));
    EXPECT_TRUE(testing::waitUntil([] { return testing::toolTipShown().empty(); }));
}

TEST_F(InputTest, AButtonMayUnloadItsOwnFormFromItsClick) {
    auto& f = show();
    f.closeOnThird = true;
    testing::click(f, f.cmdThird());
    ASSERT_TRUE(testing::waitUntil([&] { return !f.loaded(); }));
    // The form object is still there after the unload, so its record can be read; its window is
    // what went.
    EXPECT_EQ(f.clicks, (std::vector<std::string>{"Third"}));
    EXPECT_TRUE(backend().windows().empty());
}

TEST_F(InputTest, ACustomPointerShowsItsPicture) {
    auto& f = show();
    // The source pixels are 0x00BBGGRR, so 0x000000FF is red. The display's image has alpha on top
    // and red next, so the same pixel reads back as 0xFFFF0000.
    std::vector<std::uint32_t> pixels(32 * 32, 0x000000FF);  // red
    std::vector<std::uint8_t> alpha(32 * 32, 255);
    // One clear pixel in the corner shows whether transparency gets through to the display.
    alpha[0] = 0;
    // 99 selects the picture given by MouseIcon, so the two are set together.
    f.cmdGo().MousePointer(99);
    f.cmdGo().MouseIcon(gdi::createPicture(32, 32, pixels.data(), gdi::PictureType::Icon, alpha));
    testing::moveMouse(f, 300 / 15 + 20, 300 / 15 + 10);
    // What the display draws: the picture, transparent where it is, with its hot spot.
    ASSERT_TRUE(testing::waitUntil([] {
        // Waits on pixel 1, the first opaque one; pixel 0 is the clear one and is checked
        // afterwards by its alpha byte.
        auto p = testing::pointerImage();
        return p.width == 32 && p.height == 32 && p.pixels[1] == 0xFFFF0000u;
    }));
    auto p = testing::pointerImage();
    EXPECT_EQ(p.pixels[0] >> 24, 0u);
    // The picture was made without a hot spot, and the pointer then uses its top left corner.
    EXPECT_EQ(p.hotX, 0);
    EXPECT_EQ(p.hotY, 0);
}

}  // namespace
}  // namespace platform::desktop
