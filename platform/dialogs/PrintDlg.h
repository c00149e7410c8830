#pragma once
// The record of the print dialog (PrintDlgA), 66 bytes, and the two movable global memory
// blocks it names: the printer's settings (DEVMODE, 122 bytes) and its names (DEVNAMES, 108
// bytes, or more when the names need it).
#include "platform/dialogs/Types.h"

namespace platform::dialogs {

#pragma pack(push, 1)

struct PRINTDLGA {
    DWORD lStructSize = 0;  // 66
    HWND hwndOwner = 0;
    HGLOBAL hDevMode = 0;   // in and out: the dialog may replace the block (freeing the old one)
    HGLOBAL hDevNames = 0;  // likewise
    HDC hDC = 0;
    DWORD Flags = 0;
    WORD nFromPage = 0;
    WORD nToPage = 0;
    WORD nMinPage = 0;
    WORD nMaxPage = 0;
    WORD nCopies = 0;
    HINSTANCE hInstance = 0;
    LPARAM32 lCustData = 0;
    std::uint32_t lpfnPrintHook = 0;
    std::uint32_t lpfnSetupHook = 0;
    std::uint32_t lpPrintTemplateName = 0;
    std::uint32_t lpSetupTemplateName = 0;
    HGLOBAL hPrintTemplate = 0;
    HGLOBAL hSetupTemplate = 0;
};
static_assert(sizeof(PRINTDLGA) == 66);

// The printer part of the settings; the display members that close the record stay zero.
struct DEVMODEA {
    char dmDeviceName[32] = {};
    WORD dmSpecVersion = 0;
    WORD dmDriverVersion = 0;
    WORD dmSize = 0;
    WORD dmDriverExtra = 0;
    DWORD dmFields = 0;
    std::int16_t dmOrientation = 0;
    std::int16_t dmPaperSize = 0;
    std::int16_t dmPaperLength = 0;
    std::int16_t dmPaperWidth = 0;
    std::int16_t dmScale = 0;
    std::int16_t dmCopies = 0;
    std::int16_t dmDefaultSource = 0;
    std::int16_t dmPrintQuality = 0;
    std::int16_t dmColor = 0;
    std::int16_t dmDuplex = 0;
    std::int16_t dmYResolution = 0;
    std::int16_t dmTTOption = 0;
    std::int16_t dmCollate = 0;
    char dmFormName[32] = {};
    WORD dmLogPixels = 0;
    std::uint8_t dmDisplay[18] = {};
};
static_assert(sizeof(DEVMODEA) == 122);

struct DEVNAMES {
    WORD wDriverOffset = 0;  // byte offsets from the start of the block
    WORD wDeviceOffset = 0;
    WORD wOutputOffset = 0;
    WORD wDefault = 0;
    char names[100] = {};
};
static_assert(sizeof(DEVNAMES) == 108);

#pragma pack(pop)

inline constexpr DWORD DM_ORIENTATION = 0x1;
inline constexpr DWORD DM_COPIES = 0x100;
inline constexpr DWORD DM_DUPLEX = 0x1000;

inline constexpr DWORD PD_PRINTSETUP = 0x40;
inline constexpr DWORD PD_RETURNDC = 0x100;
inline constexpr DWORD PD_RETURNIC = 0x200;
inline constexpr DWORD PD_RETURNDEFAULT = 0x400;

}  // namespace platform::dialogs
