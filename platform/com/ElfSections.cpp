/*
 * Finds a section by following the file's own tables: the header locates the section table, one
 * entry of that table locates the names, and the entries are then compared by name until the first
 * match. All bytes come through File::read, which refuses a range outside the file. Failures throw
 * ModuleFileError with a Reason, while a section that is absent gives an empty optional.
 */
#include "platform/com/ElfSections.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/com/ByteCursor.h"

namespace platform::com {

namespace {

using Reason = ModuleFileError::Reason;

// Owns the descriptor. Copying is deleted because two owners would close it twice.
class File {
public:
    explicit File(const std::string& path) : path_(path) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            // Saved at once, since building the message may change errno.
            int e = errno;
            throw ModuleFileError(e == ENOENT || e == ENOTDIR ? Reason::NoSuchFile : Reason::Unreadable,
                                  path + ": " + std::strerror(e));
        }
        struct stat st{};
        // The destructor does not run when a constructor throws, so the descriptor is closed by
        // hand here.
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd_);
            throw ModuleFileError(Reason::NotAModule, path + ": not a regular file");
        }
        size_ = static_cast<std::uint64_t>(st.st_size);
    }
    ~File() { ::close(fd_); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    std::uint64_t size() const { return size_; }

    std::vector<std::uint8_t> read(std::uint64_t offset, std::uint64_t n, const char* what) const {
        // Compares by subtraction because offset + n could wrap around. With a size of 100 and an
        // offset of 90, an n of 20 is refused as 20 > 10; the first test keeps the subtraction
        // from going below zero.
        if (offset > size_ || n > size_ - offset)
            throw ModuleFileError(Reason::Damaged, path_ + ": " + what + " lies beyond the end of the file");
        std::vector<std::uint8_t> buf(static_cast<std::size_t>(n));
        std::size_t done = 0;
        while (done < buf.size()) {
            ssize_t got = ::pread(fd_, buf.data() + done, buf.size() - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) continue;
            // pread may deliver less than asked, hence the loop. A result of 0 means the file has
            // become shorter since its size was taken, and without this exit the loop would never
            // end.
            if (got <= 0) throw ModuleFileError(Reason::Unreadable, path_ + ": cannot read " + what);
            done += static_cast<std::size_t>(got);
        }
        return buf;
    }

private:
    std::string path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

struct Section {
    std::uint32_t name = 0;
    std::uint32_t type = 0;
    std::uint32_t link = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

constexpr std::uint32_t SHT_NOBITS = 8;
constexpr std::uint16_t SHN_XINDEX = 0xFFFF;

std::uint64_t u64(ByteReader& r) {
    std::uint64_t lo = r.u32();
    std::uint64_t hi = r.u32();
    return lo | (hi << 32);
}

// Both layouts start with name and type. Flags and address then take 8 bytes each in the 64-bit
// form and 4 each in the 32-bit form, as do offset and size.
Section readSection(const std::vector<std::uint8_t>& raw, bool is64) {
    ByteReader r(raw);
    Section s;
    s.name = r.u32();
    s.type = r.u32();
    if (is64) {
        r.skip(16);  // flags, address
        s.offset = u64(r);
        s.size = u64(r);
        s.link = r.u32();
    } else {
        r.skip(8);
        s.offset = r.u32();
        s.size = r.u32();
        s.link = r.u32();
    }
    return s;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readElfSection(const std::string& path, const std::string& wanted) {
    File f(path);
    if (f.size() < 52) throw ModuleFileError(Reason::NotAModule, path + ": too short for a library");
    // The 32-bit header has 52 bytes and the 64-bit one 64, but which it is shows only at byte 4.
    // The larger amount is read where the file has it; a 64-bit file too short for it is turned
    // away below.
    auto head = f.read(0, 64 <= f.size() ? 64 : 52, "the header");
    if (head[0] != 0x7F || head[1] != 'E' || head[2] != 'L' || head[3] != 'F')
        throw ModuleFileError(Reason::NotAModule, path + ": not an ELF library or program");
    const bool is64 = head[4] == 2;
    if ((head[4] != 1 && head[4] != 2) || head[5] != 1)
        throw ModuleFileError(Reason::NotAModule, path + ": not a little-endian ELF file");
    if (is64 && head.size() < 64) throw ModuleFileError(Reason::NotAModule, path + ": too short for a library");

    ByteReader h(head);
    std::uint64_t shoff;
    std::uint16_t shentsize, shnum, shstrndx;
    try {
        if (is64) {
            h.skip(0x28);
            shoff = u64(h);
            // The table offset ends at 0x30 and the entry size starts at 0x3A, so 10 bytes are
            // passed over. The 32-bit branch does the same from 0x24 to 0x2E.
            h.skip(0x3A - 0x30);
        } else {
            h.skip(0x20);
            shoff = h.u32();
            h.skip(0x2E - 0x24);
        }
        shentsize = h.u16();
        shnum = h.u16();
        shstrndx = h.u16();
    } catch (const FormatError&) {
        throw ModuleFileError(Reason::Damaged, path + ": a damaged header");
    }
    if (shoff == 0) return std::nullopt;  // no section table: nothing to find
    const std::size_t entry = is64 ? 64 : 40;
    // Larger entries are accepted: sectionAt steps by shentsize but reads only the known part. The
    // check also rules out 0, by which the count check divides.
    if (shentsize < entry) throw ModuleFileError(Reason::Damaged, path + ": a damaged section table");

    auto sectionAt = [&](std::uint64_t i) {
        return readSection(f.read(shoff + i * shentsize, entry, "a section header"), is64);
    };
    std::uint64_t count = shnum;
    std::uint64_t strIndex = shstrndx;
    // Values too large for the 16-bit header fields are kept in section 0, the count in its size
    // and the name table's index in its link.
    if (count == 0 || strIndex == SHN_XINDEX) {
        Section first = sectionAt(0);
        if (count == 0) count = first.size;
        if (strIndex == SHN_XINDEX) strIndex = first.link;
    }
    // The minimum keeps the subtraction from wrapping when shoff is past the end, and dividing
    // avoids an overflowing product. In a file of 1000 bytes with shoff 800 and entries of 64, at
    // most 200 / 64 = 3 fit.
    if (count > (f.size() - std::min<std::uint64_t>(shoff, f.size())) / shentsize)
        throw ModuleFileError(Reason::Damaged, path + ": the section table lies beyond the end of the file");
    if (strIndex >= count) throw ModuleFileError(Reason::Damaged, path + ": no section names");

    const Section names = sectionAt(strIndex);
    if (names.type == SHT_NOBITS) throw ModuleFileError(Reason::Damaged, path + ": no section names");
    const auto table = f.read(names.offset, names.size, "the section names");
    for (std::uint64_t i = 0; i < count; ++i) {
        Section s = sectionAt(i);
        if (s.name >= table.size()) continue;
        const char* start = reinterpret_cast<const char*>(table.data()) + s.name;
        // Bounded by the rest of the table, as the last name may lack its terminating zero.
        std::size_t len = ::strnlen(start, table.size() - s.name);
        if (std::string_view(start, len) != wanted) continue;
        // Such a section has a size but no bytes in the file, so its offset must not be read. The
        // empty vector still tells the caller that the section exists.
        if (s.type == SHT_NOBITS) return std::vector<std::uint8_t>{};
        return f.read(s.offset, s.size, "a section");
    }
    return std::nullopt;
}

}  // namespace platform::com
