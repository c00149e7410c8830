#pragma once
// Module instance handles: the running program, and the program or library that holds a given
// address (so that a library can name its own module, as App.hInstance does there).
#include <string>

#include "platform/kernel/Types.h"

namespace platform::kernel {

// The running program's module.
HINSTANCE runningModule();

// The module (program or shared library) whose code or data holds `address`; 0 when none does.
// The same module always gives the same handle.
HINSTANCE moduleFromAddress(const void* address);

// The module's file as an absolute native path; empty for a handle that names no module.
std::string moduleFileName(HINSTANCE module);

// The module that the calling code is linked into: each program or library that includes this
// header gets its own copy of the anchor below.
[[maybe_unused]] static inline HINSTANCE thisModule() {
    static const char anchor = 0;
    return moduleFromAddress(&anchor);
}

}  // namespace platform::kernel
