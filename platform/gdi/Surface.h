#pragma once
// Window surfaces: the bitmap of a window's client area and the private DC that holds it. The
// forms run time makes one per window that needs one and binds it to the window's handle, so
// that GetDC(hwnd) finds it; the DC stays valid for the whole life of the surface (a control's
// animation keeps it from one tick to the next). Drawing reports damage to the bitmap's
// listener (Bitmap.h), so the desktop can repaint exactly what changed.
#include <functional>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Types.h"

namespace platform::gdi {

// A surface of width x height pixels filled with `fill`; returns its DC (0 on failure).
HDC createSurface(int width, int height, COLORREF fill);

// Changes the size, keeping the pixels that still fit in place and filling the rest with
// `fill`. The DC and bitmap handles stay the same; the whole surface is reported as damaged.
bool resizeSurface(HDC surface, int width, int height, COLORREF fill);

// Lets `write` change the surface's pixels in place (making no GDI call that changes this
// surface); it returns the rectangle it changed, which is reported as damaged. False for a bad DC
// or when the pixels of a one-colour surface cannot be made for want of memory (`write` is not
// called).
bool writeSurface(HDC surface, const std::function<Rect(Bitmap&)>& write);

// Deletes the surface's DC and bitmap, and unbinds any window bound to it.
bool destroySurface(HDC surface);

// Called by GetDC on a window bound to the surface before it hands the DC out, so that the
// surface's owner can bring pixels it put off drawing up to date. One per surface; an empty
// function removes it. False for a bad DC.
bool setLookListener(HDC surface, std::function<void()> listener);

// Binds a window to a surface (or, with 0, unbinds it) for GetDC and ReleaseDC.
bool setWindowSurface(HWND hwnd, HDC surface);

// Fills a rectangle of the DC's bitmap (clipped to it) with a colour; system colours resolve.
bool fillRect(HDC dc, const Rect& area, COLORREF color);

}  // namespace platform::gdi
