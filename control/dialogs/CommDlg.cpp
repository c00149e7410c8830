// CommDlg's Action and the owner rule; the actions themselves stand in FileActions.cpp,
// ColorFontActions.cpp and PrintAction.cpp.
#include "control/dialogs/CommDlg.h"

#include "control/dialogs/DlgLib.h"

namespace mottlet {

void CommDlg::Action(const std::int16_t& mAction) {
    switch (mAction) {
        case 1:
        case 2:
        case 6:
            fileAction(mAction);
            break;
        case 3:
            colorAction();
            break;
        case 4:
            fontAction();
            break;
        case 5:
            printAction();
            break;
        default:
            break;  // no dialog, and Owner stays as it is
    }
}

// A zero Owner stands for the window active at the first action; the handle then stays.
void CommDlg::applyOwnerRule() {
    if (mOwner == 0) mOwner = DlgLib().GetActiveWindow();
}

}  // namespace mottlet
