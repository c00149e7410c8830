// What the display shows of a form: the run time's painting on a real window matches the
// headless snapshot of the same form, and a moving control repaints only where it was and is.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/desktop/testing/GuiTest.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"
#include "platform/gdi/Surface.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/Snapshot.h"

namespace platform::desktop {
namespace {

using forms::PixelRect;
using testing::GuiTest;

// A demonstration screen's frame: borderless, maximized, black, a panel with a ball, a label,
// a line and a button.
const forms::FormSource kPanel{"Panel.frm",
                               R"(
begin Form Panel
  Caption = "Panel"
  BackColor = 0x00000000
  BorderStyle = 0
  WindowState = 2
  ShowInTaskbar = False
  StartUpPosition = 2
  Width = 12000
  Height = 9000
  begin PictureBox Picture1
    Left = 1200
    Top = 900
    Width = 9600
    Height = 7200
    BorderStyle = 0
    BackColor = 0x00804020
    begin PictureBox PicBall
      Left = 885
      Top = 750
      Width = 360
      Height = 360
      BorderStyle = 0
      BackColor = 0x000000FF
    end
    begin Label Label1
      Caption = "0s"
      Left = 5250
      Top = 825
      Width = 975
      Height = 300
      BackStyle = 1
      BackColor = 0x0000FFFF
      ForeColor = 0x00000000
    end
    begin Line Lilili
      X1 = 840
      Y1 = 3000
      X2 = 5100
      Y2 = 3000
      BorderColor = 0x00FFFFFF
      BorderWidth = 3
    end
    begin CommandButton Command1
      Caption = "Go"
      Left = 6000
      Top = 4500
      Width = 1455
      Height = 300
    end
  end
  begin Timer TimDow
    Interval = 50
    Enabled = False
  end
end
)",
                               {}};

struct Panel : forms::Form {
    Panel() : Form(kPanel) { FORMS_HANDLE(TimDow, Timer); }
    forms::PictureBox& PicBall() { return control<forms::PictureBox>(u"PicBall"); }
    forms::PictureBox& Picture1() { return control<forms::PictureBox>(u"Picture1"); }
    forms::Timer& TimDow() { return control<forms::Timer>(u"TimDow"); }
    void TimDow_Timer() {
        PicBall().Top(PicBall().Top() + 150);
        if (++moves == 5) TimDow().Enabled(false);
    }
    int moves = 0;
};

class PaintTest : public GuiTest {};

// The panel's pixels: the panel starts at (80, 60), the ball at (59, 50) inside it.
constexpr int kPanelX = 80, kPanelY = 60;

TEST_F(PaintTest, TheWindowShowsWhatTheHeadlessSnapshotShows) {
    // The headless picture of the same form on a screen of the same size, through a PNG file.
    const std::string png =
        (std::filesystem::temp_directory_path() / ("panel-" + std::to_string(getpid()) + ".png"))
            .string();
    {
        auto& h = headless::install();
        h.setScreen({0, 0, 1024, 768});
        forms::instance<Panel>().Show();
        ASSERT_TRUE(h.savePng(forms::instance<Panel>(), png));
        forms::resetForms();
    }
    auto expected = headless::Snapshot::loadPng(png);
    std::filesystem::remove(png);
    ASSERT_TRUE(expected.has_value());
    ASSERT_EQ(expected->width(), 1024);
    ASSERT_EQ(expected->height(), 768);

    desktop = &install();
    auto& f = forms::instance<Panel>();
    f.Show();
    ASSERT_TRUE(testing::waitForWindow(f));
    testing::Screenshot shot = testing::screenshot(f);
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 768);

    struct Key {
        const char* what;
        int x, y;
        gdi::COLORREF color;
    } keys[] = {
        {"form, top left", 2, 2, 0x000000},
        {"form, beyond the design size", 1000, 700, 0x000000},
        {"panel", kPanelX + 5, kPanelY + 5, 0x804020},
        {"panel, lower right", kPanelX + 635, kPanelY + 475, 0x804020},
        {"ball", kPanelX + 59 + 12, kPanelY + 50 + 12, 0x0000FF},
        {"label's background", kPanelX + 350 + 60, kPanelY + 55 + 2, 0x00FFFF},
        {"line", kPanelX + 200, kPanelY + 200, 0xFFFFFF},
        {"panel under the line", kPanelX + 200, kPanelY + 203, 0x804020},
    };
    for (const auto& k : keys) {
        EXPECT_EQ(expected->pixel(k.x, k.y), k.color) << "headless: " << k.what;
        EXPECT_EQ(shot.pixel(k.x, k.y), expected->pixel(k.x, k.y)) << k.what;
    }
    // The button: its middle (caption and face) as headless paints it.
    for (int dx = -20; dx <= 20; dx += 4)
        EXPECT_EQ(shot.pixel(kPanelX + 448 + dx, kPanelY + 310),
                  expected->pixel(kPanelX + 448 + dx, kPanelY + 310))
            << "button at dx " << dx;
    std::size_t differ = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (shot.pixel(x, y) != expected->pixel(x, y)) ++differ;
    // Text may be smoothed a little differently on the display; nothing else may differ.
    EXPECT_LT(differ, 200u) << differ << " pixels differ";
}

TEST_F(PaintTest, AMovingBallRepaintsItsOldAndNewPlacesNotTheScreen) {
    auto& f = forms::instance<Panel>();
    f.Show();
    ASSERT_TRUE(testing::waitForWindow(f));
    DesktopWindow& w = testing::windowOf(f);
    w.takePainted();
    f.TimDow().Enabled(true);
    ASSERT_TRUE(testing::waitUntil([&] { return f.moves == 5; }));
    ASSERT_TRUE(testing::waitForPaint());
    std::vector<PixelRect> painted = w.takePainted();
    ASSERT_FALSE(painted.empty());
    const int ballX = kPanelX + 59;
    for (const PixelRect& r : painted) {
        // Old and new places together: 24 pixels wide, 24 + 10 high, and a pixel's margin.
        EXPECT_LE(r.width, 24 + 4);
        EXPECT_LE(r.height, 24 + 10 * 5 + 4);
        EXPECT_GE(r.x, ballX - 2);
        EXPECT_LE(r.x + r.width, ballX + 24 + 2);
    }
    testing::Screenshot shot = testing::screenshot(f);
    const int top = kPanelY + 50 + 5 * 10;
    EXPECT_EQ(shot.pixel(ballX + 12, top + 12), 0x0000FFu);          // where it is
    EXPECT_EQ(shot.pixel(ballX + 12, kPanelY + 50 + 5), 0x804020u);  // where it was
}

TEST_F(PaintTest, DrawingOnASurfaceShowsAtOnceAndAnUncoveredWindowShowsItsLayers) {
    auto& f = forms::instance<Panel>();
    f.Show();
    ASSERT_TRUE(testing::waitForWindow(f));
    // Straight onto the panel's window (no persistent image), under where a box will open.
    const gdi::Rect block{432 - 10, 324 - 10, 432 + 10, 324 + 10};
    gdi::fillRect(f.Picture1().hDC(), block, 0x0000FF00);
    ASSERT_TRUE(testing::waitForPaint());
    EXPECT_EQ(testing::screenshot(f).pixel(kPanelX + 432, kPanelY + 324), 0x00FF00u);

    // A box covers it and goes: the window paints its surfaces again from their layers, as a
    // window's own drawing never survived being covered.
    testing::Steps steps;
    steps.then([] { return testing::messageBox() != nullptr; },
               [] { testing::click(testing::messageBoxButton(testing::messageBox(), "OK")); });
    forms::MsgBox(u"Covering the drawing", forms::vbOKOnly, u"Cover");
    ASSERT_TRUE(testing::waitUntil([&] {
        return testing::messageBox() == nullptr &&
               testing::screenshot(f).pixel(kPanelX + 432, kPanelY + 324) == 0x804020u;
    }));
}

}  // namespace
}  // namespace platform::desktop
