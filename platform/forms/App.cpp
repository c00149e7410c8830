/*
 * Builds a module's AppObject afresh on each call from the path of the module's file, so a Title
 * set on one copy does not reach the next.
 */
#include "platform/forms/App.h"

#include <filesystem>

#include "platform/com/Strings.h"

namespace platform::forms {

AppObject appOf(kernel::HINSTANCE module) {
    AppObject a;
    a.hInstance = module;
    std::filesystem::path file = kernel::moduleFileName(module);
    a.Path = com::fromUtf8(file.parent_path().string());
    a.EXEName = com::fromUtf8(file.stem().string());
    a.Title = a.EXEName;
    return a;
}

}  // namespace platform::forms
