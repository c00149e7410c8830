/*
 * Offers read-only file access through numeric handles. An open passes the argument checks, the
 * type check and the share lock before the descriptor enters the handle table; until then a
 * unique_ptr owns it, so an early return closes it. The other calls look the handle up in that
 * table and fail when it is not there.
 */
#include "platform/kernel/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/kernel/HandleTable.h"
#include "platform/kernel/Paths.h"

namespace platform::kernel {
namespace {

// Sole owner of the descriptor, so removing the table entry closes the file.
struct OpenFile {
    int fd = -1;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);  // also drops the share lock
    }
};

HandleTable<OpenFile>& files() {
    static auto* table = new HandleTable<OpenFile>(kFileHandles);  // outlives every holder
    return *table;
}

}  // namespace

// Only the FILE_SHARE_READ bit affects the lock; the write and delete bits change nothing.
HANDLE CreateFileA(const char* fileName, DWORD desiredAccess, DWORD shareMode, const void*,
                   DWORD creationDisposition, DWORD, HANDLE) {
    if (!fileName || !*fileName) return INVALID_HANDLE_VALUE;
    if (desiredAccess != GENERIC_READ || creationDisposition != OPEN_EXISTING)
        return INVALID_HANDLE_VALUE;

    auto file = std::make_unique<OpenFile>();
    // Non-blocking so that a FIFO cannot hang the open; it is refused just below.
    file->fd = ::open(toNativePath(std::string_view(fileName)).c_str(),
                      O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file->fd < 0) return INVALID_HANDLE_VALUE;

    struct stat st {};
    if (::fstat(file->fd, &st) != 0 || !S_ISREG(st.st_mode)) return INVALID_HANDLE_VALUE;
    // Non-blocking mode was wanted for the open alone, so it is taken off again.
    int flags = ::fcntl(file->fd, F_GETFL);
    if (flags >= 0) ::fcntl(file->fd, F_SETFL, flags & ~O_NONBLOCK);

    // flock belongs to the open file description: two opens conflict even in one process.
    int lock = (shareMode & FILE_SHARE_READ) ? LOCK_SH : LOCK_EX;
    int rc;
    do {
        rc = ::flock(file->fd, lock | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    // LOCK_NB makes a conflict fail at once and not wait for the holder.
    if (rc != 0) return INVALID_HANDLE_VALUE;

    HANDLE h = files().add(std::move(file));
    // A zero from the table becomes the failure value callers test for.
    return h ? h : INVALID_HANDLE_VALUE;
}

DWORD GetFileSize(HANDLE file, DWORD* sizeHigh) {
    if (sizeHigh) *sizeHigh = 0;
    OpenFile* f = files().find(file);
    struct stat st {};
    if (!f || ::fstat(f->fd, &st) != 0) return INVALID_FILE_SIZE;
    auto size = static_cast<std::uint64_t>(st.st_size);
    // A size of 0x100000005 gives 1 here and returns 5.
    if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
    return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* bytesRead, void* overlapped) {
    if (bytesRead) *bytesRead = 0;
    OpenFile* f = files().find(file);
    if (!f || overlapped || (!buffer && toRead > 0)) return 0;
    auto* out = static_cast<unsigned char*>(buffer);
    DWORD done = 0;
    // read may deliver less than asked, so the loop goes on until the request is filled or the
    // file ends.
    while (done < toRead) {
        ssize_t n = ::read(f->fd, out + done, toRead - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Bytes that arrived before the error are still reported.
            if (bytesRead) *bytesRead = done;
            return 0;
        }
        if (n == 0) break;
        done += static_cast<DWORD>(n);
    }
    if (bytesRead) *bytesRead = done;
    return 1;
}

BOOL CloseHandle(HANDLE object) { return files().remove(object) ? 1 : 0; }

}  // namespace platform::kernel
