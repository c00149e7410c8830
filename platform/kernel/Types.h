#pragma once
// The integer types of the kernel calls, as the system's declarations give them.
#include <cstdint>

namespace platform::kernel {

using BOOL = std::int32_t;
using DWORD = std::uint32_t;
using HANDLE = std::int32_t;
using HGLOBAL = std::int32_t;
using HMODULE = std::int32_t;
using HINSTANCE = HMODULE;
// BOOL results are 1 or 0 (no TRUE/FALSE names here: glib defines them as macros).

}  // namespace platform::kernel
