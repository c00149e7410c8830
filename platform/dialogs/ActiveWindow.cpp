#include "platform/dialogs/ActiveWindow.h"

namespace platform::dialogs {

namespace {
std::function<HWND()>& source() {
    static std::function<HWND()> s;
    return s;
}
}  // namespace

HWND GetActiveWindow() {
    return source() ? source()() : 0;
}

void setActiveWindowSource(std::function<HWND()> s) {
    source() = std::move(s);
}

}  // namespace platform::dialogs
