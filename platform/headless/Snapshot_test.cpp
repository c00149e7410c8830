#include "platform/headless/Snapshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/SystemColors.h"

using namespace platform;
using namespace platform::render;
using gdi::COLORREF;
using gdi::Rect;
namespace fs = std::filesystem;

namespace {

constexpr COLORREF kPanel = 0x00402010;  // the panel picture's colour
constexpr COLORREF kBall = 0x000080FF;

Element box(float l, float t, float w, float h) {
    Element e;
    e.left = l, e.top = t, e.width = w, e.height = h;
    return e;
}

Element line(float x1, float y1, float x2, float y2, int width, COLORREF c,
             LineStyle style = LineStyle::Solid) {
    Element e;
    e.line = Line{x1, y1, x2, y2, width, c, style};
    return e;
}

Element label(float l, float t, float w, float h, std::u16string caption, gdi::Font font,
              COLORREF color, bool wrap = false) {
    Element e = box(l, t, w, h);
    e.text = Text{std::move(caption), std::move(font), color, wrap};
    return e;
}

gdi::Font song(double size) { return {u"宋体", size, true, false, false, false, gdi::GB2312_CHARSET}; }
gdi::Font kai(double size) { return {u"楷体_GB2312", size, true, false, false, false, gdi::GB2312_CHARSET}; }

// Twip rectangle in the panel (at 1200, 900 on the form) as form pixels.
Rect inPanel(float l, float t, float w, float h) {
    int x = pixelsFromTwips(1200 + l), y = pixelsFromTwips(900 + t);
    return {x, y, pixelsFromTwips(1200 + l + w), pixelsFromTwips(900 + t + h)};
}

// A screen like the demonstration's: a black form, a panel with a background picture, the
// ball, separator and segment lines, a dotted level line, labels in both Chinese faces and in
// Arial, a word-wrapped lesson text, an opaque label, and windowed children (a control's GDI
// surface, a picture box with a child) over windowless ones.
struct SampleScreen {
    Element form;
    gdi::HDC emblem = 0;

    SampleScreen() {
        form = box(0, 0, 12000, 9000);
        form.fill = 0x00000000;
        Element panel = box(1200, 900, 9600, 7200);
        panel.windowed = true;
        std::vector<std::uint32_t> bg(640 * 480, kPanel);
        panel.picture = gdi::createPicture(640, 480, bg.data());

        std::vector<std::uint32_t> ballPx(24 * 24, kBall);
        Element ball = box(885, 750, 360, 360);
        ball.windowed = true;
        ball.picture = gdi::createPicture(24, 24, ballPx.data());
        panel.children.push_back(ball);

        panel.children.push_back(line(840, 930, 5100, 930, 1, 0x00C0C0C0));      // start line
        panel.children.push_back(line(7920, 2205, 9450, 2205, 1, 0x00808080));    // separator
        panel.children.push_back(line(7950, 2220, 9435, 2220, 1, 0x00FFFFFF));
        panel.children.push_back(line(1500, 1350, 1500, 2070, 5, 0x007E98FC));    // segment S1
        panel.children.push_back(line(3000, 2070, 4845, 2070, 1, 0x00FFFF80, LineStyle::Dot));

        Element stopwatch = label(5250, 825, 975, 300, u"0.4s", song(10.5), 0x00FFFFFF);
        stopwatch.borderWidth = 1;
        stopwatch.borderColor = 0x00FFFFFF;
        panel.children.push_back(stopwatch);
        panel.children.push_back(label(3465, 2790, 600, 400, u"ΔS", kai(14.25), 0x002B35FD));
        panel.children.push_back(label(1605, 1590, 400, 300, u"S1", {u"Arial", 10.5, true}, 0x007E98FC));
        panel.children.push_back(label(825, 3300, 6465, 1080,
                                       u"定义：物体只在重力作用下从静止开始下落的运动叫做Velmora。",
                                       kai(18), 0x00C0E0FF, true));
        Element opaque = label(2400, 5280, 3000, 405, u"    Velmora是", kai(15.75), 0x00E0E0E0);
        opaque.fill = 0x00004000;
        panel.children.push_back(opaque);
        panel.children.push_back(label(5550, 5280, 2400, 600, u"匀加速运动。", song(15.75), 0x0080FFFF));

        // The emblem: a control's window showing its GDI surface, over the stopwatch's corner.
        emblem = gdi::createSurface(28, 18, gdi::vbButtonFace);
        for (int x = 0; x < 28; ++x) gdi::SetPixel(emblem, x, 9, 0x000000FF);
        Element control = box(6000, 825, 420, 270);
        control.windowed = true;
        control.surface = gdi::selectedBitmap(emblem);
        panel.children.push_back(control);

        // A windowed picture box holding a windowless child cut at its edge.
        Element video = box(330, 6000, 1500, 600);
        video.windowed = true;
        video.fill = 0x00C0E0FF;
        Element inside = box(1200, 300, 900, 900);
        inside.fill = 0x00FF0000;
        video.children.push_back(inside);
        panel.children.push_back(video);

        form.children.push_back(panel);
    }
    ~SampleScreen() { gdi::destroySurface(emblem); }
};

class Snapshots : public ::testing::Test {
protected:
    void SetUp() override {
        // Nothing here may need a display.
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        dir_ = fs::temp_directory_path() / ("headless-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(Snapshots, SampleScreenGoesThroughAPngWithEveryElementInPlace) {
    SampleScreen screen;
    std::string file = (dir_ / "screen.png").string();
    ASSERT_TRUE(headless::savePng(screen.form, file));
    auto loaded = headless::Snapshot::loadPng(file);
    ASSERT_TRUE(loaded);
    const headless::Snapshot& s = *loaded;
    ASSERT_EQ(s.width(), 800);
    ASSERT_EQ(s.height(), 600);
    EXPECT_EQ(s.pixels(), headless::Snapshot::of(screen.form).pixels());

    // The form around the panel, and the panel's picture.
    EXPECT_EQ(s.pixel(10, 10), 0x00000000u);
    EXPECT_EQ(s.pixel(80, 60), kPanel);
    EXPECT_EQ(s.pixel(719, 539), kPanel);
    EXPECT_EQ(s.pixel(720, 540), 0x00000000u);

    // The ball's picture at its place: panel (80, 60) + (59, 50), 24 x 24.
    EXPECT_EQ(s.inkBounds({130, 100, 180, 121}, kPanel), (Rect{139, 110, 163, 121}));
    EXPECT_EQ(s.pixel(139, 110), kBall);
    EXPECT_EQ(s.pixel(162, 133), kBall);
    EXPECT_EQ(s.pixel(162, 134), kPanel);

    // Segment S1: colour 0x007E98FC, 5 pixels wide at x 180 (80 + 100), rows 150 to 197.
    const COLORREF s1 = 0x007E98FC;
    for (int x = 175; x <= 185; ++x)
        EXPECT_EQ(s.pixel(x, 170) == s1, x >= 178 && x <= 182) << x;
    EXPECT_EQ(s.pixel(180, 150), s1);
    EXPECT_EQ(s.pixel(180, 197), s1);
    EXPECT_NE(s.pixel(180, 198), s1);
    // The separators: one pixel high, grey over white on the next row.
    EXPECT_EQ(s.pixel(650, 207), 0x00808080u);
    EXPECT_EQ(s.pixel(650, 208), 0x00FFFFFFu);
    EXPECT_EQ(s.pixel(650, 206), kPanel);
    // The start line under the ball: the windowed ball covers it.
    EXPECT_EQ(s.pixel(140, 122), kBall);
    EXPECT_EQ(s.pixel(300, 122), 0x00C0C0C0u);
    // The dotted level line: dots of 3 and gaps of 3 from x 280.
    EXPECT_EQ(s.pixel(280, 198), 0x00FFFF80u);
    EXPECT_EQ(s.pixel(282, 198), 0x00FFFF80u);
    EXPECT_EQ(s.pixel(283, 198), kPanel);
    EXPECT_EQ(s.pixel(286, 198), 0x00FFFF80u);

    // Labels: their text inside their boxes, from their top-left, not cut, in their colours.
    struct LabelBox {
        Rect box;
        COLORREF background;
        COLORREF color;
        int indent;  // pixels of leading spaces, at least
    } labels[] = {
        {inPanel(3465, 2790, 600, 400), kPanel, 0x002B35FD, 0},        // ΔS, 楷体
        {inPanel(1605, 1590, 400, 300), kPanel, 0x007E98FC, 0},        // S1, Arial
        {inPanel(825, 3300, 6465, 1080), kPanel, 0x00C0E0FF, 0},       // the definition
        {inPanel(2400, 5280, 3000, 405), 0x00004000, 0x00E0E0E0, 15},  // opaque
        {inPanel(5550, 5280, 2400, 600), kPanel, 0x0080FFFF, 0},       // 宋体
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(testing::Message() << l.box.left << "," << l.box.top);
        auto ink = s.inkBounds(l.box, l.background);
        ASSERT_TRUE(ink);
        EXPECT_EQ(ink->intersect(l.box), *ink);
        EXPECT_LE(ink->left - l.box.left, 3 + l.indent * 4);
        EXPECT_GE(ink->left - l.box.left, l.indent);
        EXPECT_LE(ink->top - l.box.top, 8);
        EXPECT_LT(ink->right, l.box.right);
        EXPECT_LT(ink->bottom, l.box.bottom);
        EXPECT_GT(ink->width(), 10);
        EXPECT_GT(ink->height(), 8);
        bool hasColour = false;
        for (int y = ink->top; y < ink->bottom; ++y)
            for (int x = ink->left; x < ink->right; ++x) hasColour |= s.pixel(x, y) == l.color;
        EXPECT_TRUE(hasColour);
    }
    // The opaque label fills its box; the leading spaces keep its left part bare.
    Rect opaque = inPanel(2400, 5280, 3000, 405);
    EXPECT_EQ(s.pixel(opaque.left, opaque.top), 0x00004000u);
    EXPECT_EQ(s.pixel(opaque.right - 1, opaque.bottom - 1), 0x00004000u);
    // The definition wraps: more than one line of 24-pixel text, within its width.
    auto definition = s.inkBounds(inPanel(825, 3300, 6465, 1080), kPanel);
    EXPECT_GT(definition->height(), 40);

    // The stopwatch's single-line border, the text within it; the windowed emblem covers its
    // right end.
    Rect watch = inPanel(5250, 825, 975, 300);
    Rect emblem = inPanel(6000, 825, 420, 270);
    EXPECT_EQ(s.pixel(emblem.left + 1, watch.top), 0x00C0C0C0u);
    for (int x = watch.left; x < emblem.left; ++x) {
        ASSERT_EQ(s.pixel(x, watch.top), 0x00FFFFFFu) << x;
        ASSERT_EQ(s.pixel(x, watch.bottom - 1), 0x00FFFFFFu) << x;
    }
    Rect inner{watch.left + 1, watch.top + 1, emblem.left, watch.bottom - 1};
    auto digits = s.inkBounds(inner, kPanel);
    ASSERT_TRUE(digits);
    EXPECT_EQ(digits->intersect(inner), *digits);
    EXPECT_LE(digits->left - inner.left, 3);

    // The emblem's surface, windowed, shows its bitmap 1:1 at (480, 115).
    EXPECT_EQ(emblem, (Rect{480, 115, 508, 133}));
    EXPECT_EQ(s.pixel(480, 115), 0x00C0C0C0u);
    EXPECT_EQ(s.pixel(507, 124), 0x000000FFu);
    EXPECT_EQ(s.pixel(508, 124), kPanel);

    // The windowed picture box and its child, cut at the box.
    Rect video = inPanel(330, 6000, 1500, 600);
    EXPECT_EQ(s.pixel(video.left, video.top), 0x00C0E0FFu);
    EXPECT_EQ(s.pixel(video.right - 1, video.bottom - 1), 0x00FF0000u);
    EXPECT_EQ(s.pixel(video.right, video.bottom - 1), kPanel);
}

TEST_F(Snapshots, TheTwoChineseFacesDrawDifferently) {
    auto draw = [](const gdi::Font& f) {
        Element root = box(0, 0, 1500, 600);
        root.fill = 0x00FFFFFF;
        root.children.push_back(label(0, 0, 1500, 600, u"定义条件", f, 0));
        return headless::Snapshot::of(root);
    };
    auto a = draw(song(18)), b = draw(kai(18));
    ASSERT_TRUE(a.inkBounds({0, 0, 100, 40}, 0x00FFFFFF));
    ASSERT_TRUE(b.inkBounds({0, 0, 100, 40}, 0x00FFFFFF));
    EXPECT_NE(a.pixels(), b.pixels());
    // Four ideographs of 24 pixels each.
    EXPECT_GT(a.inkBounds({0, 0, 100, 40}, 0x00FFFFFF)->width(), 80);
}

TEST_F(Snapshots, ChangesOnASurfaceShowAtTheNextSnapshot) {
    SampleScreen screen;
    EXPECT_EQ(headless::Snapshot::of(screen.form).pixel(481, 116), 0x00C0C0C0u);
    gdi::SetPixel(screen.emblem, 1, 1, 0x0000FF00);
    EXPECT_EQ(headless::Snapshot::of(screen.form).pixel(481, 116), 0x0000FF00u);
    EXPECT_EQ(headless::Snapshot::of(screen.form).pixel(-1, 0), gdi::CLR_INVALID);
    EXPECT_FALSE(headless::Snapshot::loadPng((dir_ / "missing.png").string()));
    EXPECT_FALSE(headless::savePng(screen.form, (dir_ / "no" / "such" / "x.png").string()));
}

}  // namespace
