// Velmora on a real display with a window manager, started as ./scripts/run starts it: the
// built program with the control libraries registered into the test's own registry. The intro, the go-on button and
// the animated emblem; then the whole lesson on the real clock, stage by stage, with a
// screenshot at the end of each kept for people to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "platform/com/TestRegistry.h"
#include "platform/desktop/testing/GuiTest.h"
#include "tests/velmora/gui/ProgramUnderTest.h"
#include "tests/velmora/gui/Screen.h"

namespace velmora::testing {
namespace {

namespace desktop = platform::desktop::testing;
using platform::gdi::COLORREF;

const std::string kBin = PROGRAM_FOLDER;
const std::string kArt = VELMORA_ART_DIR;
const std::string kShots = SCREENSHOT_FOLDER;

// Form2's panel lies at 1200, 900 twips: (80, 60) on the full screen.
struct Place {
    double left, top, width, height;  // twips inside the panel
    int x() const { return static_cast<int>(80 + (left + width / 2) / 15); }
    int y() const { return static_cast<int>(60 + (top + height / 2) / 15); }
};
constexpr Place kStart{7965, 3720, 1455, 300};
constexpr Place kAnalyse{7965, 4095, 1455, 300};
constexpr Place kReset{7965, 4470, 1455, 300};
constexpr Place kExit{9120, 90, 285, 255};
// The go-on button on Form1: its picture box at -15, 2280, the button at 1200, 3960 in it.
constexpr int kGoOnX = -1 + 80, kGoOnY = 152 + 264;

int px(double twips) { return static_cast<int>(60 + twips / 15); }  // panel rows
int pxX(double twips) { return static_cast<int>(80 + twips / 15); }

const COLORREF kSegment[] = {0, 0x007E98FC, 0x00A7EAEF, 0x00E6B1E7, 0x00EFD994};

class VelmoraGuiTest : public desktop::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        for (const char* lib : {"Mottlet.ocx", "ARESBUTTONPRO.OCX", "Flash.ocx", "msdxm.ocx"})
            if (!std::filesystem::exists(kBin + "/" + lib))
                GTEST_SKIP() << lib << " is not built: the program cannot create its controls";
        for (const char* lib : {"Mottlet.ocx", "ARESBUTTONPRO.OCX", "Flash.ocx", "msdxm.ocx"})
            ASSERT_EQ(desktop::runCommand({kBin + "/regsvr", kBin + "/" + lib}), 0) << lib;
        std::filesystem::create_directories(kShots);
        ballColour = picturePixel(kArt + "/demo/ball.jpg", 12, 12);
        ASSERT_NE(ballColour, platform::gdi::CLR_INVALID);
    }

    void startProgram() {
        program = std::make_unique<ProgramUnderTest>(std::vector<std::string>{kBin + "/Velmora"});
        ASSERT_TRUE(program->started());
        ASSERT_TRUE(desktop::waitUntil([] { return findWindow("Form1").has_value(); }, 10000));
        // Painted: the go-on button's face is on the screen.
        ASSERT_TRUE(desktop::waitUntil([&] {
            auto s = wholeScreen();
            return near(s.pixel(kGoOnX + 4, kGoOnY + 13),
                        picturePixel(kArt + "/intro/go_on_normal.bmp", 4, 13), 8);
        }));
    }
    void goOn() {
        desktop::xdotool({"mousemove", std::to_string(kGoOnX + 60), std::to_string(kGoOnY + 13),
                          "click", "1"});
        ASSERT_TRUE(desktop::waitUntil(
            [] { return findWindow("Form2").has_value() && !findWindow("Form1"); }, 5000));
    }
    void press(const Place& p) {
        desktop::xdotool({"mousemove", std::to_string(p.x()), std::to_string(p.y()), "click", "1"});
    }
    bool ballAt(const Screenshot& s, double topTwips) {
        return near(s.pixel(pxX(885) + 12, px(topTwips) + 12), ballColour, 24);
    }
    // The segment's colour somewhere in the column, within the panel.
    bool columnHas(const Screenshot& s, int x, COLORREF colour) {
        return countNear(s, x, 120, 1, 420, colour, 6) > 0;
    }
    void keep(const Screenshot& s, const std::string& stage) {
        EXPECT_TRUE(savePng(s, kShots + "/" + stage + ".png")) << stage;
    }
    void exitProgram() {
        press(kExit);
        ASSERT_TRUE(desktop::waitUntil([&] { return !program->running(); }, 5000));
        EXPECT_EQ(program->exitStatus(), 0);
    }

    platform::com::testing::TestRegistry registry;
    std::unique_ptr<ProgramUnderTest> program;
    COLORREF ballColour = 0;
};

TEST_F(VelmoraGuiTest, TheIntroFillsTheScreenAndGoOnOpensTheDemonstrationWithItsEmblem) {
    startProgram();
    auto intro = findWindow("Form1");
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->x, 0);
    EXPECT_EQ(intro->y, 0);
    EXPECT_EQ(intro->width, 1024);
    EXPECT_EQ(intro->height, 768);
    EXPECT_NE(desktop::windowProperty(intro->id, "_NET_WM_STATE").find("_NET_WM_STATE_FULLSCREEN"),
              std::string::npos);
    auto s = wholeScreen();
    keep(s, "intro");
    EXPECT_EQ(s.pixel(1000, 20), 0x000000u);  // black beyond the picture
    EXPECT_TRUE(near(s.pixel(399, 202), picturePixel(kArt + "/intro/intro.bmp", 400, 50), 8));

    goOn();
    auto demo = findWindow("Form2");
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->width, 1024);
    EXPECT_EQ(demo->height, 768);
    EXPECT_NE(desktop::windowProperty(demo->id, "_NET_WM_STATE").find("_NET_WM_STATE_FULLSCREEN"),
              std::string::npos);
    ASSERT_TRUE(desktop::waitUntil([&] { return ballAt(wholeScreen(), 750); }));
    keep(wholeScreen(), "demonstration");

    // The emblem at 120, 6840 in the panel shows a new frame every half second.
    std::vector<int> changes;
    auto emblem = [] { return desktop::screenshot(88, 516, 28, 18).pixels; };
    auto last = emblem();
    auto t0 = std::chrono::steady_clock::now();
    desktop::waitUntil([&] {
        auto now = emblem();
        if (now != last) {
            changes.push_back(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                   std::chrono::steady_clock::now() - t0)
                                                   .count()));
            last = now;
        }
        return changes.size() >= 4;
    }, 4000);
    ASSERT_GE(changes.size(), 4u);
    // Each frame differs from the one before, so the picture changes on every frame's turn.
    for (std::size_t i = 1; i < changes.size(); ++i)
        EXPECT_NEAR(changes[i] - changes[i - 1], 500, 150) << i;
    exitProgram();
}

TEST_F(VelmoraGuiTest, TheWholeLessonRunsOnTheRealClock) {
    startProgram();
    goOn();
    ASSERT_TRUE(desktop::waitUntil([&] { return ballAt(wholeScreen(), 750); }));

    // The fall: 43 ticks of 50 ms; the ball ends past the panel's lower edge, the marks stay.
    press(kStart);
    const double tops[] = {753.36, 1086, 2094, 3774, 6126};
    ASSERT_TRUE(desktop::waitUntil([&] { return ballAt(wholeScreen(), 6962.64); }, 6000));
    Screenshot fall;
    // The blink darkens one segment at a time: wait for a tick with all four lit.
    ASSERT_TRUE(desktop::waitUntil([&] {
        fall = wholeScreen();
        for (int k = 1; k <= 4; ++k)
            if (!columnHas(fall, pxX(1500), kSegment[k])) return false;
        return true;
    }, 4000));
    keep(fall, "fall");
    for (double top : tops) {
        EXPECT_TRUE(ballAt(fall, top)) << top;
        // The tick line through the mark's centre (the nearest pixel row, give or take one).
        EXPECT_GT(countNear(fall, pxX(1545), px(top + 180) - 1, 1, 3, 0x00FF8080, 0), 0) << top;
    }
    EXPECT_GT(countNear(fall, pxX(5250) + 2, px(825) + 2, 60, 16, 0x00FFFFFF, 48), 10);  // "4.0s"

    // Analyse: the slide puts each segment under its fifth of the top axis.
    press(kAnalyse);
    const double columns[] = {0, 3358.725, 3695.325, 4031.925, 4368.525};
    Screenshot slide;
    ASSERT_TRUE(desktop::waitUntil([&] {
        slide = wholeScreen();
        for (int k = 1; k <= 4; ++k)
            if (!columnHas(slide, pxX(columns[k]), kSegment[k])) return false;
        return true;
    }, 5000));
    keep(slide, "slide");
    EXPECT_EQ(slide.pixel(pxX(2715), px(2000)), 0x00FFFFFFu);  // the chart's vertical axis

    // The rise: all four hang from segment 1's top, cut to 1:3:5:7, with the level lines.
    const double ends[] = {0, 1295.88, 1960.92, 2625.96, 3291};
    Screenshot rise;
    ASSERT_TRUE(desktop::waitUntil([&] {
        rise = wholeScreen();
        return near(rise.pixel(pxX(columns[4]), px(1000)), kSegment[4], 6);
    }, 5000));
    keep(rise, "rise");
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(near(rise.pixel(pxX(columns[k]), px(1000)), kSegment[k], 6)) << k;
        EXPECT_TRUE(near(rise.pixel(pxX(columns[k]), px(ends[k] - 30)), kSegment[k], 6)) << k;
        EXPECT_FALSE(near(rise.pixel(pxX(columns[k]), px(ends[k] + 45)), kSegment[k], 6)) << k;
        // The dotted level line at the lower end.
        EXPECT_GT(countNear(rise, pxX(3000), px(ends[k]) - 1, 120, 3, 0x00FFFF80, 6), 10) << k;
    }

    // The delta-S marker walks the equal gaps and the lesson ends on its conclusion.
    Screenshot end;
    ASSERT_TRUE(desktop::waitUntil([&] {
        end = wholeScreen();
        return countNear(end, pxX(5550), px(5280), 150, 27, 0x0080FFFF, 6) > 20;
    }, 12000));
    keep(end, "conclusion");
    EXPECT_GT(countNear(end, pxX(2400), px(5280), 266, 27, 0x00E0E0E0, 6), 20);  // Label2
    EXPECT_GT(countNear(end, pxX(3000), px(4300), 150, 30, 0x002B35FD, 6), 20);  // "ΔS=常数"
    EXPECT_TRUE(near(end.pixel(pxX(columns[3]), px((ends[3] + ends[4]) / 2)), 0x000000FF, 6));

    // Reset: the ball back at the top, the chart and the conclusion gone.
    press(kReset);
    Screenshot reset;
    ASSERT_TRUE(desktop::waitUntil([&] {
        reset = wholeScreen();
        return ballAt(reset, 750) &&
               countNear(reset, pxX(5550), px(5280), 150, 27, 0x0080FFFF, 6) == 0;
    }, 3000));
    keep(reset, "reset");
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(columnHas(reset, pxX(columns[k]), kSegment[k])) << k;
    EXPECT_FALSE(ballAt(reset, tops[2]));

    exitProgram();
}

}  // namespace
}  // namespace velmora::testing
