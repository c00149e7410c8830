// The browse button: the open dialog through CommDlg, the chosen file read whole through the
// kernel's file calls, and the page's own check of it.
#include <optional>
#include <string>

#include "control/dialogs/CommDlg.h"
#include "control/page/File.h"
#include "control/page/GifInfo.h"
#include "control/view/MottletView.h"
#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"
#include "platform/forms/App.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/kernel/Files.h"

namespace mottlet {

namespace com = platform::com;
namespace forms = platform::forms;
namespace kernel = platform::kernel;

namespace {

constexpr std::int32_t OFN_FILEMUSTEXIST = 0x1000;
constexpr std::int32_t OFN_EXPLORER = 0x80000;
constexpr std::int32_t OFN_LONGNAMES = 0x200000;

// A kernel file handle, closed however the reading ends.
class OpenFile {
  public:
    explicit OpenFile(const std::string& ansiName)
        : handle_(kernel::CreateFileA(ansiName.c_str(), kernel::GENERIC_READ, 0, nullptr,
                                      kernel::OPEN_EXISTING, kernel::FILE_ATTRIBUTE_NORMAL, 0)) {}
    ~OpenFile() {
        if (opened()) kernel::CloseHandle(handle_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool opened() const { return handle_ != kernel::INVALID_HANDLE_VALUE; }
    kernel::HANDLE handle() const { return handle_; }

  private:
    kernel::HANDLE handle_;
};

// The whole file in one read, as the control's ReadGifFile reads one, sharing nothing while it
// is open. Nothing for a file that cannot be opened, an empty one, or one of 2 GiB or more.
std::optional<com::ByteArray> ReadWholeFile(const std::u16string& name) {
    OpenFile file(com::toAnsi(name));
    if (!file.opened()) return std::nullopt;
    kernel::DWORD high = 0;
    const kernel::DWORD size = kernel::GetFileSize(file.handle(), &high);
    if (size == kernel::INVALID_FILE_SIZE || size == 0 || high != 0 || size >= 0x80000000u)
        return std::nullopt;
    com::ByteArray bytes;
    bytes.bytes.assign(size, 0);
    kernel::DWORD read = 0;
    kernel::ReadFile(file.handle(), bytes.bytes.data(), size, &read, nullptr);
    return bytes;
}

bool EndsInGif(const std::u16string& name) {
    return name.size() >= 4 &&
           com::toUpperAscii(std::u16string_view(name).substr(name.size() - 4)) == u".GIF";
}

}  // namespace

// Shows no message on any path: a cancel, another kind of name, a file that cannot be read and
// a file that is no GIF all leave the page as it was.
void File::cmdGifFile_Click() {
    try {
        auto dlg = com::makeCom<CommDlg>();
        dlg->DialogTitle(u"Select Gif File");
        dlg->InitDir(forms::App().Path);
        dlg->Filter(u"GIF File|*.GIF");
        dlg->FileName(u"*.GIF");
        dlg->DefaultExt(u".GIF");
        dlg->flags(OFN_LONGNAMES | OFN_EXPLORER | OFN_FILEMUSTEXIST);
        dlg->Action(1);
        const std::u16string name = dlg->FileName();
        if (name == u"*.GIF") return;  // cancelled, or the dialog failed
        if (!EndsInGif(name)) return;
        std::optional<com::ByteArray> bytes = ReadWholeFile(name);
        if (!bytes || !ReadGifInfo(*bytes)) return;
        mFileData = std::move(*bytes);
        labGifFile().Caption(GifFileLoaded);
        Changed(true);
        mPropChanged[0] = true;
    } catch (const com::RuntimeError&) {
        // The wrapper's errors end the browse silently, the page as it was.
    }
}

bool File::ReadGifInfo(const com::ByteArray& bytes) {
    const std::optional<GifInfo> info = ScanGifInfo(bytes.bytes);
    if (!info) return false;
    labFrames().Caption(com::fromUtf8(std::to_string(info->Images)));
    labGifVersion().Caption(info->Version);
    txtGifComment().Text(info->Comment);
    return true;
}

}  // namespace mottlet
