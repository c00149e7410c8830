#pragma once
// Colours as the run time holds them: 0x00BBGGRR, or a system colour with the high bit set
// (platform/gdi/SystemColors.h resolves them).
#include <cstdint>

#include "platform/gdi/SystemColors.h"

namespace platform::forms {

using OLE_COLOR = std::uint32_t;

using gdi::resolveColor;
using gdi::vb3DHighlight;
using gdi::vbButtonFace;
using gdi::vbButtonShadow;
using gdi::vbButtonText;
using gdi::vbGrayText;
using gdi::vbInfoBackground;
using gdi::vbInfoText;
using gdi::vbScrollBars;
using gdi::vbWindowBackground;
using gdi::vbWindowFrame;
using gdi::vbWindowText;

}  // namespace platform::forms
