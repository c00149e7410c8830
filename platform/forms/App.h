#pragma once
// The App object of the program or library whose code asks: each module has its own, as each
// project had. App().Path is the folder that holds the module's file (for a control library,
// the library's folder), App().hInstance its module handle.
#include <string>

#include "platform/kernel/Modules.h"

namespace platform::forms {

struct AppObject {
    kernel::HINSTANCE hInstance = 0;
    std::u16string Path;     // the folder, no trailing separator
    std::u16string EXEName;  // the file name without its extension
    std::u16string Title;    // EXEName unless set
};

AppObject appOf(kernel::HINSTANCE module);

// `App()` in a library's code names the library; in the program's code, the program.
[[maybe_unused]] static inline AppObject App() { return appOf(kernel::thisModule()); }

}  // namespace platform::forms
