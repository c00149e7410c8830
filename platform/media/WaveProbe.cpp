/*
 * Finds the format and data size of a wave by walking its RIFF chunks, from memory or from a file.
 * Both probeWave overloads wrap their source in a reader whose read fills the whole span or fails,
 * and walk is written against that one operation. The walk keeps the "fmt " fields until it meets
 * "data" and then returns them. The samples themselves are not read, so dataBytes is what the
 * header claims.
 */
#include "platform/media/WaveProbe.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace platform::media {

namespace {

// Reads fixed-size records at absolute offsets; every read is checked against the end.
struct MemoryReader {
    std::span<const std::uint8_t> bytes;
    bool read(std::uint64_t offset, std::span<std::uint8_t> out) {
        // Subtracting after the first test avoids offset + size, which could wrap round.
        if (offset > bytes.size() || bytes.size() - offset < out.size()) return false;
        std::memcpy(out.data(), bytes.data() + offset, out.size());
        return true;
    }
};

struct FileReader {
    std::ifstream file;
    bool read(std::uint64_t offset, std::span<std::uint8_t> out) {
        // A short read leaves the stream in a failed state, in which the next seek would fail too.
        file.clear();
        file.seekg(static_cast<std::streamoff>(offset));
        file.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
        return file.gcount() == static_cast<std::streamsize>(out.size());
    }
};

std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::uint32_t u32(const std::uint8_t* p) {
    // The high half is widened before the shift, since shifting a promoted int could run into its
    // sign bit.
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
    // The RIFF size leaves out its own 8-byte header. In 64 bits, a size near 4 GB does not wrap
    // to a small end.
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
            // A longer format chunk is accepted, and its first 16 bytes are used.
            if (size < fmt.size() || !reader.read(at + 8, fmt)) return std::nullopt;
            WaveInfo w;
            w.formatTag = u16(&fmt[0]);
            w.channels = u16(&fmt[2]);
            w.sampleRate = u32(&fmt[4]);
            w.bitsPerSample = u16(&fmt[14]);
            if (w.channels == 0 || w.sampleRate == 0) return std::nullopt;
            info = w;
        } else if (isTag(&head[0], "data")) {
            if (!info) return std::nullopt;
            info->dataBytes = size;
            return info;
        }
        // An odd chunk has a padding byte that its size does not count: size 5 advances by 8 + 5 +
        // 1 = 14.
        at += 8 + static_cast<std::uint64_t>(size) + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<WaveInfo> probeWave(std::span<const std::uint8_t> bytes) {
    MemoryReader reader{bytes};
    return walk(reader);
}

std::optional<WaveInfo> probeWave(const std::string& nativePath) {
    std::error_code ec;
    // The error code keeps the check from throwing, and a folder is turned away before a stream is
    // opened on it.
    if (nativePath.empty() || !std::filesystem::is_regular_file(nativePath, ec))
        return std::nullopt;
    FileReader reader{std::ifstream(nativePath, std::ios::binary)};
    if (!reader.file) return std::nullopt;
    return walk(reader);
}

}  // namespace platform::media
