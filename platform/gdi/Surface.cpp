/*
 * Creates, resizes, writes and destroys surfaces, each a DC paired with a bitmap, and ties them to
 * windows. Two maps hold the ties: window to DC, and DC to the listener that GetDC runs before it
 * returns that DC. A bitmap may stay a single solid colour without pixels until a resize or a
 * write needs them. Resizes and writes end by reporting damage.
 */
#include "platform/gdi/Surface.h"

#include <algorithm>
#include <map>
#include <new>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/ObjectTable.h"
#include "platform/gdi/SystemColors.h"

namespace platform::gdi {

using namespace detail;

namespace {

std::map<HWND, HDC>& windowSurfaces() {
    static std::map<HWND, HDC> map;
    return map;
}

std::map<HDC, std::function<void()>>& lookListeners() {
    static std::map<HDC, std::function<void()>> map;
    return map;
}

// Null for a DC of another kind too, so the calls below cannot resize or destroy one.
DcObject* surfaceDc(HDC dc) {
    auto* d = find<DcObject>(dc);
    return d && d->kind == DcKind::Surface ? d : nullptr;
}

}  // namespace

HDC createSurface(int width, int height, COLORREF fill) {
    HBITMAP b = addSolidBitmap(width, height, resolveColor(fill));
    if (!b) return 0;
    HDC dc = addDc(DcKind::Surface, b);
    if (!dc) {
        // No DC refers to the bitmap yet, so it must be deleted here or it would leak.
        DeleteObject(b);
        return 0;
    }
    return dc;
}

bool resizeSurface(HDC surface, int width, int height, COLORREF fill) {
    auto* d = surfaceDc(surface);
    if (!d || !sizeInRange(width, height)) return false;
    auto* b = find<BitmapObject>(d->bitmap);
    Bitmap& old = b->bitmap;
    if (old.width == width && old.height == height) return true;
    const COLORREF c = resolveColor(fill);
    const int keptWidth = std::min(width, old.width), keptHeight = std::min(height, old.height);
    // A solid 100x50 surface cut to 80x50 keeps 80x50, its whole new area, so it stays solid
    // whatever the fill; grown to 120x50 it stays solid only if the fill is the same colour.
    if (b->solid && (*b->solid == c || (keptWidth == width && keptHeight == height))) {
        // Still one colour throughout: no pixels are needed yet.
        old.width = width;
        old.height = height;
    } else {
        try {
            // Built apart from the old pixels, so running out of memory leaves the surface as it
            // was. Rows start at multiples of the new width here and of the old width in the
            // source.
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, c);
            for (int y = 0; y < keptHeight; ++y) {
                std::uint32_t* out = pixels.data() + static_cast<std::size_t>(y) * width;
                if (b->solid)
                    std::fill_n(out, keptWidth, *b->solid);
                else
                    std::copy_n(old.pixels.data() + static_cast<std::size_t>(y) * old.width,
                                keptWidth, out);
            }
            old.pixels = std::move(pixels);
            old.width = width;
            old.height = height;
            b->solid.reset();
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    damage(*b, {0, 0, width, height});
    return true;
}

bool writeSurface(HDC surface, const std::function<Rect(Bitmap&)>& write) {
    auto* d = surfaceDc(surface);
    auto* b = d ? find<BitmapObject>(d->bitmap) : nullptr;
    Bitmap* pixels = b ? pixelsOf(*b) : nullptr;
    if (!pixels) return false;
    damage(*b, write(*pixels));
    return true;
}

bool destroySurface(HDC surface) {
    auto* d = surfaceDc(surface);
    if (!d) return false;
    // Read before the DC is removed, as `d` must not be used after that.
    HBITMAP bitmap = d->bitmap;
    if (auto* f = find<FontObject>(d->font)) f->selections--;
    objects().remove(surface);
    objects().remove(bitmap);
    auto& map = windowSurfaces();
    // Several windows may be bound to one surface, so the search is by value.
    std::erase_if(map, [&](const auto& entry) { return entry.second == surface; });
    lookListeners().erase(surface);
    return true;
}

bool setLookListener(HDC surface, std::function<void()> listener) {
    if (!surfaceDc(surface)) return false;
    if (listener)
        lookListeners()[surface] = std::move(listener);
    else
        lookListeners().erase(surface);
    return true;
}

bool setWindowSurface(HWND hwnd, HDC surface) {
    if (hwnd == 0) return false;
    if (surface == 0) return windowSurfaces().erase(hwnd) > 0;
    if (!surfaceDc(surface)) return false;
    windowSurfaces()[hwnd] = surface;
    return true;
}

HDC GetDC(HWND hwnd) {
    if (hwnd == 0) return screenDc();
    auto& map = windowSurfaces();
    auto it = map.find(hwnd);
    if (it == map.end()) return 0;
    // Copied before the listener runs, since it may rebind or unbind the window and invalidate
    // `it`.
    const HDC dc = it->second;
    auto look = lookListeners().find(dc);
    if (look != lookListeners().end()) {
        auto listener = look->second;  // it may change the listeners
        listener();
    }
    return dc;
}

// GetDC gives 0 for an unbound window; testing dc first keeps a 0 from matching it.
int ReleaseDC(HWND hwnd, HDC dc) { return dc != 0 && GetDC(hwnd) == dc ? 1 : 0; }

}  // namespace platform::gdi
