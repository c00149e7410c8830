#include "platform/gdi/Gdi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/CairoDrawing.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/ObjectTable.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/TextLayout.h"
#include "platform/kernel/Files.h"
#include "platform/kernel/GlobalMemory.h"

using namespace platform::gdi;

namespace {

// While a test sets it, every allocation of at least this many bytes fails, as when memory
// runs out.
std::size_t gFailFrom = SIZE_MAX;

void* allocate(std::size_t n) {
    if (n >= gFailFrom) throw std::bad_alloc();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* allocateOrNull(std::size_t n) noexcept {
    try {
        return allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

struct FailingAllocations {
    explicit FailingAllocations(std::size_t from) { gFailFrom = from; }
    ~FailingAllocations() { gFailFrom = SIZE_MAX; }
};

}  // namespace

// The whole family, so that every new and delete of this program meet in malloc and free.
void* operator new(std::size_t n) {
    return allocate(n);
}
void* operator new[](std::size_t n) {
    return allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return allocateOrNull(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return allocateOrNull(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

// A memory DC with its own bitmap, released at the end of the scope as the system releases
// its scratch surfaces.
struct MemSurface {
    HDC dc = 0;
    HBITMAP bitmap = 0;
    HGDIOBJ old = 0;
    MemSurface(int w, int h) {
        dc = CreateCompatibleDC(0);
        bitmap = CreateCompatibleBitmap(dc, w, h);
        old = SelectObject(dc, bitmap);
    }
    ~MemSurface() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Every pixel a different colour, so that a misplaced copy shows.
    void pattern(COLORREF base) {
        const Bitmap* b = bitmapOf(bitmap);
        for (int y = 0; y < b->height; ++y)
            for (int x = 0; x < b->width; ++x) SetPixel(dc, x, y, base + RGB(x, y, 0));
    }
};

TEST(Gdi, NewMemoryDcHoldsOneByOneDefaultBitmap) {
    HDC dc = CreateCompatibleDC(0);
    ASSERT_NE(dc, 0);
    HBITMAP def = selectedBitmap(dc);
    ASSERT_NE(def, 0);
    EXPECT_EQ(bitmapOf(def)->width, 1);
    EXPECT_EQ(bitmapOf(def)->height, 1);
    EXPECT_NE(GetPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 1, 0), CLR_INVALID);

    HBITMAP b = CreateCompatibleBitmap(dc, 4, 3);
    EXPECT_EQ(SelectObject(dc, b), def);  // returns what it replaces
    EXPECT_EQ(GetPixel(dc, 3, 2), RGB(0, 0, 0));  // a new bitmap is black
    EXPECT_EQ(SelectObject(dc, def), b);
    EXPECT_EQ(DeleteObject(b), 1);
    EXPECT_EQ(DeleteDC(dc), 1);
    // The default bitmap is a stock object: deleting it changes nothing.
    EXPECT_EQ(DeleteObject(def), 1);
    EXPECT_EQ(bitmapOf(def)->width, 1);
    // A size of 0 gives the default bitmap too.
    EXPECT_EQ(CreateCompatibleBitmap(0, 0, 5), def);
}

TEST(Gdi, SetPixelAndGetPixelAreExactAndStayInsideTheBitmap) {
    MemSurface s(28, 18);
    EXPECT_EQ(SetPixel(s.dc, 27, 17, 0x00123456), 0x00123456u);
    EXPECT_EQ(GetPixel(s.dc, 27, 17), 0x00123456u);
    // The top byte is no colour; a system colour resolves to its fixed value.
    EXPECT_EQ(SetPixel(s.dc, 0, 0, 0x7F0000FF), 0x000000FFu);
    EXPECT_EQ(SetPixel(s.dc, 1, 0, vbWindowBackground), 0x00FFFFFFu);
    EXPECT_EQ(GetPixel(s.dc, 1, 0), 0x00FFFFFFu);
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {28, 0}, {0, 18}, {100000, 5}, {-100000, -100000}}) {
        EXPECT_EQ(SetPixel(s.dc, x, y, 0xFF), CLR_INVALID) << x << "," << y;
        EXPECT_EQ(GetPixel(s.dc, x, y), CLR_INVALID);
    }
    const Bitmap* b = bitmapOf(s.bitmap);
    int set = 0;
    for (auto p : b->pixels) set += p != 0;
    EXPECT_EQ(set, 3);
}

TEST(Gdi, SystemColoursHaveFixedValues) {
    EXPECT_EQ(resolveColor(vbWindowBackground), 0x00FFFFFFu);
    EXPECT_EQ(resolveColor(vbWindowText), 0x00000000u);
    EXPECT_EQ(resolveColor(vbButtonFace), 0x00C0C0C0u);
    EXPECT_EQ(resolveColor(vbButtonShadow), 0x00808080u);
    EXPECT_EQ(resolveColor(vbHighlight), 0x00800000u);
    EXPECT_EQ(resolveColor(0x00FF8080), 0x00FF8080u);
    EXPECT_EQ(resolveColor(0x80000019), 0u);  // no such entry
    EXPECT_EQ(resolveColor(0x80FF0005), 0u);
}

TEST(Gdi, SelectObjectKeepsEachBitmapInOneDcAndDeletesOnlyFreeObjects) {
    HDC a = CreateCompatibleDC(0);
    HDC b = CreateCompatibleDC(a);
    HBITMAP bmp = CreateCompatibleBitmap(a, 2, 2);
    HGDIOBJ oldA = SelectObject(a, bmp);
    ASSERT_NE(oldA, 0);
    EXPECT_EQ(SelectObject(b, bmp), 0);  // already selected into a
    EXPECT_EQ(SelectObject(a, bmp), bmp);  // again into the same DC: no change
    EXPECT_EQ(DeleteObject(bmp), 0);  // still selected
    EXPECT_EQ(SetPixel(a, 1, 1, 0xAB), 0xABu);
    EXPECT_EQ(SelectObject(a, oldA), bmp);
    // Now free, it goes into b with its pixels.
    HGDIOBJ oldB = SelectObject(b, bmp);
    EXPECT_EQ(GetPixel(b, 1, 1), 0xABu);
    // Deleting a DC frees what it held, without deleting it.
    EXPECT_EQ(DeleteDC(b), 1);
    EXPECT_NE(bitmapOf(bmp), nullptr);
    EXPECT_NE(SelectObject(a, bmp), 0);
    SelectObject(a, oldA);
    EXPECT_EQ(DeleteObject(bmp), 1);
    EXPECT_EQ(bitmapOf(bmp), nullptr);
    (void)oldB;

    // Fonts: SelectObject returns the font it replaces; a selected font is not deleted.
    LOGFONTA lf;
    lf.lfHeight = -14;
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ oldFont = SelectObject(a, font);
    EXPECT_NE(oldFont, 0);
    EXPECT_NE(oldFont, font);
    EXPECT_EQ(DeleteObject(font), 0);
    EXPECT_EQ(SelectObject(a, oldFont), font);
    EXPECT_EQ(DeleteObject(font), 1);
    EXPECT_EQ(DeleteDC(a), 1);
}

TEST(Gdi, StaleAndWrongHandlesFailWithoutHarm) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 3, 3);
    HDC deadDc = CreateCompatibleDC(0);
    DeleteDC(deadDc);
    HBITMAP deadBmp = CreateCompatibleBitmap(0, 3, 3);
    DeleteObject(deadBmp);
    HDC other = CreateCompatibleDC(0);
    platform::kernel::HGLOBAL block = platform::kernel::GlobalAlloc(platform::kernel::GHND, 16);

    // Not one of these names a usable DC.
    for (HGDIOBJ bad : {HGDIOBJ{-1}, HGDIOBJ{1}, HGDIOBJ{0x7FFFFFFF}, deadDc, bmp,
                        HGDIOBJ{block}, dc + (1 << 20)}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(SetPixel(bad, 0, 0, 1), CLR_INVALID);
        EXPECT_EQ(GetPixel(bad, 0, 0), CLR_INVALID);
        EXPECT_EQ(BitBlt(bad, 0, 0, 1, 1, other, 0, 0, SRCCOPY), 0);
        EXPECT_EQ(BitBlt(other, 0, 0, 1, 1, bad, 0, 0, SRCCOPY), 0);
        EXPECT_EQ(StretchBlt(bad, 0, 0, 2, 2, other, 0, 0, 1, 1, SRCCOPY), 0);
        EXPECT_EQ(SelectObject(bad, bmp), 0);
        EXPECT_EQ(DeleteDC(bad), 0);
        EXPECT_EQ(CreateCompatibleDC(bad), 0);
        EXPECT_EQ(CreateCompatibleBitmap(bad, 2, 2), 0);
        EXPECT_EQ(GetTextFaceA(bad, 10, nullptr), 0);
    }
    // 0 is no DC to draw on, though the screen for what is made compatible with it.
    EXPECT_EQ(SetPixel(0, 0, 0, 1), CLR_INVALID);
    EXPECT_EQ(SelectObject(0, bmp), 0);
    EXPECT_EQ(DeleteDC(0), 0);
    // Not one of these names a selectable or deletable object.
    for (HGDIOBJ bad : {HGDIOBJ{0}, HGDIOBJ{-1}, deadBmp, deadDc, other, HGDIOBJ{block}}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(SelectObject(dc, bad), 0);
        EXPECT_EQ(DeleteObject(bad), 0);
        EXPECT_EQ(bitmapOf(bad), nullptr);
    }
    // A DC handle closes no file, and a file handle deletes no DC.
    EXPECT_EQ(platform::kernel::CloseHandle(dc), 0);
    EXPECT_EQ(platform::kernel::GlobalFree(dc), dc);
    EXPECT_EQ(GetPixel(dc, 0, 0), GetPixel(dc, 0, 0));
    EXPECT_NE(GetPixel(dc, 0, 0), CLR_INVALID);
    // Only SRCCOPY is offered.
    EXPECT_EQ(BitBlt(dc, 0, 0, 1, 1, other, 0, 0, 0x00EE0086 /* SRCPAINT */), 0);

    EXPECT_EQ(DeleteObject(bmp), 1);
    EXPECT_EQ(DeleteDC(dc), 1);
    EXPECT_EQ(DeleteDC(dc), 0);
    DeleteDC(other);
    platform::kernel::GlobalFree(block);
}

// What BitBlt must leave: destination pixel (x + i, y + j) takes source pixel (sx + i, sy + j)
// wherever both lie inside their bitmaps; every other pixel keeps its colour.
std::vector<COLORREF> expectedBlit(const Bitmap& dst, const Bitmap& src, int x, int y, int w,
                                   int h, int sx, int sy) {
    std::vector<COLORREF> out = dst.pixels;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int dx = x + i, dy = y + j, px = sx + i, py = sy + j;
            if (dx >= 0 && dy >= 0 && dx < dst.width && dy < dst.height && px >= 0 && py >= 0 &&
                px < src.width && py < src.height)
                out[dy * dst.width + dx] = src.at(px, py);
        }
    return out;
}

TEST(Gdi, BitBltCopiesExactlyAndClipsToBothBitmaps) {
    struct Case {
        int x, y, w, h, sx, sy;
    } cases[] = {
        {10, 5, 8, 4, 10, 5},     // a frame of 8 x 4 at Left 10, Top 5, to the same place
        {0, 0, 28, 18, 0, 0},     // the whole surface
        {-3, -2, 8, 6, 0, 0},     // off the destination's top-left
        {24, 15, 10, 10, 0, 0},   // off its bottom-right
        {0, 0, 10, 10, 14, 10},   // off the source's bottom-right
        {5, 5, 6, 6, -4, -3},     // off the source's top-left
        {0, 0, 40, 40, -5, -5},   // larger than both
        {100, 100, 5, 5, 0, 0},   // entirely outside
        {0, 0, 0, 5, 0, 0},       // empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h << " from "
                                        << c.sx << "," << c.sy);
        MemSurface dst(28, 18), src(20, 16);
        dst.pattern(0x00400000);
        src.pattern(0x00800000);
        auto want = expectedBlit(*bitmapOf(dst.bitmap), *bitmapOf(src.bitmap), c.x, c.y, c.w, c.h,
                                 c.sx, c.sy);
        EXPECT_EQ(BitBlt(dst.dc, c.x, c.y, c.w, c.h, src.dc, c.sx, c.sy, SRCCOPY), 1);
        EXPECT_EQ(bitmapOf(dst.bitmap)->pixels, want);
    }
}

TEST(Gdi, BitBltWithinOneBitmapCopiesAsIfThroughABuffer) {
    MemSurface s(10, 10);
    s.pattern(0);
    Bitmap before = *bitmapOf(s.bitmap);
    EXPECT_EQ(BitBlt(s.dc, 2, 1, 6, 6, s.dc, 0, 0, SRCCOPY), 1);
    EXPECT_EQ(bitmapOf(s.bitmap)->pixels, expectedBlit(before, before, 2, 1, 6, 6, 0, 0));
}

TEST(Gdi, StretchBltIsNearestPixelAndExactForWholeFactors) {
    MemSurface src(28, 18);
    src.pattern(0x00100000);
    const Bitmap& s = *bitmapOf(src.bitmap);
    struct Case {
        int w, h;
    } sizes[] = {{56, 36}, {84, 54}, {28, 36}, {14, 9}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        MemSurface dst(w, h);
        EXPECT_EQ(StretchBlt(dst.dc, 0, 0, w, h, src.dc, 0, 0, 28, 18, SRCCOPY), 1);
        const Bitmap& d = *bitmapOf(dst.bitmap);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Whole factors: each source pixel becomes a block; halving takes every other
                // pixel, the second of each pair.
                int px = w >= 28 ? x / (w / 28) : x * 2 + 1;
                int py = h >= 18 ? y / (h / 18) : y * 2 + 1;
                ASSERT_EQ(d.at(x, y), s.at(px, py)) << x << "," << y;
            }
    }
}

TEST(Gdi, StretchBltClipsToBothBitmapsAndRefusesEmptySizes) {
    MemSurface src(4, 4), dst(10, 10);
    src.pattern(0x00200000);
    dst.pattern(0x00600000);
    Bitmap before = *bitmapOf(dst.bitmap);
    // Doubling the source's block at (2, 2), whose lower half lies outside the source, to a
    // place whose left part lies outside the destination.
    EXPECT_EQ(StretchBlt(dst.dc, -2, 6, 8, 8, src.dc, 2, 2, 4, 4, SRCCOPY), 1);
    const Bitmap& d = *bitmapOf(dst.bitmap);
    const Bitmap& s = *bitmapOf(src.bitmap);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            int i = x + 2, j = y - 6;  // offset inside the 8 x 8 destination block
            bool inBlock = i >= 0 && i < 8 && j >= 0 && j < 8;
            int px = 2 + i / 2, py = 2 + j / 2;
            COLORREF want = inBlock && px < 4 && py < 4 ? s.at(px, py) : before.at(x, y);
            ASSERT_EQ(d.at(x, y), want) << x << "," << y;
        }
    for (auto [w, h, sw, sh] : {std::array{0, 4, 4, 4}, {4, -4, 4, 4}, {4, 4, 0, 4}, {4, 4, 4, -1}})
        EXPECT_EQ(StretchBlt(dst.dc, 0, 0, w, h, src.dc, 0, 0, sw, sh, SRCCOPY), 0);
}

TEST(Gdi, WindowSurfaceKeepsItsDcAndReportsEveryChange) {
    const HWND hwnd = 0x50100001;
    HDC dc = createSurface(40, 30, vbButtonFace);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(GetDC(hwnd), 0);  // not bound yet
    ASSERT_TRUE(setWindowSurface(hwnd, dc));
    EXPECT_EQ(GetDC(hwnd), dc);
    EXPECT_EQ(GetDC(hwnd), dc);
    EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
    EXPECT_EQ(ReleaseDC(hwnd, dc + 1), 0);
    EXPECT_EQ(GetPixel(GetDC(hwnd), 39, 29), 0x00C0C0C0u);

    std::vector<Rect> changes;
    HBITMAP bitmap = selectedBitmap(dc);
    ASSERT_TRUE(setDamageListener(bitmap, [&](const Rect& r) { changes.push_back(r); }));
    MemSurface frame(28, 18);
    SetPixel(dc, 3, 4, 0xFF);
    SetPixel(dc, 40, 4, 0xFF);  // outside: no change, no report
    BitBlt(dc, 30, 20, 28, 18, frame.dc, 0, 0, SRCCOPY);
    StretchBlt(dc, 0, 0, 56, 36, frame.dc, 0, 0, 28, 18, SRCCOPY);
    fillRect(dc, {-5, -5, 5, 5}, 0);
    drawWithCairo(dc, {10, 10, 20, 12}, [](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_paint(cr);
    });
    std::vector<Rect> want = {{3, 4, 4, 5}, {30, 20, 40, 30}, {0, 0, 40, 30}, {0, 0, 5, 5},
                              {10, 10, 20, 12}};
    EXPECT_EQ(changes, want);
    // cairo's blue lands as 0x00FF0000 and nothing around the area moved.
    EXPECT_EQ(GetPixel(dc, 10, 10), 0x00FF0000u);
    EXPECT_EQ(GetPixel(dc, 19, 11), 0x00FF0000u);
    EXPECT_NE(GetPixel(dc, 20, 11), 0x00FF0000u);
    EXPECT_NE(GetPixel(dc, 10, 12), 0x00FF0000u);

    // A window's DC holds its own bitmap for good.
    HBITMAP other = CreateCompatibleBitmap(dc, 5, 5);
    EXPECT_EQ(SelectObject(dc, other), 0);
    EXPECT_EQ(DeleteDC(dc), 0);
    EXPECT_EQ(DeleteObject(bitmap), 0);
    DeleteObject(other);

    // Resizing keeps the handles and the pixels that still fit.
    changes.clear();
    SetPixel(dc, 5, 5, 0x00ABCDEF);
    changes.clear();
    ASSERT_TRUE(resizeSurface(dc, 8, 60, 0x00000080));
    EXPECT_EQ(GetDC(hwnd), dc);
    EXPECT_EQ(selectedBitmap(dc), bitmap);
    EXPECT_EQ(GetPixel(dc, 5, 5), 0x00ABCDEFu);
    EXPECT_EQ(GetPixel(dc, 7, 59), 0x00000080u);
    EXPECT_EQ(GetPixel(dc, 8, 5), CLR_INVALID);
    EXPECT_EQ(changes, (std::vector<Rect>{Rect{0, 0, 8, 60}}));
    EXPECT_FALSE(resizeSurface(dc, 0, 10, 0));

    EXPECT_TRUE(destroySurface(dc));
    EXPECT_EQ(GetDC(hwnd), 0);
    EXPECT_EQ(SetPixel(dc, 0, 0, 0), CLR_INVALID);
    EXPECT_EQ(bitmapOf(bitmap), nullptr);
    EXPECT_FALSE(destroySurface(dc));
}

// A window surface (one colour, no pixels yet) and a memory bitmap filled with the same
// colour, each with its damage notices: whatever is done to both must leave both the same.
struct SolidAndFilled {
    HDC surface = createSurface(24, 16, vbButtonFace);
    MemSurface filled{24, 16};
    std::vector<Rect> surfaceChanges, filledChanges;
    SolidAndFilled() {
        fillRect(filled.dc, {0, 0, 24, 16}, vbButtonFace);
        setDamageListener(selectedBitmap(surface),
                          [this](const Rect& r) { surfaceChanges.push_back(r); });
        setDamageListener(filled.bitmap, [this](const Rect& r) { filledChanges.push_back(r); });
    }
    ~SolidAndFilled() { destroySurface(surface); }
    bool solid() const { return solidBitmapOf(selectedBitmap(surface)).has_value(); }
};

TEST(Gdi, AOneColourSurfaceKeepsNoPixelsAndReadsAsItsFill) {
    SolidAndFilled s;
    const std::size_t objects = detail::objects().size();
    auto solid = solidBitmapOf(selectedBitmap(s.surface));
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->width, 24);
    EXPECT_EQ(solid->height, 16);
    EXPECT_EQ(solid->color, 0x00C0C0C0u);
    EXPECT_FALSE(solidBitmapOf(s.filled.bitmap));  // only window surfaces

    // Read from, it stays without pixels and gives what the filled bitmap gives.
    EXPECT_EQ(GetPixel(s.surface, 23, 15), 0x00C0C0C0u);
    EXPECT_EQ(GetPixel(s.surface, 24, 0), CLR_INVALID);
    auto copies = [](HDC source) {
        MemSurface a(30, 20);
        a.pattern(0x00400000);
        BitBlt(a.dc, -2, 3, 20, 30, source, 1, 0, SRCCOPY);
        StretchBlt(a.dc, 5, -1, 40, 9, source, 2, 2, 20, 5, SRCCOPY);
        return bitmapOf(a.bitmap)->pixels;
    };
    EXPECT_EQ(copies(s.surface), copies(s.filled.dc));
    cairo_surface_t* c = cairoSurfaceOf(selectedBitmap(s.surface), {20, 10, 30, 30});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(c), 4);
    EXPECT_EQ(cairo_image_surface_get_height(c), 6);
    EXPECT_EQ(*reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(c)),
              0xFFC0C0C0u);
    cairo_surface_destroy(c);
    EXPECT_TRUE(s.solid());

    // Its pixels, asked for, are the fill.
    EXPECT_EQ(bitmapOf(selectedBitmap(s.surface))->pixels, bitmapOf(s.filled.bitmap)->pixels);
    EXPECT_FALSE(s.solid());
    // Filled whole again, it gives them up; a fill of a part keeps them.
    fillRect(s.surface, {0, 0, 24, 16}, 0x00123456);
    EXPECT_EQ(solidBitmapOf(selectedBitmap(s.surface))->color, 0x00123456u);
    EXPECT_EQ(GetPixel(s.surface, 3, 3), 0x00123456u);
    fillRect(s.surface, {-5, -5, 50, 50}, vbButtonFace);  // the whole, clipped
    EXPECT_TRUE(s.solid());
    EXPECT_EQ(s.surfaceChanges, (std::vector<Rect>{{0, 0, 24, 16}, {0, 0, 24, 16}}));
    EXPECT_EQ(detail::objects().size(), objects);
}

TEST(Gdi, DrawingOnAOneColourSurfaceGivesWhatItGivesOnAFilledBitmap) {
    MemSurface pattern(10, 10);
    pattern.pattern(0x00200000);
    Font font{u"Arial", 10};
    const std::function<void(HDC)> draws[] = {
        [](HDC dc) { SetPixel(dc, 5, 5, 0x000000FF); },
        [&](HDC dc) { BitBlt(dc, 18, -3, 10, 10, pattern.dc, 0, 0, SRCCOPY); },
        [&](HDC dc) { StretchBlt(dc, 1, 1, 20, 15, pattern.dc, 2, 0, 8, 5, SRCCOPY); },
        [](HDC dc) { BitBlt(dc, 4, 4, 10, 10, dc, 0, 0, SRCCOPY); },             // within itself
        [](HDC dc) { StretchBlt(dc, 0, 0, 24, 16, dc, 0, 0, 12, 8, SRCCOPY); },  // within itself
        [](HDC dc) { fillRect(dc, Rect{3, 2, 9, 7}, 0x00FFFFFF); },
        [](HDC dc) { fillRect(dc, Rect{3, 2, 9, 7}, vbButtonFace); },  // the same colour
        [](HDC dc) { fillRect(dc, Rect{0, 0, 24, 16}, 0x00000080); },  // the whole
        [&](HDC dc) {
            drawWithCairo(dc, {2, 0, 24, 16}, [&](cairo_t* cr) {
                drawText(cr, font, u"Ag", 0x00000000, 2, 0);
                cairo_set_source_rgb(cr, 0, 1, 0);
                cairo_rectangle(cr, 15.5, 3, 4, 9.25);
                cairo_fill(cr);
            });
        },
        [](HDC dc) {
            // What draws may fill the whole surface again before its cairo pixels come back.
            drawWithCairo(dc, {0, 0, 10, 10}, [dc](cairo_t* cr) {
                fillRect(dc, {0, 0, 24, 16}, 0x00FF00FF);
                cairo_set_source_rgb(cr, 1, 0, 0);
                cairo_rectangle(cr, 1, 1, 3, 3);
                cairo_fill(cr);
            });
        },
        [](HDC dc) {
            HDC other = createSurface(5, 5, 0x00000080);
            BitBlt(dc, 2, 2, 8, 8, other, 0, 0, SRCCOPY);
            destroySurface(other);
        },
        [](HDC dc) {
            HDC same = createSurface(5, 5, vbButtonFace);
            BitBlt(dc, 2, 2, 8, 8, same, 0, 0, SRCCOPY);
            StretchBlt(dc, 0, 0, 24, 16, same, 0, 0, 2, 2, SRCCOPY);
            destroySurface(same);
        },
    };
    int n = 0;
    for (const auto& draw : draws) {
        SCOPED_TRACE(n++);
        SolidAndFilled s;
        draw(s.surface);
        draw(s.filled.dc);
        EXPECT_EQ(s.surfaceChanges, s.filledChanges);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x)
                ASSERT_EQ(GetPixel(s.surface, x, y), GetPixel(s.filled.dc, x, y)) << x << "," << y;
        EXPECT_EQ(bitmapOf(selectedBitmap(s.surface))->pixels, bitmapOf(s.filled.bitmap)->pixels);
    }
}

TEST(Gdi, ResizingAOneColourSurfaceKeepsItWithoutPixelsWhileItStaysOneColour) {
    struct Case {
        const char* what;
        int width, height;
        COLORREF fill;
        bool solid;
    } cases[] = {
        {"larger, the same fill", 60, 40, vbButtonFace, true},
        {"smaller, another fill", 10, 8, 0x00FF0000, true},
        {"larger, another fill", 30, 10, 0x00FF0000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SolidAndFilled s;
        ASSERT_TRUE(resizeSurface(s.surface, c.width, c.height, c.fill));
        EXPECT_EQ(s.solid(), c.solid);
        EXPECT_EQ(s.surfaceChanges, (std::vector<Rect>{{0, 0, c.width, c.height}}));
        const Bitmap* b = bitmapOf(selectedBitmap(s.surface));
        ASSERT_EQ(b->width, c.width);
        ASSERT_EQ(b->height, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(b->at(x, y), x < 24 && y < 16 ? 0x00C0C0C0u : resolveColor(c.fill))
                    << x << "," << y;
    }
    // Beyond the largest bitmap it refuses, and nothing changes.
    SolidAndFilled s;
    EXPECT_FALSE(resizeSurface(s.surface, kMaxBitmapSide, kMaxBitmapSide, vbButtonFace));
    EXPECT_EQ(solidBitmapOf(selectedBitmap(s.surface))->width, 24);
}

TEST(Gdi, AOneColourSurfaceThatCannotHaveItsPixelsStaysAsItWas) {
    SolidAndFilled s;
    MemSurface small(4, 4);
    const std::size_t objects = detail::objects().size();
    bool drawn = false;
    {
        // The surface's pixels take 24 * 16 * 4 bytes; what the calls need besides is smaller.
        FailingAllocations fail(1000);
        EXPECT_EQ(SetPixel(s.surface, 1, 1, 0), CLR_INVALID);
        EXPECT_EQ(BitBlt(s.surface, 0, 0, 4, 4, small.dc, 0, 0, SRCCOPY), 0);
        EXPECT_EQ(StretchBlt(s.surface, 0, 0, 8, 8, small.dc, 0, 0, 4, 4, SRCCOPY), 0);
        EXPECT_FALSE(fillRect(s.surface, {0, 0, 2, 2}, 0));
        EXPECT_FALSE(drawWithCairo(s.surface, {0, 0, 4, 4}, [&](cairo_t*) { drawn = true; }));
        EXPECT_FALSE(writeSurface(s.surface, [&](Bitmap&) {
            drawn = true;
            return Rect{};
        }));
        EXPECT_FALSE(resizeSurface(s.surface, 30, 30, 0x00FF0000));
        EXPECT_EQ(bitmapOf(selectedBitmap(s.surface)), nullptr);
        // What needs no pixels still works.
        EXPECT_EQ(GetPixel(s.surface, 23, 15), 0x00C0C0C0u);
        EXPECT_EQ(BitBlt(small.dc, 0, 0, 4, 4, s.surface, 0, 0, SRCCOPY), 1);
        EXPECT_TRUE(fillRect(s.surface, {0, 0, 24, 16}, vbButtonFace));
        EXPECT_TRUE(resizeSurface(s.surface, 30, 30, vbButtonFace));
        EXPECT_TRUE(resizeSurface(s.surface, 24, 16, vbButtonFace));
    }
    EXPECT_FALSE(drawn);
    EXPECT_TRUE(s.solid());
    EXPECT_EQ(detail::objects().size(), objects);
    EXPECT_EQ(s.surfaceChanges,
              (std::vector<Rect>{{0, 0, 24, 16}, {0, 0, 30, 30}, {0, 0, 24, 16}}));
    // With memory again, the same calls draw.
    EXPECT_EQ(SetPixel(s.surface, 1, 1, 0), 0u);
    EXPECT_EQ(GetPixel(s.surface, 1, 1), 0u);
    EXPECT_EQ(GetPixel(s.surface, 2, 1), 0x00C0C0C0u);
}

TEST(Gdi, ScreenDcTakesFontsButNoDrawing) {
    HDC screen = GetDC(0);
    ASSERT_NE(screen, 0);
    EXPECT_EQ(ReleaseDC(0, screen), 1);
    EXPECT_EQ(SetPixel(screen, 0, 0, 0), CLR_INVALID);
    EXPECT_EQ(DeleteDC(screen), 0);
    HDC mem = CreateCompatibleDC(screen);
    EXPECT_NE(mem, 0);
    DeleteDC(mem);
}

}  // namespace
