#pragma once
// The run time's file-existence test, as the system uses it before opening a file.
//
// Only ordinary files count: a folder, a hidden file (its name begins with a dot) or a system
// file (a device, pipe or socket) counts as absent. When the last part of the path holds the
// wildcards * or ?, the test passes if any ordinary file in that folder matches the pattern.
#include <string_view>

namespace platform::kernel {

// `path` is a Windows-style path ("ANSI" names are UTF-8).
bool fileExists(std::u16string_view path);
bool fileExists(std::string_view ansiPath);

// Windows-style name matching: * matches any run of characters (dots included), ? any one.
bool matchesWildcard(std::string_view name, std::string_view pattern);

}  // namespace platform::kernel
