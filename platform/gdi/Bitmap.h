#pragma once
// Bitmaps are the platform's own 32-bit pixel buffers holding 0x00BBGGRR colours. The GDI calls
// (Gdi.h) draw into them; the renderer and the picture object read them here.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/gdi/Types.h"

namespace platform::gdi {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // row after row, top row first

    COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The largest bitmap made: 32767 pixels a side, 64 Mi pixels in all.
inline constexpr int kMaxBitmapSide = 32767;
inline constexpr std::size_t kMaxBitmapPixels = std::size_t{64} << 20;

// A new bitmap of width x height pixels, from `pixels` (width * height values, row after row)
// or black; 0 when the size is out of range or memory runs out.
HBITMAP createBitmap(int width, int height, const std::uint32_t* pixels = nullptr);
// The same, taking over `pixels` (width * height values) without a copy; 0 for another count.
HBITMAP createBitmap(int width, int height, std::vector<std::uint32_t>&& pixels);

// The pixels of a bitmap or icon; nullptr for any other handle, or when the pixels of a
// one-colour surface (below) cannot be made for want of memory. Valid until the next GDI call
// that draws into it, fills it, resizes it or deletes it.
const Bitmap* bitmapOf(HGDIOBJ bitmapOrIcon);

// A window surface's bitmap (Surface.h) whose every pixel is one colour holds no pixel buffer
// until something draws into it or reads its pixels. Its size and colour, for painting it as a
// plain fill; none for any other bitmap.
struct SolidBitmap {
    int width = 0;
    int height = 0;
    COLORREF color = 0;
};
std::optional<SolidBitmap> solidBitmapOf(HGDIOBJ bitmap);

// The bitmap selected into a DC; 0 for a bad handle or a DC without one.
HBITMAP selectedBitmap(HDC dc);

// Called with the changed rectangle after every drawing call that changes the bitmap, so that
// a window can show exactly that area at once. One listener per bitmap; an empty function
// removes it. False for a bad handle.
using DamageListener = std::function<void(const Rect& changed)>;
bool setDamageListener(HBITMAP bitmap, DamageListener listener);

}  // namespace platform::gdi
