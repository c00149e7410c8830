// Loading and clearing: the walk with the control's end steps, ReadGifFile and Clear.
#include <string>

#include "control/view/MottletView.h"
#include "control/view/modGIFbas.h"
#include "platform/com/Strings.h"
#include "platform/forms/Timer.h"
#include "platform/kernel/FileExists.h"
#include "platform/kernel/Files.h"

namespace mottlet {

namespace kernel = platform::kernel;

namespace {

// A kernel file handle, closed however the reading ends.
class OpenFile {
public:
    explicit OpenFile(const std::string& ansiName)
        : handle_(kernel::CreateFileA(ansiName.c_str(), kernel::GENERIC_READ, 0, nullptr, kernel::OPEN_EXISTING,
                                      kernel::FILE_ATTRIBUTE_NORMAL, 0)) {}
    ~OpenFile() { close(); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool opened() const { return handle_ != kernel::INVALID_HANDLE_VALUE; }
    kernel::HANDLE handle() const { return handle_; }
    void close() {
        if (opened()) kernel::CloseHandle(handle_);
        handle_ = kernel::INVALID_HANDLE_VALUE;
    }

private:
    kernel::HANDLE handle_;
};

}  // namespace

bool MottletView::ParseGifStream() {
    // A new GIF does not wait out what is left of the old one's last delay.
    mDelayLeft = 0;
    if (!GifState::ParseGifStream()) return false;
    if (mAutosize) SizeToGif();
    Picture(GetFrame(1));
    return true;
}

bool MottletView::ReadGifFile(const std::u16string& GifFileName) {
    if (!kernel::fileExists(GifFileName)) return false;
    {
        OpenFile file(platform::com::toAnsi(GifFileName));
        if (!file.opened()) return false;
        kernel::DWORD high = 0;
        const kernel::DWORD size = kernel::GetFileSize(file.handle(), &high);
        // The size is held in a 32-bit signed count: 2 GiB and more is refused.
        if (size == kernel::INVALID_FILE_SIZE || size == 0 || high != 0 || size >= 0x80000000u) return false;
        mFileBytes.Bytes.assign(size, 0);
        mFileBytes.LowerBound = 0;
        // Bytes the read does not deliver stay 0, and then fail the signature test.
        kernel::DWORD read = 0;
        kernel::ReadFile(file.handle(), mFileBytes.Bytes.data(), size, &read, nullptr);
    }
    if (ParseGifStream()) {
        mGifFile = GifFileLoaded;
        return true;
    }
    Clear();
    return false;
}

bool MottletView::Clear() {
    gAllowGifFile = true;
    mGifFile = GifFileNone;
    mFramePixels.clear();
    mFrameDecoded.clear();
    mFileBytes.Bytes.clear();
    mFileBytes.LowerBound = 0;
    mFrameInfo.clear();
    mDecoder.ClearCodeTable();
    mFrames = 0;
    mGifVersion.clear();
    mGifComment.clear();
    mGifWidth = 0;
    mGifHeight = 0;
    Timer1().Enabled(false);
    Cls();
    // Clearing cannot fail.
    return true;
}

}  // namespace mottlet
