#pragma once
// Inside the GDI library: the one table of GDI objects behind every handle.
#include <optional>
#include <variant>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Types.h"
#include "platform/kernel/HandleTable.h"

namespace platform::gdi::detail {

struct BitmapObject {
    Bitmap bitmap;
    // Set while every pixel is this colour and `bitmap.pixels` is empty: a window surface that
    // nothing has drawn into keeps no pixel buffer until its pixels are drawn or read.
    std::optional<COLORREF> solid;
    bool icon = false;
    bool stock = false;  // the default bitmap of new DCs; never deleted, may sit in many DCs
    HDC selectedInto = 0;
    DamageListener onDamage;
};

struct FontObject {
    Font font;
    bool stock = false;
    int selections = 0;  // DCs holding it
};

enum class DcKind { Memory, Surface, Screen };

struct DcObject {
    DcKind kind = DcKind::Memory;
    HBITMAP bitmap = 0;
    HFONT font = 0;
};

using GdiObject = std::variant<BitmapObject, FontObject, DcObject>;

kernel::HandleTable<GdiObject>& objects();

template <class T>
T* find(HGDIOBJ handle) {
    GdiObject* o = objects().find(handle);
    return o ? std::get_if<T>(o) : nullptr;
}

// Stock objects, made on first use.
HBITMAP defaultBitmap();
HFONT defaultFont();
HDC screenDc();

// A new DC holding the default font and the given bitmap (or the default one).
HDC addDc(DcKind kind, HBITMAP bitmap);

// The bitmap a DC draws into, or nullptr.
BitmapObject* targetOf(HDC dc);

// Tells the bitmap's listener; `changed` is clipped to the bitmap first.
void damage(BitmapObject& bitmap, const Rect& changed);

// Whether a bitmap can have this size (Bitmap.h).
bool sizeInRange(int width, int height);

// Makes a bitmap object; 0 when the size is out of range or memory runs out.
HBITMAP addBitmap(int width, int height, const std::uint32_t* pixels, bool icon);
// The same, one colour throughout and without a pixel buffer yet.
HBITMAP addSolidBitmap(int width, int height, COLORREF color);

// The bitmap's pixels, made first when it holds one colour alone; nullptr when memory runs
// out (the bitmap stays as it was).
Bitmap* pixelsOf(BitmapObject& bitmap);
// Makes every pixel `color`, giving the pixel buffer up.
void makeSolid(BitmapObject& bitmap, COLORREF color);

}  // namespace platform::gdi::detail
