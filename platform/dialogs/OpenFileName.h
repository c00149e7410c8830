#pragma once
// The record of the open and save dialogs (GetOpenFileNameA, GetSaveFileNameA) in its 76-byte
// form, and the flags it carries.
#include "platform/dialogs/Address32.h"
#include "platform/dialogs/Types.h"

namespace platform::dialogs {

struct OPENFILENAMEA {
    DWORD lStructSize = 0;  // 76
    HWND hwndOwner = 0;
    HINSTANCE hInstance = 0;
    // Pairs of description and pattern ("*.GIF;*.PNG"), each ending in a zero byte, the list
    // ending in one more.
    Ptr32<const char> lpstrFilter;
    Ptr32<char> lpstrCustomFilter;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;  // 1 = the first pair
    // In: the name the file-name box starts with. Out: the chosen path (with several files
    // allowed: the folder, a zero byte, each name and a zero byte, one more zero byte).
    Ptr32<char> lpstrFile;
    DWORD nMaxFile = 0;          // bytes the dialog may write into lpstrFile, zero included
    Ptr32<char> lpstrFileTitle;  // out: the chosen file's name without its folder
    DWORD nMaxFileTitle = 0;
    Ptr32<const char> lpstrInitialDir;
    Ptr32<const char> lpstrTitle;
    DWORD Flags = 0;
    WORD nFileOffset = 0;     // out: where the name starts in lpstrFile
    WORD nFileExtension = 0;  // out: where the extension starts (after the dot), or the zero byte
    Ptr32<const char> lpstrDefExt;
    LPARAM32 lCustData = 0;
    Ptr32<void> lpfnHook;  // no hooks or templates exist here; both are ignored
    Ptr32<const char> lpTemplateName;
};
static_assert(sizeof(OPENFILENAMEA) == 76);

inline constexpr DWORD OFN_READONLY = 0x1;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
inline constexpr DWORD OFN_HIDEREADONLY = 0x4;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x8;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x200;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
inline constexpr DWORD OFN_CREATEPROMPT = 0x2000;
inline constexpr DWORD OFN_EXPLORER = 0x80000;
inline constexpr DWORD OFN_LONGNAMES = 0x200000;

}  // namespace platform::dialogs
