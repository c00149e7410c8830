#include "platform/gdi/SystemColors.h"

#include <array>

namespace platform::gdi {
namespace {

constexpr std::array<COLORREF, 25> kScheme = {
    RGB(192, 192, 192),  //  0 scroll bars
    RGB(0, 128, 128),    //  1 desktop
    RGB(0, 0, 128),      //  2 active title bar
    RGB(128, 128, 128),  //  3 inactive title bar
    RGB(192, 192, 192),  //  4 menu bar
    RGB(255, 255, 255),  //  5 window background
    RGB(0, 0, 0),        //  6 window frame
    RGB(0, 0, 0),        //  7 menu text
    RGB(0, 0, 0),        //  8 window text
    RGB(255, 255, 255),  //  9 title bar text
    RGB(192, 192, 192),  // 10 active border
    RGB(192, 192, 192),  // 11 inactive border
    RGB(128, 128, 128),  // 12 application workspace
    RGB(0, 0, 128),      // 13 highlight
    RGB(255, 255, 255),  // 14 highlight text
    RGB(192, 192, 192),  // 15 button face
    RGB(128, 128, 128),  // 16 button shadow
    RGB(128, 128, 128),  // 17 grey text
    RGB(0, 0, 0),        // 18 button text
    RGB(192, 192, 192),  // 19 inactive caption text
    RGB(255, 255, 255),  // 20 3D highlight
    RGB(0, 0, 0),        // 21 3D dark shadow
    RGB(223, 223, 223),  // 22 3D light
    RGB(0, 0, 0),        // 23 tooltip text
    RGB(255, 255, 225),  // 24 tooltip background
};

}  // namespace

COLORREF GetSysColor(int index) {
    return index >= 0 && index < static_cast<int>(kScheme.size()) ? kScheme[index] : 0;
}

COLORREF resolveColor(COLORREF color) {
    if (color & 0x80000000u) {
        if ((color & 0x7FFFFF00u) != 0) return 0;
        return GetSysColor(static_cast<int>(color & 0xFFu));
    }
    return color & 0x00FFFFFFu;
}

}  // namespace platform::gdi
