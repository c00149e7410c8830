// Device contexts, bitmaps and the selection of objects into DCs.
#include <memory>
#include <new>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ObjectTable.h"

namespace platform::gdi {
namespace detail {

kernel::HandleTable<GdiObject>& objects() {
    // Never destroyed: objects still held when the process exits (a form's pictures, released
    // by the forms' own teardown) must find their table, whatever the order of teardown.
    static auto* table = new kernel::HandleTable<GdiObject>(kernel::kGdiObjects);
    return *table;
}

// Both sides are bounded before the area is compared. 8192 x 8192 is exactly 64 Mi pixels and
// passes; 8193 x 8192 does not.
bool sizeInRange(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           static_cast<std::size_t>(width) * static_cast<std::size_t>(height) <= kMaxBitmapPixels;
}

HBITMAP addBitmap(int width, int height, const std::uint32_t* pixels, bool icon) {
    if (!sizeInRange(width, height)) return 0;
    std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    try {
        BitmapObject b;
        b.bitmap.width = width;
        b.bitmap.height = height;
        if (pixels)
            b.bitmap.pixels.assign(pixels, pixels + count);
        else
            b.bitmap.pixels.assign(count, 0);
        b.icon = icon;
        return objects().add(std::make_unique<GdiObject>(std::move(b)));
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// Stores only size and colour; the pixel vector stays empty until pixelsOf fills it, so code that
// needs pixels must go through that function.
HBITMAP addSolidBitmap(int width, int height, COLORREF color) {
    if (!sizeInRange(width, height)) return 0;
    try {
        BitmapObject b;
        b.bitmap.width = width;
        b.bitmap.height = height;
        b.solid = color;
        return objects().add(std::make_unique<GdiObject>(std::move(b)));
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// Turns a solid bitmap into one with a real buffer, and leaves any other as it is. Returns null
// when memory runs out.
Bitmap* pixelsOf(BitmapObject& b) {
    if (b.solid) {
        try {
            b.bitmap.pixels.assign(static_cast<std::size_t>(b.bitmap.width) * b.bitmap.height,
                                   *b.solid);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        // Cleared only after the fill succeeded, so after a failed allocation the bitmap is still
        // solid and a later call can try again.
        b.solid.reset();
    }
    return &b.bitmap;
}

void makeSolid(BitmapObject& b, COLORREF color) {
    b.solid = color;
    // Swapping with an empty vector gives the memory back, which clear() need not do. The size
    // stays in width and height.
    std::vector<std::uint32_t>().swap(b.bitmap.pixels);
}

// One shared 1 x 1 bitmap, made on first use. Being stock, it is exempt from the one-DC rule, so
// many DCs can hold it at once, and DeleteObject leaves it in place.
HBITMAP defaultBitmap() {
    static HBITMAP h = [] {
        HBITMAP b = addBitmap(1, 1, nullptr, false);
        find<BitmapObject>(b)->stock = true;
        return b;
    }();
    return h;
}

HFONT defaultFont() {
    static HFONT h = [] {
        FontObject f;
        f.stock = true;
        return objects().add(std::make_unique<GdiObject>(std::move(f)));
    }();
    return h;
}

// A memory DC without a bitmap gets the default one. A screen DC keeps 0, so targetOf finds
// nothing to draw on.
HDC addDc(DcKind kind, HBITMAP bitmap) {
    DcObject dc;
    dc.kind = kind;
    dc.font = defaultFont();
    if (kind == DcKind::Memory && !bitmap) bitmap = defaultBitmap();
    dc.bitmap = bitmap;
    HDC h = objects().add(std::make_unique<GdiObject>(dc));
    if (!h) return 0;
    // Selections are recorded only once the DC has its handle; a failed add must not leave a font
    // or bitmap marked as in use, since it could then not be deleted.
    find<FontObject>(dc.font)->selections++;
    if (auto* b = find<BitmapObject>(bitmap); b && !b->stock) b->selectedInto = h;
    return h;
}

HDC screenDc() {
    static HDC h = addDc(DcKind::Screen, 0);
    return h;
}

BitmapObject* targetOf(HDC dc) {
    auto* d = find<DcObject>(dc);
    return d ? find<BitmapObject>(d->bitmap) : nullptr;
}

// The listener gets only the part inside the bitmap: on one 100 pixels wide, a change from x = 90
// to 110 is reported as 90 to 100. Nothing is reported when no part is inside.
void damage(BitmapObject& b, const Rect& changed) {
    if (!b.onDamage) return;
    Rect r = changed.intersect({0, 0, b.bitmap.width, b.bitmap.height});
    if (!r.empty()) b.onDamage(r);
}

}  // namespace detail

using namespace detail;

HBITMAP createBitmap(int width, int height, const std::uint32_t* pixels) {
    return addBitmap(width, height, pixels, false);
}

HBITMAP createBitmap(int width, int height, std::vector<std::uint32_t>&& pixels) {
    // The count is checked before anything is moved, so a mismatch leaves the caller's vector
    // untouched.
    if (!sizeInRange(width, height) ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return 0;
    try {
        BitmapObject b;
        b.bitmap.width = width;
        b.bitmap.height = height;
        b.bitmap.pixels = std::move(pixels);
        return objects().add(std::make_unique<GdiObject>(std::move(b)));
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// Reading a solid bitmap this way makes its pixel buffer; solidBitmapOf asks for the colour
// without that cost.
const Bitmap* bitmapOf(HGDIOBJ bitmapOrIcon) {
    auto* b = find<BitmapObject>(bitmapOrIcon);
    return b ? pixelsOf(*b) : nullptr;
}

std::optional<SolidBitmap> solidBitmapOf(HGDIOBJ bitmap) {
    auto* b = find<BitmapObject>(bitmap);
    if (!b || !b->solid) return std::nullopt;
    return SolidBitmap{b->bitmap.width, b->bitmap.height, *b->solid};
}

HBITMAP selectedBitmap(HDC dc) {
    auto* d = find<DcObject>(dc);
    return d ? d->bitmap : 0;
}

bool setDamageListener(HBITMAP bitmap, DamageListener listener) {
    auto* b = find<BitmapObject>(bitmap);
    if (!b || b->icon) return false;
    b->onDamage = std::move(listener);
    return true;
}

HDC CreateCompatibleDC(HDC dc) {
    if (dc != 0 && !find<DcObject>(dc)) return 0;
    return addDc(DcKind::Memory, 0);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    if (dc != 0 && !find<DcObject>(dc)) return 0;
    // Tested before the range check in addBitmap, which would refuse a zero side: 0 x 50 gives the
    // default bitmap, not 0.
    if (width == 0 || height == 0) return defaultBitmap();
    return addBitmap(width, height, nullptr, false);
}

// The kind of object decides the path. Fonts may be held by many DCs and are counted, while a
// bitmap other than the stock one records the single DC that holds it.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    auto* d = find<DcObject>(dc);
    if (!d) return 0;
    if (auto* f = find<FontObject>(object)) {
        HFONT previous = d->font;
        if (previous == object) return previous;
        f->selections++;
        if (auto* old = find<FontObject>(previous)) old->selections--;
        d->font = object;
        return previous;
    }
    auto* b = find<BitmapObject>(object);
    if (!b || b->icon || d->kind != DcKind::Memory) return 0;
    HBITMAP previous = d->bitmap;
    // Must come before the next test: a bitmap already held by this DC has selectedInto set and
    // would otherwise be refused.
    if (previous == object) return previous;
    if (!b->stock && b->selectedInto != 0) return 0;
    // Frees the replaced bitmap for deletion or for another DC.
    if (auto* old = find<BitmapObject>(previous); old && !old->stock) old->selectedInto = 0;
    if (!b->stock) b->selectedInto = dc;
    d->bitmap = object;
    return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* o = objects().find(object);
    if (!o) return 0;
    if (auto* b = std::get_if<BitmapObject>(o)) {
        if (b->stock) return 1;
        // Still held by a DC; the caller must first select another bitmap there or delete that DC.
        if (b->selectedInto != 0) return 0;
    } else if (auto* f = std::get_if<FontObject>(o)) {
        if (f->stock) return 1;
        if (f->selections > 0) return 0;
    } else {
        return 0;  // a DC goes through DeleteDC
    }
    objects().remove(object);
    return 1;
}

BOOL DeleteDC(HDC dc) {
    auto* d = find<DcObject>(dc);
    if (!d || d->kind != DcKind::Memory) return 0;
    // The DC's holds are released before its table entry goes, because d points into that entry.
    // The bitmap and font themselves live on and remain the caller's to delete.
    if (auto* b = find<BitmapObject>(d->bitmap); b && !b->stock) b->selectedInto = 0;
    if (auto* f = find<FontObject>(d->font)) f->selections--;
    objects().remove(dc);
    return 1;
}

}  // namespace platform::gdi
