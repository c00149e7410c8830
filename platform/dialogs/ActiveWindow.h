#pragma once
// The active window of the calling thread, as the dialogs' owner rule asks for it: the run
// time's active form.
#include "platform/dialogs/Types.h"

namespace platform::dialogs {

// 0 when no form is shown.
HWND GetActiveWindow();

}  // namespace platform::dialogs
