#pragma once
// The record of the font dialog (ChooseFontA), 60 bytes, its flags and font types. The font
// itself travels in the 60-byte LOGFONTA of the GDI layer.
#include "platform/dialogs/Address32.h"
#include "platform/dialogs/Types.h"
#include "platform/gdi/Font.h"

namespace platform::dialogs {

using gdi::LOGFONTA;

struct CHOOSEFONTA {
    DWORD lStructSize = 0;  // 60
    HWND hwndOwner = 0;
    HDC hDC = 0;
    Ptr32<LOGFONTA> lpLogFont;    // in (with CF_INITTOLOGFONTSTRUCT) and out
    std::int32_t iPointSize = 0;  // out: tenths of a point
    DWORD Flags = 0;
    COLORREF rgbColors = 0;  // with CF_EFFECTS: in and out, the text colour
    LPARAM32 lCustData = 0;
    Ptr32<void> lpfnHook;
    Ptr32<const char> lpTemplateName;
    HINSTANCE hInstance = 0;
    Ptr32<char> lpszStyle;
    WORD nFontType = 0;  // out: BOLD_FONTTYPE, ITALIC_FONTTYPE, REGULAR_FONTTYPE, SCREEN_FONTTYPE
    WORD alignment = 0;
    std::int32_t nSizeMin = 0;
    std::int32_t nSizeMax = 0;
};
static_assert(sizeof(CHOOSEFONTA) == 60);

inline constexpr DWORD CF_SCREENFONTS = 0x1;
inline constexpr DWORD CF_PRINTERFONTS = 0x2;
inline constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x40;
inline constexpr DWORD CF_EFFECTS = 0x100;
inline constexpr DWORD CF_LIMITSIZE = 0x2000;

inline constexpr WORD BOLD_FONTTYPE = 0x100;
inline constexpr WORD ITALIC_FONTTYPE = 0x200;
inline constexpr WORD REGULAR_FONTTYPE = 0x400;
inline constexpr WORD SCREEN_FONTTYPE = 0x2000;

}  // namespace platform::dialogs
