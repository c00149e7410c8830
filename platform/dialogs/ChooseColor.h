#pragma once
// The record of the colour dialog (ChooseColorA), 36 bytes, and its flags.
#include "platform/dialogs/Address32.h"
#include "platform/dialogs/Types.h"

namespace platform::dialogs {

struct CHOOSECOLORA {
    DWORD lStructSize = 0;  // 36
    HWND hwndOwner = 0;
    HINSTANCE hInstance = 0;
    COLORREF rgbResult = 0;        // in: the colour the dialog starts with; out: the chosen one
    Ptr32<COLORREF> lpCustColors;  // 16 custom colours, which the dialog may change
    DWORD Flags = 0;
    LPARAM32 lCustData = 0;
    Ptr32<void> lpfnHook;
    Ptr32<const char> lpTemplateName;
};
static_assert(sizeof(CHOOSECOLORA) == 36);

inline constexpr int kCustomColors = 16;

inline constexpr DWORD CC_RGBINIT = 0x1;
inline constexpr DWORD CC_FULLOPEN = 0x2;
inline constexpr DWORD CC_PREVENTFULLOPEN = 0x4;

}  // namespace platform::dialogs
