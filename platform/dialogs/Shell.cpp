#include "platform/dialogs/Shell.h"

#include <glib.h>

#include <cctype>
#include <string>
#include <string_view>

#include "platform/kernel/Paths.h"

namespace platform::dialogs {

namespace {

// "MAILTO:x", "https://..." but not "C:\x" (a one-letter scheme is a drive).
bool isAddress(std::string_view s) {
    auto colon = s.find(':');
    if (colon == std::string_view::npos || colon < 2) return false;
    if (!std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

bool isOpen(const char* operation) {
    if (!operation || !*operation) return true;
    return g_ascii_strcasecmp(operation, "open") == 0;
}

}  // namespace

HINSTANCE ShellExecuteA(HWND, const char* operation, const char* file, const char*,
                        const char* directory, int) {
    if (!file || !*file) return ERROR_FILE_NOT_FOUND;
    if (!isOpen(operation)) return SE_ERR_NOASSOC;

    std::string target = file;
    if (!isAddress(target)) {
        target = kernel::toNativePath(target);
        // A name that starts with a dash would read as one of the opener's options.
        if (target[0] == '-') target = "./" + target;
    }
    std::string folder = directory ? kernel::toNativePath(directory) : std::string();
    if (!folder.empty() && !g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR))
        return ERROR_PATH_NOT_FOUND;

    gchar* argv[] = {const_cast<gchar*>("xdg-open"), target.data(), nullptr};
    GError* error = nullptr;
    // Without DO_NOT_REAP_CHILD, GLib lets go of the child itself: no zombie is left behind.
    gboolean ok =
        g_spawn_async(folder.empty() ? nullptr : folder.c_str(), argv, nullptr,
                      static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDIN_FROM_DEV_NULL),
                      nullptr, nullptr, nullptr, &error);
    if (!ok) {
        g_error_free(error);
        return SE_ERR_NOASSOC;
    }
    return 42;
}

}  // namespace platform::dialogs
