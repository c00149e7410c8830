// The picture button hosted on a form from form data, created through COM by its class
// identifier from ARESBUTTONPRO.OCX registered into the test's own registry.
#include <gtest/gtest.h>

#include "platform/com/LateBound.h"
#include "platform/com/Strings.h"
#include "platform/forms/App.h"
#include "platform/forms/Forms.h"
#include "platform/forms/OleControl.h"
#include "platform/outside/AresButton/AresButtonIds.h"
#include "platform/outside/testing/OutsideTest.h"

namespace platform::outside {
namespace {

using forms::MouseAction;
using forms::OleControl;

constexpr gdi::COLORREF kBlue = 0x00FF0000;   // the normal face
constexpr gdi::COLORREF kGreen = 0x0000FF00;  // under the pointer
constexpr gdi::COLORREF kRed = 0x000000FF;    // pressed
constexpr gdi::COLORREF kWhite = 0x00FFFFFF;  // the caption
constexpr gdi::COLORREF kForm = 0x00404040;

// Two panel buttons of 97 x 20 pixels, at (20, 20) and (20, 60).
const char* const kHostText = R"FD(
begin Form Host
  BorderStyle = 0
  Width = 3000
  Height = 1500
  BackColor = 0x00404040
  begin Object AresButton1
    Class = {F4732CE6-9A6C-11D2-8018-0080AD70A386}
    Left = 300
    Top = 300
    Width = 1455
    Height = 300
    TabIndex = 1
    group Stored
      _extentx = i4 2566
      _extenty = i4 529
      Text = str "开  始"
      FaceNormal = bytes file "normal.bmp"
      FaceHover = bytes file "hover.bmp"
      FacePressed = bytes file "pressed.bmp"
      ForeColor = i4 0x00FFFFFF
      FontName = str "宋体"
      FontSize = r4 10.5
      FontBold = bool True
      FontCharset = i2 134
    end
  end
  begin Object AresButton2
    Class = {F4732CE6-9A6C-11D2-8018-0080AD70A386}
    Left = 300
    Top = 900
    Width = 1455
    Height = 300
    TabIndex = 2
    group Stored
      Text = str "分  析"
      FaceNormal = bytes file "normal.bmp"
      FaceHover = bytes file "hover.bmp"
    end
  end
end
)FD";

struct Host : forms::Form {
    explicit Host(const forms::FormSource& s) : Form(s) {
        FORMS_HANDLE(AresButton1, Click);
        FORMS_HANDLE(AresButton2, Click);
    }
    void AresButton1_Click() { ++clicks1; }
    void AresButton2_Click() { ++clicks2; }
    OleControl& AresButton1() { return control<OleControl>(u"AresButton1"); }
    OleControl& AresButton2() { return control<OleControl>(u"AresButton2"); }
    int clicks1 = 0;
    int clicks2 = 0;
};

class AresButtonTest : public testing::ControlLibraryTest {
  protected:
    AresButtonTest() : ControlLibraryTest(ARESBUTTON_LIBRARY) {}

    void SetUp() override {
        ControlLibraryTest::SetUp();
        data.asset("normal.bmp", testing::solidBmp(97, 20, kBlue))
            .asset("hover.bmp", testing::solidBmp(97, 20, kGreen))
            .asset("pressed.bmp", testing::solidBmp(97, 20, kRed));
        host = std::make_unique<Host>(data.source());
        host->Show();
    }
    void TearDown() override {
        host.reset();
        ControlLibraryTest::TearDown();
    }

    // A pixel of the first button, from its top-left corner; the corner's own pixels lie
    // outside the caption and the focus rectangle.
    gdi::COLORREF pixel1(int x = 0, int y = 0) { return h->snapshot(*host).pixel(20 + x, 20 + y); }
    void mouse(MouseAction a, int x, int y, short button = forms::vbLeftButton) {
        h->mouse(*host, a, x, y, a == MouseAction::Move ? 0 : button);
    }

    testing::TestFormData data{"Host.frm", kHostText};
    std::unique_ptr<Host> host;
};

TEST_F(AresButtonTest, RegistersUnderItsIdentifiersAndUnregistersCleanly) {
    checkRegistration({CLSID_AresButton, u"ARESBUTTONLib.AresButton", IID__AresButton,
                       DIID___AresButton, u"ARESBUTTONPRO.OCX"});
}

TEST_F(AresButtonTest, ReadsItsTextBackExactlyAsStoredAndAsWritten) {
    OleControl& b = host->AresButton1();
    EXPECT_EQ(b.get(com::DISPID_TEXT).toString(), u"开  始");
    const std::u16string cases[] = {u"暂  停", u"", u"  分  析  ", u"复\u3000位", u"a\tb"};
    for (const auto& text : cases) {
        b.put(com::DISPID_TEXT, com::Variant(text));
        EXPECT_EQ(b.get(com::DISPID_TEXT).toString(), text);
        EXPECT_EQ(b.get(u"Text").toString(), text);
        EXPECT_EQ(com::getProperty(b.extender().get(), u"Text").toString(), text);
    }
    // The text goes into the stored set as it stands and comes back from it.
    b.put(u"Text", com::Variant(u"暂  停"));
    EXPECT_TRUE(b.dirty());
    std::string saved = forms::writeFormData(host->saveDesign());
    testing::TestFormData again("Again.frm", saved);
    Host copy(again.source());
    copy.load();
    EXPECT_EQ(copy.AresButton1().get(u"Text").toString(), u"暂  停");
    EXPECT_EQ(copy.AresButton2().get(u"Text").toString(), u"分  析");
    EXPECT_EQ(copy.AresButton1().saveStored()->toBytes(), b.saveStored()->toBytes());
}

TEST_F(AresButtonTest, ShowsItsFacesUnderThePointerAndWhilePressed) {
    EXPECT_EQ(pixel1(), kBlue);
    mouse(MouseAction::Move, 30, 25);
    EXPECT_EQ(pixel1(), kGreen);
    mouse(MouseAction::Down, 30, 25);
    EXPECT_EQ(pixel1(), kRed);
    // Dragged off while held: the normal face; back on: pressed again.
    mouse(MouseAction::Move, 30, 50);
    EXPECT_EQ(pixel1(), kBlue);
    mouse(MouseAction::Move, 31, 26);
    EXPECT_EQ(pixel1(), kRed);
    mouse(MouseAction::Up, 31, 26);
    EXPECT_EQ(pixel1(), kGreen);
    EXPECT_EQ(host->clicks1, 1);
    // Released off the button: no click, the normal face.
    mouse(MouseAction::Down, 30, 25);
    mouse(MouseAction::Move, 200, 25);
    mouse(MouseAction::Up, 200, 25);
    EXPECT_EQ(pixel1(), kBlue);
    EXPECT_EQ(host->clicks1, 1);
    // Moving on to the other button takes the hover face with it.
    mouse(MouseAction::Move, 30, 25);
    EXPECT_EQ(pixel1(), kGreen);
    mouse(MouseAction::Move, 30, 65);
    EXPECT_EQ(pixel1(), kBlue);
    EXPECT_EQ(h->snapshot(*host).pixel(20, 60), kGreen);
}

TEST_F(AresButtonTest, DrawsItsCaptionCentredOverTheFaceInItsFontAndColour) {
    host->AresButton2().SetFocus();  // no focus rectangle on the first
    auto shot = h->snapshot(*host);
    shot.savePng(com::toUtf8(forms::App().Path) + "/outside_aresbutton.png");
    const gdi::Rect button{20, 20, 117, 40};
    auto ink = shot.inkBounds(button, kBlue);
    ASSERT_TRUE(ink);
    int left = ink->left - button.left, right = button.right - ink->right;
    int top = ink->top - button.top, bottom = button.bottom - ink->bottom;
    EXPECT_LE(std::abs(left - right), 2) << left << " " << right;
    EXPECT_LE(std::abs(top - bottom), 3) << top << " " << bottom;
    // Two characters of 14 pixels with two spaces between them.
    EXPECT_GE(ink->right - ink->left, 30);
    EXPECT_LE(ink->right - ink->left, 60);
    int light = 0;
    for (int y = ink->top; y < ink->bottom; ++y)
        for (int x = ink->left; x < ink->right; ++x) {
            gdi::COLORREF c = shot.pixel(x, y);
            light += (c & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) > 0xC0 && ((c >> 16) & 0xFF) > 0xC0;
        }
    EXPECT_GT(light, 20) << "a white caption";
    // Around the caption the face shows as it is.
    EXPECT_EQ(shot.pixel(20, 20), kBlue);
    EXPECT_EQ(shot.pixel(116, 39), kBlue);
    EXPECT_EQ(shot.pixel(19, 20), kForm);
    // The other button's caption is in the default colour, black.
    auto other = shot.inkBounds({23, 63, 114, 77}, kBlue);
    ASSERT_TRUE(other);
    EXPECT_EQ(shot.pixel(other->left, other->top) & 0xFF, 0u);

    // Pressed, the caption moves one pixel down and right with the face.
    mouse(MouseAction::Down, 30, 25);
    const gdi::Rect inside{23, 23, 114, 37};  // within the focus rectangle
    auto pressed = h->snapshot(*host).inkBounds(inside, kRed);
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->left, ink->left + 1);
    EXPECT_EQ(pressed->top, ink->top + 1);
    mouse(MouseAction::Up, 30, 25);

    // The caption changes with Text.
    host->AresButton1().put(u"Text", com::Variant(u""));
    EXPECT_FALSE(h->snapshot(*host).inkBounds(inside, kGreen));
}

TEST_F(AresButtonTest, WhatChangedUnseenShowsOnceLookedAtAndTheHostIsTold) {
    // A change on a shown form asks the host to paint the button again.
    h->windowOf(*host)->takeInvalid();
    host->AresButton1().put(u"Text", com::Variant(u""));
    bool told = false;
    for (const auto& r : h->windowOf(*host)->takeInvalid())
        told |= r.x <= 20 && r.y <= 20 && r.x + r.width >= 117 && r.y + r.height >= 40;
    EXPECT_TRUE(told);

    // Wider, the face stretches over the new size, through the host's paint and through the
    // surface's pixels alike, also on a form that was never shown.
    Host unseen(data.source());
    unseen.load();
    for (Host* form : {host.get(), &unseen}) {
        OleControl& b = form->AresButton1();
        b.put(u"Text", com::Variant(u""));
        b.Width(2400);
        const gdi::Bitmap* px = b.activeControl()->Pixels();
        ASSERT_EQ(px->width, 160);
        EXPECT_EQ(px->at(159, 19) & 0x00FFFFFF, kBlue);
        EXPECT_EQ(px->at(80, 10) & 0x00FFFFFF, kBlue);
    }
    unseen.Show();
    EXPECT_EQ(h->snapshot(unseen).pixel(20 + 159, 20), kBlue);
    EXPECT_EQ(h->snapshot(*host).pixel(20 + 159, 39), kBlue);
}

TEST_F(AresButtonTest, TakesTheFocusAndShowsItWithADottedRectangle) {
    // The first in the tab order has the focus when the form shows.
    EXPECT_EQ(host->ActiveControl(), &host->AresButton1());
    host->AresButton2().SetFocus();
    EXPECT_EQ(pixel1(2, 2), kBlue);
    com::callMethod(host->AresButton1().extender().get(), u"SetFocus");
    EXPECT_EQ(host->ActiveControl(), &host->AresButton1());
    EXPECT_EQ(pixel1(2, 2), kBlue ^ 0x00FFFFFF);
    EXPECT_EQ(pixel1(3, 2), kBlue);
    EXPECT_EQ(pixel1(4, 2), kBlue ^ 0x00FFFFFF);
    // Tab takes it to the next button.
    h->key(*host, 9);
    EXPECT_EQ(host->ActiveControl(), &host->AresButton2());
    EXPECT_EQ(pixel1(2, 2), kBlue);
    EXPECT_EQ(h->snapshot(*host).pixel(22, 62), kBlue ^ 0x00FFFFFF);
    // A click focuses the button clicked.
    h->click(*host, host->AresButton1());
    EXPECT_EQ(host->ActiveControl(), &host->AresButton1());
}

TEST_F(AresButtonTest, SpaceAndEnterClickTheFocusedButton) {
    host->AresButton1().SetFocus();
    h->key(*host, 32);
    EXPECT_EQ(host->clicks1, 1);
    h->key(*host, 13);
    EXPECT_EQ(host->clicks1, 2);
    // Space presses the button and clicks as it goes up.
    h->keyDown(*host, 32);
    EXPECT_EQ(pixel1(), kRed);
    EXPECT_EQ(host->clicks1, 2);
    h->keyUp(*host, 32);
    EXPECT_EQ(pixel1(), kBlue);
    EXPECT_EQ(host->clicks1, 3);
    // Other keys do not click; the other button's keys are its own.
    h->key(*host, 'A');
    EXPECT_EQ(host->clicks1, 3);
    host->AresButton2().SetFocus();
    h->key(*host, 13);
    EXPECT_EQ(host->clicks1, 3);
    EXPECT_EQ(host->clicks2, 1);
}

TEST_F(AresButtonTest, ADisabledButtonDrawsGreyedAndRaisesNoClick) {
    struct Case {
        const char* how;
        void (*disable)(OleControl&, bool enabled);
    } cases[] = {
        {"its own Enabled",
         [](OleControl& b, bool on) { b.put(com::DISPID_ENABLED, com::Variant(on)); }},
        {"the host's Enabled",
         [](OleControl& b, bool on) {
             com::putProperty(b.extender().get(), u"Enabled", com::Variant(on));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        OleControl& b = host->AresButton1();
        b.SetFocus();
        c.disable(b, false);
        gdi::COLORREF corner = pixel1();
        EXPECT_NE(corner, kBlue);
        EXPECT_EQ(corner & 0xFF, (corner >> 8) & 0xFF) << std::hex << corner;
        EXPECT_EQ(corner & 0xFF, (corner >> 16) & 0xFF) << std::hex << corner;
        auto shot = h->snapshot(*host);
        for (int y = 20; y < 40; ++y)
            for (int x = 20; x < 117; ++x) ASSERT_NE(shot.pixel(x, y), kWhite) << "a grey caption";

        h->click(*host, b);
        h->key(*host, 32);
        h->key(*host, 13);
        EXPECT_EQ(host->clicks1, 0);
        mouse(MouseAction::Move, 30, 25);
        EXPECT_EQ(pixel1(), corner) << "no hover face";

        c.disable(b, true);
        EXPECT_EQ(pixel1(), kBlue);
        h->click(*host, b);
        EXPECT_EQ(host->clicks1, 1);
        host->clicks1 = 0;
        mouse(MouseAction::Move, 200, 80);
    }
    EXPECT_TRUE(host->AresButton1().get(com::DISPID_ENABLED).toBool());
}

}  // namespace
}  // namespace platform::outside
