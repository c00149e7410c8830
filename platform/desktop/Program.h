#pragma once
// The program's entry on the desktop: opens the display, installs the desktop backend and hands
// control to the forms run time, which loads and shows the start-up form.
//
//   int main() { return platform::desktop::runProgram<Form1>(); }
#include <cstdio>
#include <exception>

#include "platform/desktop/DesktopBackend.h"
#include "platform/forms/Forms.h"

namespace platform::desktop {

// 1, with a message on standard error, when the display cannot be opened.
template <class StartupForm>
int runProgram() {
    try {
        install();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return forms::runProgram<StartupForm>();
}

}  // namespace platform::desktop
