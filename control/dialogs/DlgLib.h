#pragma once
// The module of the common-dialog wrapper: the platform functions that CommDlg calls, and
// gDlgResult, where Action keeps the result of the last of them.
//
// The functions are reached through DlgLib(), a table that starts with the platform's own
// entries; a test puts its own into it to watch a call or to make one fail.
#include <cstddef>
#include <cstdint>

#include "platform/dialogs/CommonDialogs.h"
#include "platform/gdi/Types.h"
#include "platform/kernel/Types.h"

namespace mottlet {

// 0 when the library is loaded; one copy for every CommDlg instance on the thread.
extern thread_local std::int32_t gDlgResult;

namespace dlg {
using platform::dialogs::BOOL;
using platform::dialogs::CHOOSECOLORA;
using platform::dialogs::CHOOSEFONTA;
using platform::dialogs::COLORREF;
using platform::dialogs::DWORD;
using platform::dialogs::HGLOBAL;
using platform::dialogs::HWND;
using platform::dialogs::LOGFONTA;
using platform::dialogs::OPENFILENAMEA;
using platform::dialogs::PRINTDLGA;
using platform::dialogs::UINT;
using platform::gdi::HDC;
using platform::gdi::HFONT;
using platform::gdi::HGDIOBJ;
}  // namespace dlg

struct DlgLibFunctions {
    // comdlg32
    dlg::BOOL (*GetOpenFileNameA)(dlg::OPENFILENAMEA*);
    dlg::BOOL (*GetSaveFileNameA)(dlg::OPENFILENAMEA*);
    dlg::BOOL (*ChooseColorA)(dlg::CHOOSECOLORA*);
    dlg::BOOL (*ChooseFontA)(dlg::CHOOSEFONTA*);
    dlg::BOOL (*PrintDlgA)(dlg::PRINTDLGA*);
    // gdi32
    dlg::HFONT (*CreateFontIndirectA)(const dlg::LOGFONTA*);
    int (*GetTextFaceA)(dlg::HDC, int, char*);
    dlg::HGDIOBJ (*SelectObject)(dlg::HDC, dlg::HGDIOBJ);
    dlg::BOOL (*DeleteObject)(dlg::HGDIOBJ);
    // user32
    dlg::HDC (*GetDC)(dlg::HWND);
    int (*ReleaseDC)(dlg::HWND, dlg::HDC);
    dlg::HWND (*GetActiveWindow)();
    dlg::BOOL (*WinHelpA)(dlg::HWND, const char*, dlg::UINT, std::uint32_t);
    // kernel32
    dlg::HGLOBAL (*GlobalAlloc)(dlg::DWORD, std::size_t);
    void* (*GlobalLock)(dlg::HGLOBAL);
    dlg::BOOL (*GlobalUnlock)(dlg::HGLOBAL);
    dlg::HGLOBAL (*GlobalFree)(dlg::HGLOBAL);
    void (*RtlMoveMemory)(void*, const void*, std::size_t);
};

// The platform's entries.
DlgLibFunctions platformDlgLib();
// The table CommDlg calls through.
DlgLibFunctions& DlgLib();

}  // namespace mottlet
