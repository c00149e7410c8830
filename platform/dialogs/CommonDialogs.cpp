/*
 * Turns each dialog call into a request object and hands it to the running backend. The dialog
 * calls check their record first, so that one of the wrong size returns 0 before any dialog opens.
 * The request is a local that lives for the length of the modal call; the answer reaches the
 * caller through the record.
 */
#include "platform/dialogs/CommonDialogs.h"

#include "platform/dialogs/DialogRequests.h"
#include "platform/dialogs/Help.h"
#include "platform/dialogs/native/NativeDialogs.h"
#include "platform/forms/MessageLoop.h"

namespace platform::dialogs {

namespace {

// The backend runs the dialog: a GTK dialog on the desktop, the test's script headless.
BOOL showDialog(forms::DialogRequest& request) {
    // The static's initialiser registers the native runners once, at the first dialog; the comma
    // makes its value true.
    static const bool registered = (native::registerRunners(), true);
    (void)registered;
    return forms::MessageLoop::instance().backend().showDialog(request) ? 1 : 0;
}

BOOL fileDialog(OPENFILENAMEA* record, bool save) {
    if (!record || record->lStructSize != sizeof(OPENFILENAMEA)) return 0;
    if (!record->lpstrFile || record->nMaxFile == 0) return 0;
    FileDialogRequest request(*record, save);
    return showDialog(request);
}

}  // namespace

BOOL GetOpenFileNameA(OPENFILENAMEA* record) {
    return fileDialog(record, false);
}
BOOL GetSaveFileNameA(OPENFILENAMEA* record) {
    return fileDialog(record, true);
}

BOOL ChooseColorA(CHOOSECOLORA* record) {
    if (!record || record->lStructSize != sizeof(CHOOSECOLORA)) return 0;
    // A null or unpinned address counts as 0 entries and fails too.
    if (pinned(record->lpCustColors).size() < kCustomColors) return 0;
    ColorDialogRequest request(*record);
    return showDialog(request);
}

BOOL ChooseFontA(CHOOSEFONTA* record) {
    if (!record || record->lStructSize != sizeof(CHOOSEFONTA)) return 0;
    // Also empty when the area is shorter than one LOGFONTA. The area is required even without
    // CF_INITTOLOGFONTSTRUCT, as the answer goes there.
    if (pinned(record->lpLogFont).empty()) return 0;
    FontDialogRequest request(*record);
    return showDialog(request);
}

BOOL PrintDlgA(PRINTDLGA* record) {
    if (!record || record->lStructSize != sizeof(PRINTDLGA)) return 0;
    PrintDialogRequest request(*record);
    return showDialog(request);
}

BOOL WinHelpA(HWND hwnd, const char* helpFile, UINT command, std::uint32_t data) {
    // No help engine exists here: the desktop has no runner for it, so the call fails.
    HelpRequest request(hwnd, helpFile, command, data);
    return showDialog(request);
}

}  // namespace platform::dialogs
