#pragma once
// The shell call the About box declares for itself. It is reached through a table that starts
// with the platform's entry, so that a test can watch the call.
#include "platform/dialogs/Types.h"

namespace mottlet {

struct ShellLibFunctions {
    platform::dialogs::HINSTANCE (*ShellExecuteA)(platform::dialogs::HWND hwnd,
                                                  const char* operation, const char* file,
                                                  const char* parameters, const char* directory,
                                                  int show);
};

// The platform's entry.
ShellLibFunctions platformShellLib();
// The table the About box calls through.
ShellLibFunctions& ShellLib();

}  // namespace mottlet
