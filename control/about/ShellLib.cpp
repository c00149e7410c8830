/*
 * Holds one shared table, filled on first use; a replaced entry stays until restored.
 */
#include "control/about/ShellLib.h"

#include "platform/dialogs/Shell.h"

namespace mottlet {

ShellLibFunctions platformShellLib() {
    return {&platform::dialogs::ShellExecuteA};
}

ShellLibFunctions& ShellLib() {
    static ShellLibFunctions table = platformShellLib();
    return table;
}

}  // namespace mottlet
