#pragma once
// The common dialogs: open, save, colour, font and print. Each is modal and returns when it has
// closed; the run time's loop runs meanwhile, so timers keep ticking. On the desktop they are
// GTK dialogs, transient for the owner window; headless, each call hands a request
// (DialogRequests.h) to the backend's dialog script.
//
// Each returns nonzero when the user confirmed, 0 when the user cancelled or the call failed
// (a record of the wrong size, a buffer the answer does not fit).
#include "platform/dialogs/ChooseColor.h"
#include "platform/dialogs/ChooseFont.h"
#include "platform/dialogs/OpenFileName.h"
#include "platform/dialogs/PrintDlg.h"

namespace platform::dialogs {

BOOL GetOpenFileNameA(OPENFILENAMEA* record);
BOOL GetSaveFileNameA(OPENFILENAMEA* record);
BOOL ChooseColorA(CHOOSECOLORA* record);
BOOL ChooseFontA(CHOOSEFONTA* record);
BOOL PrintDlgA(PRINTDLGA* record);

}  // namespace platform::dialogs
