// Action 5 (print setup): the current printer into DEVMODE and DEVNAMES blocks, the dialog,
// and the choice back into the run time's current printer.
#include <glib.h>

#include <cstring>
#include <string>

#include "control/dialogs/CommDlg.h"
#include "control/dialogs/DlgLib.h"
#include "control/dialogs/ScopeExit.h"
#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"
#include "platform/dialogs/Printers.h"
#include "platform/forms/MsgBox.h"
#include "platform/kernel/GlobalMemory.h"

namespace mottlet {

using platform::com::raiseError;
namespace pd = platform::dialogs;

namespace {

constexpr dlg::DWORD kMovableZeroed = 0x42;  // GMEM_MOVEABLE | GMEM_ZEROINIT
constexpr std::size_t kNamesArea = 100;

// Upper case by characters, as the run time's UCase.
std::u16string upperCase(std::u16string_view s) {
    std::string utf8 = platform::com::toUtf8(s);
    std::string out;
    for (const char* p = utf8.c_str(); *p; p = g_utf8_next_char(p)) {
        char buf[6];
        gint n = g_unichar_to_utf8(g_unichar_toupper(g_utf8_get_char(p)), buf);
        out.append(buf, static_cast<std::size_t>(n));
    }
    return platform::com::fromUtf8(out);
}

// The device name as dmDeviceName holds it: cut at 32 bytes (on a whole character) or filled
// with blanks to 32 bytes.
void putDeviceName(pd::DEVMODEA& dm, const std::string& name) {
    std::size_t n = std::min(name.size(), sizeof dm.dmDeviceName);
    while (n > 0 && n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
    std::memset(dm.dmDeviceName, ' ', sizeof dm.dmDeviceName);
    std::memcpy(dm.dmDeviceName, name.data(), n);
}

// The DEVNAMES block's bytes: the 108-byte form, or, for names that do not fit its 100 bytes,
// a block sized to them, so that every offset points inside the block.
std::string devNames(const std::string& driver, const std::string& device,
                     const std::string& port) {
    std::string names = driver + '\0' + device + '\0' + port + '\0';
    std::size_t size = 8 + std::max(names.size(), kNamesArea);
    if (size > 0xFFFF) raiseError(platform::com::errOverflow);
    std::string block(size, ' ');
    auto put16 = [&](std::size_t at, std::size_t v) {
        block[at] = static_cast<char>(v & 0xFF);
        block[at + 1] = static_cast<char>(v >> 8);
    };
    put16(0, 8);
    put16(2, 8 + driver.size() + 1);
    put16(4, 8 + driver.size() + 1 + device.size() + 1);
    put16(6, 0);
    block.replace(8, names.size(), names);
    return block;
}

// A new movable block holding `bytes`; 0 when none can be had (the dialog then starts from the
// platform's settings).
dlg::HGLOBAL blockWith(const void* bytes, std::size_t size) {
    dlg::HGLOBAL h = DlgLib().GlobalAlloc(kMovableZeroed, size);
    if (void* p = DlgLib().GlobalLock(h)) {
        DlgLib().RtlMoveMemory(p, bytes, size);
        DlgLib().GlobalUnlock(h);
    }
    return h;
}

template <class F>
void ignoringErrors(F f) {
    try {
        f();
    } catch (const platform::com::RuntimeError&) {
    }
}

}  // namespace

void CommDlg::printAction() {
    pd::PRINTDLGA record{};
    record.lStructSize = sizeof record;
    applyOwnerRule();
    record.hwndOwner = mOwner;
    const dlg::HWND owner = mOwner;
    const dlg::HDC dc = DlgLib().GetDC(owner);
    ScopeExit releaseDC([&] { DlgLib().ReleaseDC(owner, dc); });
    record.hDC = dc;
    record.Flags = static_cast<dlg::DWORD>(mFlags);

    pd::Printer& printer = pd::currentPrinter();
    pd::DEVMODEA dm{};
    try {
        putDeviceName(dm, platform::com::toAnsi(printer.DeviceName()));
        dm.dmSize = sizeof dm;
        dm.dmFields = pd::DM_ORIENTATION | pd::DM_DUPLEX;
        dm.dmOrientation = printer.Orientation();
    } catch (const platform::com::RuntimeError& e) {
        platform::forms::MsgBox(e.description(), platform::forms::vbExclamation, u"Printer Error");
        return;
    }
    ignoringErrors([&] { dm.dmDuplex = printer.Duplex(); });

    // The blocks the record holds when the action ends are the ones freed, whichever way it ends.
    bool blocksFreed = false;
    ScopeExit freeBlocks([&] {
        if (blocksFreed) return;
        if (record.hDevMode) DlgLib().GlobalFree(record.hDevMode);
        if (record.hDevNames) DlgLib().GlobalFree(record.hDevNames);
    });
    record.hDevMode = blockWith(&dm, sizeof dm);
    std::string names = devNames(platform::com::toAnsi(printer.DriverName()),
                                 platform::com::toAnsi(printer.DeviceName()),
                                 platform::com::toAnsi(printer.Port()));
    record.hDevNames = blockWith(names.data(), names.size());

    gDlgResult = DlgLib().PrintDlgA(&record);
    if (gDlgResult == 0) raiseError(platform::com::errInvalidProcedureCall);

    blocksFreed = true;
    if (record.hDevNames) DlgLib().GlobalFree(record.hDevNames);
    const dlg::HGLOBAL modeBlock = record.hDevMode;
    void* settings = DlgLib().GlobalLock(modeBlock);
    if (!settings) {
        DlgLib().GlobalFree(modeBlock);
        return;
    }
    // A block the dialog made smaller than the record gives only what it holds.
    std::size_t size = std::min(platform::kernel::GlobalSize(modeBlock), sizeof dm);
    DlgLib().RtlMoveMemory(&dm, settings, size);
    gDlgResult = DlgLib().GlobalUnlock(modeBlock);
    DlgLib().GlobalFree(modeBlock);

    const char* end =
        static_cast<const char*>(std::memchr(dm.dmDeviceName, 0, sizeof dm.dmDeviceName));
    if (!end) raiseError(platform::com::errInvalidProcedureCall);
    std::u16string chosen = upperCase(
        platform::com::fromAnsi(std::string_view(dm.dmDeviceName, end - dm.dmDeviceName)));

    if (printer.DeviceName() != chosen) {
        for (const pd::Printer& each : pd::Printers())
            if (upperCase(each.DeviceName()) == chosen) pd::setPrinter(each);
    }
    pd::Printer& current = pd::currentPrinter();
    ignoringErrors([&] { current.Copies(dm.dmCopies); });
    ignoringErrors([&] { current.Duplex(dm.dmDuplex); });
    ignoringErrors([&] { current.Orientation(dm.dmOrientation); });
}

}  // namespace mottlet
