/*
 * Fills the function table from the platform on the first DlgLib() call and hands out a reference
 * to that one copy, so an entry replaced through it stays replaced for later callers on every
 * thread, while gDlgResult is separate for each thread.
 */
#include "control/dialogs/DlgLib.h"

#include "platform/dialogs/ActiveWindow.h"
#include "platform/dialogs/Help.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/GlobalMemory.h"

namespace mottlet {

thread_local std::int32_t gDlgResult = 0;

DlgLibFunctions platformDlgLib() {
    namespace d = platform::dialogs;
    namespace g = platform::gdi;
    namespace k = platform::kernel;
    // Entries match the members of DlgLibFunctions by position, so both lists must keep the same
    // order.
    return DlgLibFunctions{
        &d::GetOpenFileNameA, &d::GetSaveFileNameA,
        &d::ChooseColorA,     &d::ChooseFontA,
        &d::PrintDlgA,        &g::CreateFontIndirectA,
        &g::GetTextFaceA,     &g::SelectObject,
        &g::DeleteObject,     &g::GetDC,
        &g::ReleaseDC,        &d::GetActiveWindow,
        &d::WinHelpA,         &k::GlobalAlloc,
        &k::GlobalLock,       &k::GlobalUnlock,
        &k::GlobalFree,       &k::RtlMoveMemory,
    };
}

DlgLibFunctions& DlgLib() {
    static DlgLibFunctions table = platformDlgLib();
    return table;
}

}  // namespace mottlet
