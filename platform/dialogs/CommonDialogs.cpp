#include "platform/dialogs/CommonDialogs.h"

#include "platform/dialogs/DialogRequests.h"
#include "platform/dialogs/Help.h"
#include "platform/dialogs/native/NativeDialogs.h"
#include "platform/forms/MessageLoop.h"

namespace platform::dialogs {

namespace {

// The headless way: the backend hands the request to the test's script.
BOOL scripted(forms::DialogRequest& request) {
    return forms::MessageLoop::instance().backend().showDialog(request) ? 1 : 0;
}

BOOL fileDialog(OPENFILENAMEA* record, bool save) {
    if (!record || record->lStructSize != sizeof(OPENFILENAMEA)) return 0;
    if (!record->lpstrFile || record->nMaxFile == 0) return 0;
    if (native::onDesktop()) return native::fileDialog(*record, save);
    FileDialogRequest request(*record, save);
    return scripted(request);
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
    if (pinned(record->lpCustColors).size() < kCustomColors) return 0;
    if (native::onDesktop()) return native::colorDialog(*record);
    ColorDialogRequest request(*record);
    return scripted(request);
}

BOOL ChooseFontA(CHOOSEFONTA* record) {
    if (!record || record->lStructSize != sizeof(CHOOSEFONTA)) return 0;
    if (pinned(record->lpLogFont).empty()) return 0;
    if (native::onDesktop()) return native::fontDialog(*record);
    FontDialogRequest request(*record);
    return scripted(request);
}

BOOL PrintDlgA(PRINTDLGA* record) {
    if (!record || record->lStructSize != sizeof(PRINTDLGA)) return 0;
    if (native::onDesktop()) return native::printDialog(*record);
    PrintDialogRequest request(*record);
    return scripted(request);
}

BOOL WinHelpA(HWND hwnd, const char* helpFile, UINT command, std::uint32_t data) {
    if (native::onDesktop()) return 0;  // no help engine exists here
    HelpRequest request(hwnd, helpFile, command, data);
    return scripted(request);
}

}  // namespace platform::dialogs
