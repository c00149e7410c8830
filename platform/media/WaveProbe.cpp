/*
 * Finds the format and the sample position of a RIFF/WAVE stream by stepping from chunk head to
 * chunk head, without reading the samples themselves. One template, walk, does the parsing; a
 * small reader type hands it bytes at absolute offsets, from memory or through readAt. The path
 * overload opens and closes a descriptor of its own around probeWaveFile, which leaves the
 * caller's descriptor open.
 */
#include "platform/media/WaveProbe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace platform::media {

namespace {

// Reads fixed-size records at absolute offsets; every read is checked against the end.
struct MemoryReader {
    std::span<const std::uint8_t> bytes;
    bool read(std::uint64_t offset, std::span<std::uint8_t> out) {
        // The offset is compared first, so the subtraction cannot wrap below zero.
        if (offset > bytes.size() || bytes.size() - offset < out.size()) return false;
        std::memcpy(out.data(), bytes.data() + offset, out.size());
        return true;
    }
};

struct FileReader {
    int fd;
    bool read(std::uint64_t offset, std::span<std::uint8_t> out) {
        // A short read at the end of the file counts as a failure, and so does -1, which equals no
        // record size.
        return readAt(fd, offset, out) == static_cast<std::ptrdiff_t>(out.size());
    }
};

std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::uint32_t u32(const std::uint8_t* p) {
    return u16(p) | static_cast<std::uint32_t>(u16(p + 2)) << 16;
}
bool isTag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

template <class Reader>
std::optional<WaveInfo> walk(Reader& reader) {
    std::array<std::uint8_t, 12> riff{};
    if (!reader.read(0, riff) || !isTag(&riff[0], "RIFF") || !isTag(&riff[8], "WAVE"))
        return std::nullopt;
    // The size field counts what follows the first 8 bytes. Widened before the addition,
    // 0xffffffff gives an end past 4 GiB instead of wrapping round to 7.
    const std::uint64_t end = 8 + static_cast<std::uint64_t>(u32(&riff[4]));
    std::optional<WaveInfo> info;
    std::uint64_t at = 12;
    // A bounded walk: a damaged file can hold no more chunks than it has bytes for.
    for (int chunks = 0; chunks < 4096 && at + 8 <= end; ++chunks) {
        std::array<std::uint8_t, 8> head{};
        if (!reader.read(at, head)) return std::nullopt;
        const std::uint32_t size = u32(&head[4]);
        if (isTag(&head[0], "fmt ")) {
            std::array<std::uint8_t, 16> fmt{};
            // Longer format chunks are fine: the first 16 bytes are read, and the step below skips
            // the rest by the chunk's own size.
            if (size < fmt.size() || !reader.read(at + 8, fmt)) return std::nullopt;
            WaveInfo w;
            w.formatTag = u16(&fmt[0]);
            w.channels = u16(&fmt[2]);
            w.sampleRate = u32(&fmt[4]);
            w.blockAlign = u16(&fmt[12]);
            w.bitsPerSample = u16(&fmt[14]);
            if (w.channels == 0 || w.sampleRate == 0) return std::nullopt;
            info = w;
        } else if (isTag(&head[0], "data")) {
            if (!info) return std::nullopt;
            info->dataBytes = size;
            info->dataOffset = at + 8;
            return info;
        }
        // Chunks start on even offsets, and the pad byte is not in the size: a 5-byte chunk at 12
        // puts the next at 12 + 8 + 5 + 1 = 26.
        at += 8 + static_cast<std::uint64_t>(size) + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<WaveInfo> probeWave(std::span<const std::uint8_t> bytes) {
    MemoryReader reader{bytes};
    return walk(reader);
}

std::ptrdiff_t readAt(int fd, std::uint64_t offset, std::span<std::uint8_t> out) {
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n =
            ::pread(fd, out.data() + got, out.size() - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        // End of file: the short count goes back to the caller, who must compare it with what was
        // asked for.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<std::ptrdiff_t>(got);
}

std::optional<WaveInfo> probeWaveFile(int fd) {
    struct stat st {};
    // A folder also opens for reading, and a pipe has no offsets to read at, so the kind is
    // settled before the walk.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    FileReader reader{fd};
    return walk(reader);
}

std::optional<WaveInfo> probeWave(const std::string& nativePath) {
    if (nativePath.empty()) return std::nullopt;
    // Not blocking, so that a pipe's name cannot hold the caller; a pipe is then refused.
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    auto info = probeWaveFile(fd);
    ::close(fd);
    return info;
}

}  // namespace platform::media
