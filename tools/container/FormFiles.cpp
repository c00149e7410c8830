/*
 * Asks for a path with the common file dialogs and moves whole files between disk and string. A
 * cancelled dialog comes back as nothing, while read and write failures are raised as run-time
 * errors for the caller to show. Text is handled as raw bytes, so line ends pass through
 * unchanged.
 */
#include "tools/container/FormFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/com/RuntimeError.h"
#include "platform/dialogs/CommonDialogs.h"

namespace mottlet::container {

namespace dialogs = platform::dialogs;
namespace com = platform::com;
using namespace std::string_literals;

std::optional<std::string> ChooseFormFile(bool save, dialogs::HWND owner,
                                          const std::string& folder) {
    constexpr std::size_t kPathBytes = 1024;
    // Zero-filled, so the dialog starts with no file name and the result ends at the first zero.
    std::string file(kPathBytes, '\0');
    // The s suffix keeps the embedded zeros that part each description from its pattern; a plain
    // literal would be cut at the first one.
    std::string filter = "Form data (*.frm)\0*.frm\0All files (*.*)\0*.*\0\0"s;
    std::string title = save ? "Save Form"s : "Open Form"s;
    std::string defExt = "frm"s;
    std::string initialDir = folder + '\0';
    // Named locals, so the pins last past the dialog call that uses their pointers.
    dialogs::Pin filePin(file), filterPin(filter), titlePin(title), extPin(defExt),
        dirPin(initialDir);

    dialogs::OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filterPin.as<const char>();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = filePin.as<char>();
    ofn.nMaxFile = static_cast<dialogs::DWORD>(kPathBytes);
    ofn.lpstrTitle = titlePin.as<const char>();
    ofn.lpstrDefExt = extPin.as<const char>();
    if (!folder.empty()) ofn.lpstrInitialDir = dirPin.as<const char>();
    ofn.Flags = dialogs::OFN_EXPLORER | dialogs::OFN_LONGNAMES | dialogs::OFN_HIDEREADONLY |
                (save ? dialogs::OFN_OVERWRITEPROMPT | dialogs::OFN_PATHMUSTEXIST
                      : dialogs::OFN_FILEMUSTEXIST);
    const dialogs::BOOL ok =
        save ? dialogs::GetSaveFileNameA(&ofn) : dialogs::GetOpenFileNameA(&ofn);
    if (!ok) return std::nullopt;
    // Drops the unused rest of the 1024 bytes.
    file.resize(file.find('\0'));
    if (file.empty()) return std::nullopt;
    return file;
}

std::string ReadTextFile(const std::string& path) {
    std::error_code ec;
    // With an error code the test does not throw: a folder or an unreadable path also counts as
    // not found.
    if (!std::filesystem::is_regular_file(path, ec)) com::raiseError(com::errFileNotFound);
    std::ifstream in(path, std::ios::binary);
    if (!in) com::raiseError(com::errPathFileAccess);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Written beside the file and renamed over it, so a failed save leaves the old file whole.
void WriteTextFile(const std::string& path, const std::string& text) {
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closed before the check, because buffered bytes may fail only when flushed. A file that
        // did not open is caught by the same check.
        out.close();
        if (!out) {
            std::remove(part.c_str());
            com::raiseError(com::errPathFileAccess);
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, path, ec);
    if (ec) {
        std::remove(part.c_str());
        com::raiseError(com::errPathFileAccess);
    }
}

}  // namespace mottlet::container
