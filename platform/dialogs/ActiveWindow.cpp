/*
 * Answers the dialogs' question for the active window from the form layer's handle.
 */
#include "platform/dialogs/ActiveWindow.h"

#include "platform/forms/WindowHandles.h"

namespace platform::dialogs {

HWND GetActiveWindow() {
    return forms::activeWindowHandle();
}

}  // namespace platform::dialogs
