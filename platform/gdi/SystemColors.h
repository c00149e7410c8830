#pragma once
// System colours: a colour value with the high bit set (0x800000nn) names entry nn of a fixed
// table, the classic Windows scheme, so that every screen and snapshot shows the same colours.
#include "platform/gdi/Types.h"

namespace platform::gdi {

inline constexpr COLORREF vbScrollBars = 0x80000000u;
inline constexpr COLORREF vbDesktop = 0x80000001u;
inline constexpr COLORREF vbActiveTitleBar = 0x80000002u;
inline constexpr COLORREF vbInactiveTitleBar = 0x80000003u;
inline constexpr COLORREF vbMenuBar = 0x80000004u;
inline constexpr COLORREF vbWindowBackground = 0x80000005u;
inline constexpr COLORREF vbWindowFrame = 0x80000006u;
inline constexpr COLORREF vbMenuText = 0x80000007u;
inline constexpr COLORREF vbWindowText = 0x80000008u;
inline constexpr COLORREF vbTitleBarText = 0x80000009u;
inline constexpr COLORREF vbActiveBorder = 0x8000000Au;
inline constexpr COLORREF vbInactiveBorder = 0x8000000Bu;
inline constexpr COLORREF vbApplicationWorkspace = 0x8000000Cu;
inline constexpr COLORREF vbHighlight = 0x8000000Du;
inline constexpr COLORREF vbHighlightText = 0x8000000Eu;
inline constexpr COLORREF vbButtonFace = 0x8000000Fu;
inline constexpr COLORREF vbButtonShadow = 0x80000010u;
inline constexpr COLORREF vbGrayText = 0x80000011u;
inline constexpr COLORREF vbButtonText = 0x80000012u;
inline constexpr COLORREF vbInactiveCaptionText = 0x80000013u;
inline constexpr COLORREF vb3DHighlight = 0x80000014u;
inline constexpr COLORREF vb3DDKShadow = 0x80000015u;
inline constexpr COLORREF vb3DLight = 0x80000016u;
inline constexpr COLORREF vbInfoText = 0x80000017u;
inline constexpr COLORREF vbInfoBackground = 0x80000018u;

// The colour of system colour index `index` (0 to 24); 0 for any other index.
COLORREF GetSysColor(int index);

// The 0x00BBGGRR value a colour shows as: a system colour is looked up, the top byte of any
// other value is dropped.
COLORREF resolveColor(COLORREF color);

}  // namespace platform::gdi
