// mottlet-container: the control test container, a design-time host for registered controls.
#include "platform/desktop/Program.h"
#include "tools/container/frmContainer.h"

int main() {
    return platform::desktop::runProgram<mottlet::container::frmContainer>();
}
