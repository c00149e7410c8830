// The run time's picture save: a whole 24-bit BMP file or none.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/BmpEncoder.h"
#include "platform/gdi/PictureFiles.h"
#include "platform/kernel/Paths.h"

namespace platform::gdi {
namespace {

// A missing folder, or a file standing where a folder should be, gives 76; other failures give 75.
[[noreturn]] void raiseFor(int error) {
    com::raiseError(error == ENOENT || error == ENOTDIR ? com::errPathNotFound
                                                        : com::errPathFileAccess);
}

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the data, so the loop goes on from what is done. A call
        // interrupted by a signal is repeated.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void savePicture(IPicture* picture, std::u16string_view fileName) {
    if (!picture) com::raiseError(91);  // "Object variable or With block variable not set"
    const Bitmap* b = bitmapOf(picture->Handle());
    if (picture->Type() == PictureType::None || !b) com::raiseError(errInvalidPicture, u"Invalid picture");
    std::vector<std::uint8_t> bytes = encodeBmp(*b);

    std::string path = kernel::toNativePath(fileName);
    if (path.empty() || path.back() == '/') com::raiseError(com::errPathNotFound);
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);

    // A short hidden name, so that a target name near the length limit still has room.
    std::string temp = folder + ".bmp-XXXXXX";
    // mkstemp replaces the X's in temp itself, so temp then holds the real name for the rename or
    // the removal.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) raiseFor(errno);
    // The mask can only be read by setting it, so it is put back at once.
    mode_t mask = ::umask(0);
    ::umask(mask);
    // mkstemp creates the file for its owner alone; this gives it ordinary rights, 0644 under a
    // mask of 022. fsync comes before the rename, so the target name never gets data not yet
    // flushed.
    bool ok = ::fchmod(fd, 0666 & ~mask) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved now, since close and unlink may overwrite errno.
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        // The folder was there when the temporary file was made, so a later ENOENT is reported as
        // 75, not as a missing folder.
        raiseFor(error == ENOENT ? EACCES : error);
    }
}

}  // namespace platform::gdi
