// Actions 1 (open), 2 (save) and 6 (help): one OPENFILENAME record, one write-back.
#include <string>

#include "control/dialogs/CommDlg.h"
#include "control/dialogs/DlgLib.h"
#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"
#include "platform/com/Variant.h"
#include "platform/dialogs/Address32.h"
#include "platform/kernel/Modules.h"

namespace mottlet {

using platform::com::raiseError;
using platform::dialogs::Pin;

namespace {

constexpr std::size_t kFileChars = 255;
constexpr std::size_t kFilterCounterMax = 32767;  // the copy runs a 16-bit counter

// A string's text in the ANSI code page with its zero byte; a string never assigned stays null.
struct AnsiText {
    std::optional<std::string> bytes;
    Pin pin;

    explicit AnsiText(const std::optional<std::u16string>& text) {
        if (!text) return;
        bytes = platform::com::toAnsi(*text) + '\0';
        pin = Pin(*bytes);
    }
    template <class T>
    platform::dialogs::Ptr32<T> address() const {
        return pin.as<T>();
    }
};

// The text of a buffer up to its first zero byte, its own terminator left out; nullopt when the
// buffer holds no zero byte.
std::optional<std::u16string> upToZero(const std::string& buffer) {
    std::string_view area(buffer.data(), buffer.size() - 1);
    auto zero = area.find('\0');
    if (zero == std::string_view::npos) return std::nullopt;
    return platform::com::fromAnsi(area.substr(0, zero));
}

}  // namespace

void CommDlg::fileAction(std::int16_t action) {
    dlg::OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    applyOwnerRule();
    ofn.hwndOwner = mOwner;
    ofn.Flags = static_cast<dlg::DWORD>(mFlags);
    AnsiText defExt(mDefaultExt);
    ofn.lpstrDefExt = defExt.address<const char>();
    AnsiText initDir(mInitDir);
    ofn.lpstrInitialDir = initDir.address<const char>();

    // The file-name box's text, filled with zero characters to 255 characters in all.
    std::u16string file = text(mFileName);
    if (file.size() > kFileChars) raiseError(platform::com::errInvalidProcedureCall);
    file.append(kFileChars - file.size(), u'\0');
    std::string fileBuffer = platform::com::toAnsi(file) + '\0';
    Pin filePin(fileBuffer);
    ofn.lpstrFile = filePin.as<char>();
    ofn.nMaxFile = kFileChars;

    std::string titleBuffer(kFileChars + 1, '\0');
    Pin titlePin(titleBuffer);
    ofn.lpstrFileTitle = titlePin.as<char>();
    ofn.nMaxFileTitle = kFileChars;

    // The pairs' "|" become zero characters; two more end the list.
    std::u16string filter = text(mFilter);
    if (filter.size() > kFilterCounterMax) raiseError(platform::com::errOverflow);
    for (char16_t& c : filter)
        if (c == u'|') c = u'\0';
    filter.append(2, u'\0');
    std::string filterBuffer = platform::com::toAnsi(filter) + '\0';
    Pin filterPin(filterBuffer);
    ofn.lpstrFilter = filterPin.as<const char>();

    ofn.nFilterIndex = static_cast<dlg::DWORD>(mFilterIndex);
    AnsiText title(mDialogTitle);
    ofn.lpstrTitle = title.address<const char>();
    ofn.hInstance = platform::kernel::thisModule();

    switch (action) {
        case 1:
            gDlgResult = DlgLib().GetOpenFileNameA(&ofn);
            break;
        case 2:
            gDlgResult = DlgLib().GetSaveFileNameA(&ofn);
            break;
        default: {
            // The key is converted before the call: text that is no number stops here.
            std::int32_t key = platform::com::Variant(text(mHelpKey)).toI4();
            AnsiText helpFile(mHelpFile);
            gDlgResult = DlgLib().WinHelpA(
                mOwner, helpFile.bytes ? helpFile.bytes->c_str() : nullptr,
                static_cast<dlg::UINT>(mHelpCommand), static_cast<std::uint32_t>(key));
            break;
        }
    }

    if (gDlgResult > 0) {
        if (auto t = upToZero(titleBuffer)) mFileTitle = *t;
        if (auto f = upToZero(fileBuffer)) mFileName = *f;
    }
}

}  // namespace mottlet
