// Forms as windows: full screen without a frame, out of the task bar, a fixed dialog centred
// with a close box, what the display shows of a form.
#include <gtest/gtest.h>

#include "platform/desktop/testing/GuiTest.h"
#include "platform/forms/Forms.h"

namespace platform::desktop {
namespace {

using testing::GuiTest;

// The intro screen's frame: borderless, maximized, not in the task bar, centred, black.
const forms::FormSource kIntro{"Intro.frm",
                               R"(
begin Form Intro
  Caption = "Intro"
  BackColor = 0x00000000
  BorderStyle = 0
  WindowState = 2
  ShowInTaskbar = False
  StartUpPosition = 2
  Width = 12000
  Height = 9000
end
)",
                               {}};

struct Intro : forms::Form {
    Intro() : Form(kIntro) {}
};

class WindowTest : public GuiTest {};

TEST_F(WindowTest, ABorderlessMaximizedFormCoversTheScreenOutOfTheTaskBar) {
    auto& f = forms::instance<Intro>();
    f.Show();
    ASSERT_TRUE(testing::waitForWindow(f));
    forms::PixelRect screen = desktop->screenBounds();
    EXPECT_EQ(screen, (forms::PixelRect{0, 0, 1024, 768}));
    EXPECT_EQ(testing::windowOf(f).screenRect(), screen);
    EXPECT_FLOAT_EQ(f.Width(), 1024 * 15);
    EXPECT_FLOAT_EQ(f.Height(), 768 * 15);

    unsigned long xid = testing::windowOf(f).xid();
    ASSERT_NE(xid, 0u);
    EXPECT_NE(testing::windowProperty(xid, "_NET_WM_STATE").find("_NET_WM_STATE_SKIP_TASKBAR"),
              std::string::npos);
    // No title bar, no border, no close box.
    auto hints = testing::motifHints(xid);
    EXPECT_EQ(hints.decorations, 0u);
    EXPECT_EQ(hints.functions & testing::MotifHints::kClose, 0u);
}

TEST_F(WindowTest, TheCaptionIsTheWindowsTitle) {
    auto& f = forms::instance<Intro>();
    f.Show();
    ASSERT_TRUE(testing::waitForWindow(f));
    unsigned long xid = testing::windowOf(f).xid();
    EXPECT_NE(testing::windowProperty(xid, "_NET_WM_NAME").find("\"Intro\""), std::string::npos);
    f.Caption(u"自由落体");
    EXPECT_TRUE(testing::waitUntil([&] {
        return testing::windowProperty(xid, "_NET_WM_NAME").find("\"自由落体\"") != std::string::npos;
    }));
}

TEST_F(WindowTest, TheFormsIconIsTheWindowsIcon) {
    auto& f = forms::instance<Intro>();
    std::vector<std::uint32_t> pixels(32 * 32, 0x00FF0000);
    f.Icon(gdi::createPicture(32, 32, pixels.data(), gdi::PictureType::Icon));
    f.Show();
    ASSERT_TRUE(testing::waitForWindow(f));
    std::string icon = testing::windowProperty(testing::windowOf(f).xid(), "_NET_WM_ICON");
    EXPECT_NE(icon.find("Icon (32 x 32)"), std::string::npos) << icon.substr(0, 80);
}

}  // namespace
}  // namespace platform::desktop
