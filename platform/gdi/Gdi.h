#pragma once
// The GDI calls the system makes: memory device contexts, bitmaps, object selection, pixels and
// copies, and the device context of a window's surface.
//
// Every handle comes from one table with generations: a stale or wrong handle makes the call
// fail (0, or CLR_INVALID), never crash. A new memory DC holds a 1 x 1 default bitmap until
// another is selected. A bitmap is selected into one DC at a time and cannot be deleted while
// selected. Copies are SRCCOPY only, clipped to both bitmaps.
#include "platform/gdi/Types.h"

namespace platform::gdi {

// A memory DC; `dc` 0 means compatible with the screen. 0 for a bad `dc`.
HDC CreateCompatibleDC(HDC dc);

// A black bitmap of width x height pixels; a size of 0 gives the 1 x 1 default bitmap. 0 for
// a bad `dc` (0 is the screen) or a size out of range.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

// Selects a bitmap (memory DCs only) or a font; returns the object of that kind it replaces,
// or 0 on failure (a bad handle, or a bitmap already selected into another DC).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

// Deletes a bitmap, icon or font that no DC holds; stock objects stay (1 all the same).
BOOL DeleteObject(HGDIOBJ object);

// Deletes a memory DC; the objects it held are free again. 0 for window and screen DCs.
BOOL DeleteDC(HDC dc);

// Returns the colour set, or CLR_INVALID outside the bitmap (nothing changes) or for a bad DC.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD rop);

// Nearest-pixel stretch, exact for whole-number factors; sizes must be positive.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop);

// The private DC of a window's surface (Surface.h), which stays valid for the window's life;
// hwnd 0 gives the screen's DC. 0 for a window without a surface.
HDC GetDC(HWND hwnd);

// 1 when `dc` is the DC GetDC gives for `hwnd`, else 0. A private DC stays valid.
int ReleaseDC(HWND hwnd, HDC dc);

}  // namespace platform::gdi
