#pragma once
// The system's Windows-style paths on this machine: a backslash is a folder separator, and
// "ANSI" names are UTF-8.
#include <string>
#include <string_view>

namespace platform::kernel {

// "C:\x\music\1.wav"-style text as the kernel, sound and player calls receive it, turned into
// the POSIX path that names the file here. Backslashes become slashes; nothing else changes.
std::string toNativePath(std::u16string_view windowsPath);
std::string toNativePath(std::string_view ansiPath);

}  // namespace platform::kernel
