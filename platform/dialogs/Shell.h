#pragma once
// ShellExecuteA: hands a document or an address ("MAILTO:someone@example.org") to the desktop's
// opener (xdg-open), which starts the program the user has chosen for it. The opener gets the
// file as one argument of its own and no shell sees it; the call returns at once, without
// waiting for the opener.
#include "platform/dialogs/Types.h"

namespace platform::dialogs {

// Results: greater than 32 on success, else one of these.
inline constexpr HINSTANCE ERROR_FILE_NOT_FOUND = 2;
inline constexpr HINSTANCE ERROR_PATH_NOT_FOUND = 3;
inline constexpr HINSTANCE SE_ERR_NOASSOC = 31;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;

// `operation` "open" (any case) or null/empty; `parameters` and `show` are left to the program
// that opens the file; `directory` (may be empty) is the opener's working folder.
HINSTANCE ShellExecuteA(HWND hwnd, const char* operation, const char* file, const char* parameters,
                        const char* directory, int show);

}  // namespace platform::dialogs
