#pragma once
// Colours as the run time holds them: 0x00BBGGRR, or a system colour with the high bit set.
#include <cstdint>

namespace platform::forms {

using OLE_COLOR = std::uint32_t;

inline constexpr OLE_COLOR vbScrollBars = 0x80000000;
inline constexpr OLE_COLOR vbDesktop = 0x80000001;
inline constexpr OLE_COLOR vbWindowBackground = 0x80000005;
inline constexpr OLE_COLOR vbWindowFrame = 0x80000006;
inline constexpr OLE_COLOR vbMenuText = 0x80000007;
inline constexpr OLE_COLOR vbWindowText = 0x80000008;
inline constexpr OLE_COLOR vbButtonFace = 0x8000000F;
inline constexpr OLE_COLOR vbButtonShadow = 0x80000010;
inline constexpr OLE_COLOR vbGrayText = 0x80000011;
inline constexpr OLE_COLOR vbButtonText = 0x80000012;
inline constexpr OLE_COLOR vb3DHighlight = 0x80000014;
inline constexpr OLE_COLOR vbInfoText = 0x80000017;
inline constexpr OLE_COLOR vbInfoBackground = 0x80000018;

// The 0x00BBGGRR value a colour stands for; system colours resolve to the classic scheme.
std::uint32_t resolveColor(OLE_COLOR c);

}  // namespace platform::forms
