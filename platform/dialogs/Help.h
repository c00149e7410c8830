#pragma once
// The help engine's entry. No help engine exists on this platform: on the desktop every call
// fails (0). Headless, the call goes to the test's dialog script as a "WinHelp" request, so that
// a test can play the engine's part.
#include "platform/dialogs/Types.h"

namespace platform::dialogs {

inline constexpr UINT HELP_CONTEXT = 0x1;
inline constexpr UINT HELP_QUIT = 0x2;
inline constexpr UINT HELP_INDEX = 0x3;
inline constexpr UINT HELP_KEY = 0x101;

BOOL WinHelpA(HWND hwnd, const char* helpFile, UINT command, std::uint32_t data);

}  // namespace platform::dialogs
