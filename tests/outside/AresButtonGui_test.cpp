// The picture button on a real window: created through COM from ARESBUTTONPRO.OCX registered
// into the test's own registry, shown by the desktop backend, and pressed with the pointer and
// the keyboard through the X server.
#include <gtest/gtest.h>

#include "platform/com/ClassCreation.h"
#include "platform/com/LateBound.h"
#include "platform/com/TestRegistry.h"
#include "platform/desktop/testing/GuiTest.h"
#include "platform/forms/Forms.h"
#include "platform/forms/OleControl.h"
#include "platform/outside/testing/OutsideTest.h"

namespace platform::outside {
namespace {

using namespace platform::desktop::testing;

// A COLORREF holds red in its lowest byte and blue in its third, so this value is pure blue.
constexpr gdi::COLORREF kBlue = 0x00FF0000;
constexpr gdi::COLORREF kGreen = 0x0000FF00;

// At 15 twips a pixel the button starts at pixel 20,20 and measures 97 x 20, the exact size of the
// two face bitmaps.
const char* const kHostText = R"FD(
begin Form Host
  Caption = "Host"
  BorderStyle = 1
  ClientWidth = 3000
  ClientHeight = 1500
  BackColor = 0x00404040
  begin Object AresButton1
    Class = {F4732CE6-9A6C-11D2-8018-0080AD70A386}
    Left = 300
    Top = 300
    Width = 1455
    Height = 300
    TabIndex = 1
    group Stored
      Text = str "开  始"
      FaceNormal = bytes file "normal.bmp"
      FaceHover = bytes file "hover.bmp"
      ForeColor = i4 0x00FFFFFF
      FontName = str "宋体"
      FontSize = r4 10.5
      FontBold = bool True
      FontCharset = i2 134
    end
  end
end
)FD";

struct Host : forms::Form {
    explicit Host(const forms::FormSource& s) : Form(s) { FORMS_HANDLE(AresButton1, Click); }
    void AresButton1_Click() { ++clicks; }
    forms::OleControl& AresButton1() { return control<forms::OleControl>(u"AresButton1"); }
    int clicks = 0;
};

class AresButtonGuiTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Registration must come before a form is built, because the form creates the button by
        // its class id.
        auto r = testing::regsvr({ARESBUTTON_LIBRARY});
        ASSERT_EQ(r.status, 0) << r.output;
        data.asset("normal.bmp", testing::solidBmp(97, 20, kBlue))
            .asset("hover.bmp", testing::solidBmp(97, 20, kGreen));
    }
    // The base class tears down first, so that the library is no longer in use when COM is asked
    // to unload it.
    void TearDown() override {
        GuiTest::TearDown();
        com::CoFreeUnusedLibraries();
    }

    // Being a member, the registry is in place before SetUp registers the control.
    com::testing::TestRegistry registry;
    testing::TestFormData data{"Host.frm", kHostText};
};

TEST_F(AresButtonGuiTest, ClickedWithThePointerAndTheKeyboard) {
    Host host(data.source());
    host.Show();
    ASSERT_TRUE(waitForWindow(host));
    // One pixel inside the button's top left corner, clear of the centre.
    EXPECT_EQ(screenshot(host).pixel(21, 21), kBlue);

    moveMouse(host, 60, 30);
    EXPECT_TRUE(waitUntil([&] { return screenshot(host).pixel(21, 21) == kGreen; }))
        << "the hover face";
    click(host, host.AresButton1());
    // Waiting for each count before sending the next input ties every click to the input that
    // caused it.
    EXPECT_TRUE(waitUntil([&] { return host.clicks == 1; }));
    pressKeys({"space"});
    EXPECT_TRUE(waitUntil([&] { return host.clicks == 2; }));
    pressKeys({"Return"});
    EXPECT_TRUE(waitUntil([&] { return host.clicks == 3; }));

    // Disabled by its host: greyed, and neither the pointer nor the keyboard clicks it.
    com::putProperty(host.AresButton1().extender().get(), u"Enabled", com::Variant(false));
    EXPECT_TRUE(waitUntil([&] {
        gdi::COLORREF c = screenshot(host).pixel(21, 21);
        // Grey is tested as red equal to blue. The green face has 0 in both and would pass that,
        // so the two faces are ruled out by name.
        return c != kBlue && c != kGreen && (c & 0xFF) == ((c >> 16) & 0xFF);
    })) << "greyed";
    click(host, host.AresButton1());
    pressKeys({"space", "Return"});
    // A click that must not happen cannot be waited for, so the input is drained and the form runs
    // a little longer before the count is checked.
    drainInput();
    runFor(100);
    EXPECT_EQ(host.clicks, 3);
}

}  // namespace
}  // namespace platform::outside
