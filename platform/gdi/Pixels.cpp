// Pixels and copies between bitmaps: SetPixel, GetPixel, BitBlt, StretchBlt, fillRect.
#include <cstdint>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/ObjectTable.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/SystemColors.h"

namespace platform::gdi {

using namespace detail;

namespace {

Rect boundsOf(const Bitmap& b) { return {0, 0, b.width, b.height}; }

// y must already lie inside the bitmap; callers clip first. The product is taken in size_t so that
// it cannot overflow int.
std::uint32_t* row(Bitmap& b, int y) {
    return b.pixels.data() + static_cast<std::size_t>(y) * b.width;
}

}  // namespace

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    BitmapObject* t = targetOf(dc);
    if (!t || !boundsOf(t->bitmap).contains(x, y)) return CLR_INVALID;
    COLORREF c = resolveColor(color);
    Bitmap* b = pixelsOf(*t);
    if (!b) return CLR_INVALID;
    row(*b, y)[x] = c;
    damage(*t, {x, y, x + 1, y + 1});
    return c;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    BitmapObject* t = targetOf(dc);
    if (!t || !boundsOf(t->bitmap).contains(x, y)) return CLR_INVALID;
    return t->solid ? *t->solid : t->bitmap.at(x, y);
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD rop) {
    BitmapObject* d = targetOf(dest);
    BitmapObject* s = targetOf(source);
    if (!d || !s || rop != SRCCOPY) return 0;
    if (width <= 0 || height <= 0) return 1;
    // Offsets i, j of the copied block for which both the destination and the source pixel lie
    // inside their bitmaps. 64-bit so that far-off coordinates cannot overflow.
    auto range = [](std::int64_t size, std::int64_t destPos, std::int64_t destSize,
                    std::int64_t srcPos, std::int64_t srcSize, std::int64_t& lo,
                    std::int64_t& hi) {
        lo = std::max<std::int64_t>({0, -destPos, -srcPos});
        hi = std::min<std::int64_t>({size, destSize - destPos, srcSize - srcPos});
    };
    std::int64_t i0, i1, j0, j1;
    range(width, x, d->bitmap.width, sourceX, s->bitmap.width, i0, i1);
    range(height, y, d->bitmap.height, sourceY, s->bitmap.height, j0, j1);
    if (i0 >= i1 || j0 >= j1) return 1;

    const int w = static_cast<int>(i1 - i0), h = static_cast<int>(j1 - j0);
    const int sx = static_cast<int>(sourceX + i0), sy = static_cast<int>(sourceY + j0);
    const int dx = static_cast<int>(x + i0), dy = static_cast<int>(y + j0);
    if (s->solid) {
        // Copied within one solid bitmap, or into one of the same colour, nothing changes.
        if (d->solid != s->solid) {
            if (!pixelsOf(*d)) return 0;
            for (int j = 0; j < h; ++j) std::fill_n(row(d->bitmap, dy + j) + dx, w, *s->solid);
        }
    } else if (!pixelsOf(*d)) {
        return 0;
    } else if (d == s) {
        // Within one bitmap: take the block first so that overlapping copies stay exact.
        std::vector<std::uint32_t> block(static_cast<std::size_t>(w) * h);
        for (int j = 0; j < h; ++j)
            std::copy_n(row(s->bitmap, sy + j) + sx, w, block.data() + static_cast<std::size_t>(j) * w);
        for (int j = 0; j < h; ++j)
            std::copy_n(block.data() + static_cast<std::size_t>(j) * w, w, row(d->bitmap, dy + j) + dx);
    } else {
        for (int j = 0; j < h; ++j)
            std::copy_n(row(s->bitmap, sy + j) + sx, w, row(d->bitmap, dy + j) + dx);
    }
    damage(*d, {dx, dy, dx + w, dy + h});
    return 1;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
    BitmapObject* d = targetOf(dest);
    BitmapObject* s = targetOf(source);
    if (!d || !s || rop != SRCCOPY) return 0;
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return 0;
    if (width == sourceWidth && height == sourceHeight)
        return BitBlt(dest, x, y, width, height, source, sourceX, sourceY, rop);

    // Destination pixel i takes the source pixel under its centre: sourceX + (i + 1/2) *
    // sourceWidth / width, rounded down. For a whole factor k that is sourceX + i / k.
    auto mapAxis = [](int destPos, int destSize, int destLimit, int srcPos, int srcSize,
                      int srcLimit, std::vector<std::pair<int, int>>& out) {
        std::int64_t lo = std::max<std::int64_t>(0, -std::int64_t{destPos});
        std::int64_t hi = std::min<std::int64_t>(destSize, std::int64_t{destLimit} - destPos);
        for (std::int64_t i = lo; i < hi; ++i) {
            std::int64_t src = srcPos + ((2 * i + 1) * srcSize) / (2 * std::int64_t{destSize});
            if (src >= 0 && src < srcLimit)
                out.emplace_back(static_cast<int>(destPos + i), static_cast<int>(src));
        }
    };
    std::vector<std::pair<int, int>> cols, rows;
    mapAxis(x, width, d->bitmap.width, sourceX, sourceWidth, s->bitmap.width, cols);
    mapAxis(y, height, d->bitmap.height, sourceY, sourceHeight, s->bitmap.height, rows);
    if (cols.empty() || rows.empty()) return 1;

    if (s->solid) {
        if (d->solid != s->solid) {
            if (!pixelsOf(*d)) return 0;
            for (auto [dy, sy] : rows) {
                std::uint32_t* out = row(d->bitmap, dy);
                for (auto [dx, sx] : cols) out[dx] = *s->solid;
            }
        }
    } else {
        if (!pixelsOf(*d)) return 0;
        // Reading from a copy keeps a stretch within one bitmap exact.
        Bitmap copy;
        const Bitmap* src = &s->bitmap;
        if (d == s) {
            copy = s->bitmap;
            src = &copy;
        }
        for (auto [dy, sy] : rows) {
            std::uint32_t* out = row(d->bitmap, dy);
            const std::uint32_t* in =
                src->pixels.data() + static_cast<std::size_t>(sy) * src->width;
            for (auto [dx, sx] : cols) out[dx] = in[sx];
        }
    }
    damage(*d, {cols.front().first, rows.front().first, cols.back().first + 1,
                rows.back().first + 1});
    return 1;
}

bool fillRect(HDC dc, const Rect& area, COLORREF color) {
    BitmapObject* t = targetOf(dc);
    if (!t) return false;
    Rect r = area.intersect(boundsOf(t->bitmap));
    if (r.empty()) return true;
    COLORREF c = resolveColor(color);
    if (r == boundsOf(t->bitmap) && find<DcObject>(dc)->kind == DcKind::Surface) {
        // A window surface filled whole gives its pixel buffer up until it is drawn into again.
        makeSolid(*t, c);
    } else if (t->solid != c) {
        if (!pixelsOf(*t)) return false;
        for (int y = r.top; y < r.bottom; ++y)
            std::fill(row(t->bitmap, y) + r.left, row(t->bitmap, y) + r.right, c);
    }
    damage(*t, r);
    return true;
}

}  // namespace platform::gdi
