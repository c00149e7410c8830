/*
 * Shows message boxes through the loop's backend and decodes the style number that describes them.
 * The query functions split that number into fields: the low three bits choose the button set,
 * 0x70 the icon, and bits 8 and 9 the default button. MsgBox throws ProgramEnded in place of
 * returning once End has come.
 */
#include "platform/forms/MsgBox.h"

#include <filesystem>

#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"
#include "platform/forms/MessageLoop.h"

namespace platform::forms {

namespace {
std::u16string programName() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return u"Project1";
    return com::fromUtf8(exe.stem().string());
}

struct Buttons {
    std::u16string_view text;
    int results[3];
    int count;
};

Buttons buttonsOf(int style) {
    switch (style & 7) {
        case vbOKCancel: return {u"OK|Cancel", {vbOK, vbCancel, 0}, 2};
        case vbAbortRetryIgnore: return {u"Abort|Retry|Ignore", {vbAbort, vbRetry, vbIgnore}, 3};
        case vbYesNoCancel: return {u"Yes|No|Cancel", {vbYes, vbNo, vbCancel}, 3};
        case vbYesNo: return {u"Yes|No", {vbYes, vbNo, 0}, 2};
        case vbRetryCancel: return {u"Retry|Cancel", {vbRetry, vbCancel, 0}, 2};
        default: return {u"OK", {vbOK, 0, 0}, 1};
    }
}
}  // namespace

std::u16string_view msgBoxButtonsText(int style) { return buttonsOf(style).text; }

int msgBoxButton(int style, int position) {
    Buttons b = buttonsOf(style);
    if (position < 0 || position >= b.count) return 0;
    return b.results[position];
}

// The default's position sits in bits 8 and 9: vbYesNo + vbDefaultButton2 is 260, and 260 >> 8
// gives 1, so vbNo. A position past the last button falls back to the first.
int msgBoxDefault(int style) {
    Buttons b = buttonsOf(style);
    int pos = (style >> 8) & 3;
    return b.results[pos < b.count ? pos : 0];
}

int msgBoxIcon(int style) {
    int icon = style & 0x70;
    return icon == vbCritical || icon == vbQuestion || icon == vbExclamation ||
                   icon == vbInformation
               ? icon
               : 0;
}

int MsgBox(std::u16string_view prompt, int buttons, std::u16string_view title) {
    auto& loop = MessageLoop::instance();
    if (loop.ended()) throw ProgramEnded{};
    if ((buttons & 7) > vbRetryCancel) com::raiseError(com::errInvalidProcedureCall);
    MessageBoxRequest r;
    r.text = std::u16string(prompt);
    r.title = title.empty() ? programName() : std::u16string(title);
    r.style = buttons;
    int result = loop.backend().messageBox(r);
    // A timer's procedure may have called End while the box was open; the caller must then unwind
    // and not act on the result.
    if (loop.ended()) throw ProgramEnded{};
    return result;
}

}  // namespace platform::forms
