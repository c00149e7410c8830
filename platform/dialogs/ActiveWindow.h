#pragma once
// The active window of the calling thread, as the dialogs' owner rule asks for it. The windows
// are the forms run time's: it tells which one is active through the source it sets here.
#include <functional>

#include "platform/dialogs/Types.h"

namespace platform::dialogs {

// 0 when no window is active (or no source is set).
HWND GetActiveWindow();

// The run time's answer to "which window is active"; an empty function removes it.
void setActiveWindowSource(std::function<HWND()> source);

}  // namespace platform::dialogs
