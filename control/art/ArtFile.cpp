/*
 * Moves whole files between memory and disk. A stream that fails turns into a std::runtime_error
 * naming the path it was working on.
 */
#include "control/art/ArtFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace mottlet::art {

void writeArtFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::filesystem::path partial = path;
    // The partial file sits in the target's own folder, so the rename does not cross file systems.
    partial += ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) throw std::runtime_error("cannot write " + partial.string());
    }
    // The block above has closed the stream by now, so a finished file takes the name.
    std::filesystem::rename(partial, path);
}

std::vector<std::uint8_t> readArtFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

}  // namespace mottlet::art
