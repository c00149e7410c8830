#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/SystemColors.h"

using namespace platform::render;
using platform::gdi::COLORREF;
using platform::gdi::RGB;

namespace {

constexpr COLORREF kBlack = 0, kWhite = 0x00FFFFFF, kRed = 0x000000FF, kSentinel = 0x00123456;

// Paints into a w x h image first filled with kSentinel and hands back its pixels.
struct Canvas {
    int w, h;
    std::vector<COLORREF> px;
    Canvas(const Element& root, int w_, int h_, const cairo_region_t* clip = nullptr) : w(w_), h(h_) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0x56 / 255.0, 0x34 / 255.0, 0x12 / 255.0);
        cairo_paint(cr);
        paint(cr, root, clip);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto c = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) + y * stride)[x];
                px.push_back(((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16));
            }
        cairo_surface_destroy(s);
    }
    COLORREF at(int x, int y) const { return px[y * w + x]; }
    // The pixels of one row (or column) that have the colour.
    std::vector<int> row(int y, COLORREF c) const {
        std::vector<int> xs;
        for (int x = 0; x < w; ++x)
            if (at(x, y) == c) xs.push_back(x);
        return xs;
    }
    std::vector<int> column(int x, COLORREF c) const {
        std::vector<int> ys;
        for (int y = 0; y < h; ++y)
            if (at(x, y) == c) ys.push_back(y);
        return ys;
    }
};

std::vector<int> span(int from, int to) {  // from..to inclusive
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

Element box(float l, float t, float w, float h, std::optional<COLORREF> fill = std::nullopt) {
    Element e;
    e.left = l, e.top = t, e.width = w, e.height = h, e.fill = fill;
    return e;
}

Element lineElement(float x1, float y1, float x2, float y2, int width, COLORREF c,
                    LineStyle style = LineStyle::Solid) {
    Element e;
    e.line = Line{x1, y1, x2, y2, width, c, style};
    return e;
}

TEST(Renderer, TwipsReachPixelsOnlyWhenPainting) {
    struct Case {
        float twips;
        int pixels;
    } cases[] = {{0, 0}, {7.4f, 0}, {7.5f, 1}, {15, 1}, {885, 59}, {1742.5f, 116}, {-9045, -603},
                 {-7.6f, -1}};
    for (auto c : cases) EXPECT_EQ(pixelsFromTwips(c.twips), c.pixels) << c.twips;

    // A box at 22.5 twips starts on pixel 2 (1.5 rounds up); its fraction stays in the tree.
    Element root = box(0, 0, 150, 150, kBlack);
    root.children.push_back(box(22.5f, 0, 30, 15, kWhite));
    EXPECT_EQ(root.children[0].left, 22.5f);
    Canvas c(root, 10, 10);
    EXPECT_EQ(c.row(0, kWhite), span(2, 3));
}

TEST(Renderer, LinesCoverThePlatformsPixels) {
    Element root = box(0, 0, 600, 600, kBlack);
    // Horizontal, width 1: x 2 to 19 (the last point is not drawn).
    root.children.push_back(lineElement(30, 75, 300, 75, 1, kWhite));
    // Vertical, width 5 at x 20: columns 18 to 22, rows 6 to 13.
    root.children.push_back(lineElement(300, 90, 300, 210, 5, kRed));
    // Width 4 at x 30: columns 28 to 31.
    root.children.push_back(lineElement(450, 90, 450, 210, 4, RGB(0, 255, 0)));
    // Drawn right to left: from x 38 down to x 31, so 31 is the point not drawn.
    root.children.push_back(lineElement(570, 300, 465, 300, 1, RGB(0, 0, 255)));
    // Dotted: 3 on, 3 off from the first point.
    root.children.push_back(lineElement(0, 450, 300, 450, 1, RGB(255, 255, 0), LineStyle::Dot));
    // A dotted line wider than one pixel is solid.
    root.children.push_back(lineElement(0, 525, 300, 525, 3, RGB(0, 255, 255), LineStyle::Dot));
    Canvas c(root, 40, 40);
    EXPECT_EQ(c.row(5, kWhite), span(2, 19));
    EXPECT_TRUE(c.row(4, kWhite).empty());
    EXPECT_EQ(c.row(10, kRed), span(18, 22));
    EXPECT_EQ(c.column(20, kRed), span(6, 13));
    EXPECT_EQ(c.row(10, RGB(0, 255, 0)), span(28, 31));
    EXPECT_EQ(c.row(20, RGB(0, 0, 255)), span(32, 38));
    EXPECT_EQ(c.row(30, RGB(255, 255, 0)), (std::vector<int>{0, 1, 2, 6, 7, 8, 12, 13, 14, 18, 19}));
    EXPECT_EQ(c.row(35, RGB(0, 255, 255)), span(0, 19));
    EXPECT_EQ(c.column(5, RGB(0, 255, 255)), span(34, 36));
}

TEST(Renderer, WindowedChildrenPaintAboveWindowlessOnesAndChildrenStayInTheirContainer) {
    Element root = box(0, 0, 300, 300, kBlack);
    Element panel = box(30, 30, 150, 150, kWhite);  // pixels 2..11
    Element windowed = box(0, 0, 60, 60, kRed);
    windowed.windowed = true;
    panel.children.push_back(windowed);               // listed first, painted last
    panel.children.push_back(box(0, 0, 90, 90, RGB(0, 0, 255)));
    panel.children.push_back(box(120, 120, 300, 300, RGB(0, 255, 0)));  // reaches past the panel
    root.children.push_back(panel);
    Canvas c(root, 20, 20);
    EXPECT_EQ(c.at(2, 2), kRed);
    EXPECT_EQ(c.at(5, 5), kRed);
    EXPECT_EQ(c.at(6, 6), RGB(0, 0, 255));
    EXPECT_EQ(c.at(11, 11), RGB(0, 255, 0));
    EXPECT_EQ(c.at(12, 12), kBlack);  // cut at the panel's edge
    EXPECT_EQ(c.row(11, RGB(0, 255, 0)), span(10, 11));
}

TEST(Renderer, BorderInsetsTheInnerAreaAndHiddenElementsPaintNothing) {
    Element root = box(0, 0, 150, 150, kBlack);
    Element framed = box(15, 15, 120, 120, kWhite);  // pixels 1..8
    framed.borderWidth = 1;
    framed.borderColor = kRed;
    framed.children.push_back(box(0, 0, 15, 15, RGB(0, 0, 255)));  // at the inner top-left
    Element hidden = box(0, 0, 150, 150, RGB(0, 255, 0));
    hidden.visible = false;
    framed.children.push_back(hidden);
    root.children.push_back(framed);
    Canvas c(root, 10, 10);
    EXPECT_EQ(c.row(1, kRed), span(1, 8));
    EXPECT_EQ(c.column(8, kRed), span(1, 8));
    EXPECT_EQ(c.at(2, 2), RGB(0, 0, 255));
    EXPECT_EQ(c.at(3, 3), kWhite);
    EXPECT_EQ(c.at(0, 0), kBlack);
}

TEST(Renderer, PaintsOnlyInsideTheClipRegion) {
    Element root = box(0, 0, 300, 300, kWhite);
    root.children.push_back(lineElement(0, 150, 300, 150, 1, kRed));
    cairo_rectangle_int_t r{4, 4, 6, 8};
    cairo_region_t* clip = cairo_region_create_rectangle(&r);
    Canvas c(root, 20, 20, clip);
    cairo_region_destroy(clip);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            bool inside = x >= 4 && x < 10 && y >= 4 && y < 12;
            COLORREF want = !inside ? kSentinel : y == 10 ? kRed : kWhite;
            ASSERT_EQ(c.at(x, y), want) << x << "," << y;
        }
}

TEST(Renderer, PicturesClipOrStretchAndShowWhatLiesBelowTheirTransparentParts) {
    const std::uint32_t px[] = {kRed, kWhite, RGB(0, 0, 255), RGB(0, 255, 0)};
    auto opaque = platform::gdi::createPicture(2, 2, px);
    auto holey = platform::gdi::createPicture(2, 2, px, platform::gdi::PictureType::Bitmap,
                                             {255, 0, 255, 255});
    Element root = box(0, 0, 300, 300, kBlack);
    Element clipped = box(15, 15, 15, 60, RGB(9, 9, 9));  // 1 x 4 pixels at (1, 1)
    clipped.picture = opaque;
    Element stretched = box(60, 15, 60, 60);  // 4 x 4 at (4, 1)
    stretched.picture = opaque;
    stretched.pictureFit = PictureFit::Stretch;
    Element seeThrough = box(150, 15, 30, 30, RGB(7, 7, 7));
    seeThrough.picture = holey;
    root.children = {clipped, stretched, seeThrough};
    Canvas c(root, 20, 10);
    EXPECT_EQ(c.at(1, 1), kRed);
    EXPECT_EQ(c.at(1, 2), RGB(0, 0, 255));
    EXPECT_EQ(c.at(2, 1), kBlack);         // cut at the box
    EXPECT_EQ(c.at(1, 3), RGB(9, 9, 9));   // below the picture: the box's fill
    EXPECT_EQ(c.column(4, kRed), span(1, 2));
    EXPECT_EQ(c.row(1, kWhite), span(6, 7));
    EXPECT_EQ(c.at(7, 4), RGB(0, 255, 0));
    EXPECT_EQ(c.at(10, 1), kRed);
    EXPECT_EQ(c.at(11, 1), RGB(7, 7, 7));  // transparent: the fill shows

    // A repaint of a small area shows the same pixels of the picture there.
    cairo_rectangle_int_t r{1, 2, 1, 1};
    cairo_region_t* clip = cairo_region_create_rectangle(&r);
    Canvas part(root, 20, 10, clip);
    cairo_region_destroy(clip);
    EXPECT_EQ(part.at(1, 2), RGB(0, 0, 255));
    EXPECT_EQ(part.at(1, 1), kSentinel);
}

TEST(Renderer, ASurfaceShowsItsBitmapAsItIsNow) {
    using namespace platform::gdi;
    HDC dc = createSurface(4, 3, vbButtonFace);
    Element root = box(0, 0, 150, 150, kBlack);
    Element window = box(30, 15, 150, 150);
    window.windowed = true;
    window.surface = selectedBitmap(dc);
    root.children.push_back(window);
    // One colour throughout: painted as a fill, and still without pixels of its own.
    Canvas plain(root, 10, 10);
    EXPECT_EQ(plain.at(2, 1), 0x00C0C0C0u);
    EXPECT_EQ(plain.at(5, 3), 0x00C0C0C0u);
    EXPECT_EQ(plain.at(1, 1), kBlack);
    EXPECT_EQ(plain.at(6, 3), kBlack);
    EXPECT_EQ(plain.at(5, 4), kBlack);
    cairo_rectangle_int_t within{5, 3, 1, 1};
    cairo_region_t* only = cairo_region_create_rectangle(&within);
    Canvas plainPart(root, 10, 10, only);
    cairo_region_destroy(only);
    EXPECT_EQ(plainPart.at(5, 3), 0x00C0C0C0u);
    EXPECT_EQ(plainPart.at(4, 3), kSentinel);
    EXPECT_TRUE(solidBitmapOf(window.surface));
    SetPixel(dc, 3, 2, kRed);
    Canvas c(root, 10, 10);
    EXPECT_EQ(c.at(2, 1), 0x00C0C0C0u);
    EXPECT_EQ(c.at(5, 3), kRed);
    EXPECT_EQ(c.at(6, 3), kBlack);  // beyond the bitmap: what lies below
    EXPECT_EQ(c.at(5, 4), kBlack);
    // A clip region that starts inside the surface converts just that part, in place.
    cairo_rectangle_int_t r{5, 3, 1, 1};
    cairo_region_t* clip = cairo_region_create_rectangle(&r);
    SetPixel(dc, 3, 2, kWhite);
    Canvas part(root, 10, 10, clip);
    cairo_region_destroy(clip);
    EXPECT_EQ(part.at(5, 3), kWhite);
    EXPECT_EQ(part.at(4, 3), kSentinel);
    destroySurface(dc);
}

// Large surfaces and pictures are converted a small tile at a time (rows of a narrow area, parts
// of a row of a wide one): every pixel still lands in its place, whole or under a clip that cuts
// tiles.
TEST(Renderer, LargeSurfacesAndPicturesShowEveryPixelInPlace) {
    using namespace platform::gdi;
    for (const auto& [w, h] : {std::pair{300, 130}, std::pair{1030, 12}}) {
        SCOPED_TRACE(w);
        std::vector<std::uint32_t> px(w * h);
        std::vector<std::uint8_t> alpha(w * h);
        for (int i = 0; i < w * h; ++i) {
            px[i] = (static_cast<std::uint32_t>(i) * 2654435761u) & 0x00FFFFFF;
            alpha[i] = i % 3 ? 255 : 0;
        }
        HDC dc = createSurface(w, h, kBlack);
        writeSurface(dc, [&](Bitmap& b) {
            b.pixels = px;
            return Rect{0, 0, w, h};
        });
        auto opaque = createPicture(w, h, px.data());
        auto holey = createPicture(w, h, px.data(), PictureType::Bitmap, alpha);
        const COLORREF under = RGB(7, 7, 7);
        for (int kind = 0; kind < 3; ++kind) {
            SCOPED_TRACE(kind);
            Element root = box(0, 0, 15 * (w + 4), 15 * (h + 4), under);
            Element shown = box(30, 15, 15 * w, 15 * h);
            if (kind == 0) shown.surface = selectedBitmap(dc);
            if (kind == 1) shown.picture = opaque;
            if (kind == 2) shown.picture = holey;
            root.children.push_back(shown);
            const cairo_rectangle_int_t r{5, h / 3, w - 100, h / 2};
            cairo_region_t* clip = cairo_region_create_rectangle(&r);
            for (const cairo_region_t* region : {static_cast<const cairo_region_t*>(nullptr),
                                                 static_cast<const cairo_region_t*>(clip)}) {
                Canvas c(root, w + 4, h + 4, region);
                int wrong = 0;
                for (int y = 0; y < h + 4; ++y)
                    for (int x = 0; x < w + 4; ++x) {
                        const bool open = !region || (x >= r.x && x < r.x + r.width &&
                                                      y >= r.y && y < r.y + r.height);
                        const int sx = x - 2, sy = y - 1, i = sy * w + sx;
                        COLORREF want = kSentinel;
                        if (open)
                            want = sx < 0 || sy < 0 || sx >= w || sy >= h ? under
                                   : kind == 2 && !alpha[i]             ? under
                                                                        : px[i];
                        wrong += c.at(x, y) != want;
                    }
                EXPECT_EQ(wrong, 0);
            }
            cairo_region_destroy(clip);
        }
        destroySurface(dc);
    }
}

TEST(Renderer, TextIsTransparentOrOpaqueAndWrapsInItsBox) {
    platform::gdi::Font font{u"Arial", 12, true};
    Element root = box(0, 0, 3000, 1500, kBlack);
    Element label = box(150, 150, 600, 900);  // 40 x 60 pixels at (10, 10)
    label.text = Text{u"WWWW WWWW WWWW", font, kWhite, true};
    Element opaque = box(1500, 150, 900, 300, RGB(0, 0, 128));
    opaque.text = Text{u"x", font, kWhite, false};
    root.children = {label, opaque};
    Canvas c(root, 200, 100);
    // Wrapped: ink on at least two lines, all inside the box; black around the words.
    int top = 100, bottom = -1, left = 200, right = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (x < 100 && c.at(x, y) != kBlack) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
    EXPECT_GE(left, 10);
    EXPECT_LT(right, 50);
    EXPECT_GE(top, 10);
    EXPECT_LT(bottom, 70);
    EXPECT_GT(bottom - top, 20);  // more than one line of 16-pixel text
    EXPECT_EQ(c.at(159, 29), RGB(0, 0, 128));  // the opaque label's fill
}

}  // namespace
