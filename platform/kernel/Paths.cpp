/*
 * Swaps separators byte by byte; in UTF-8 a backslash byte is never part of a longer character, so
 * names stay intact.
 */
#include "platform/kernel/Paths.h"

#include "platform/com/Strings.h"

namespace platform::kernel {

std::string toNativePath(std::string_view ansiPath) {
    std::string p(ansiPath);
    for (auto& c : p)
        if (c == '\\') c = '/';
    return p;
}

std::string toNativePath(std::u16string_view windowsPath) {
    return toNativePath(com::toAnsi(windowsPath));
}

}  // namespace platform::kernel
