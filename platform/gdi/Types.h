#pragma once
// Handles, colours and rectangles of the GDI calls, as the system's declarations give them:
// every handle is a 32-bit value from one table (kernel/HandleTable.h), 0 meaning none.
#include <algorithm>
#include <cstdint>

namespace platform::gdi {

using BOOL = std::int32_t;
using HGDIOBJ = std::int32_t;
using HDC = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HFONT = HGDIOBJ;
using HICON = HGDIOBJ;
// Windows belong to the forms run time, which hands out their handles.
using HWND = std::int32_t;

// 0x00BBGGRR; a value with the high bit set names a system colour (SystemColors.h).
using COLORREF = std::uint32_t;
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return COLORREF{r} | (COLORREF{g} << 8) | (COLORREF{b} << 16);
}
constexpr std::uint8_t GetRValue(COLORREF c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GetGValue(COLORREF c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t GetBValue(COLORREF c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

// Raster operations: only the plain copy is offered.
using DWORD = std::uint32_t;
inline constexpr DWORD SRCCOPY = 0x00CC0020u;

// Pixel rectangle; right and bottom are exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    Rect intersect(const Rect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform::gdi
