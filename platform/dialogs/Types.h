#pragma once
// The integer types of the dialog and shell calls, as the system's declarations give them.
#include <cstdint>

#include "platform/gdi/Types.h"
#include "platform/kernel/Types.h"

namespace platform::dialogs {

using BOOL = std::int32_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LPARAM32 = std::int32_t;
using HWND = gdi::HWND;
using HDC = gdi::HDC;
using COLORREF = gdi::COLORREF;
using HINSTANCE = kernel::HINSTANCE;
using HGLOBAL = kernel::HGLOBAL;

}  // namespace platform::dialogs
