#pragma once
// A fresh folder of the test's own, removed with everything in it.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace hardening {

class ScratchFolder {
public:
    enum class Where { Temp, Memory };
    // Memory: a folder in /dev/shm where there is one, for tests that write a file many times
    // over (its fsync costs nothing there).
    explicit ScratchFolder(Where where = Where::Temp) {
        std::filesystem::path base = std::filesystem::temp_directory_path();
        if (where == Where::Memory && std::filesystem::is_directory("/dev/shm")) base = "/dev/shm";
        std::string t = (base / "hardening-XXXXXX").string();
        path_ = ::mkdtemp(t.data());
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(std::string_view name) const { return (path_ / name).string(); }
    // Writes `bytes` to the file `name` and gives its path.
    std::string write(std::string_view name, std::string_view bytes) const {
        std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << bytes;
        return file(name);
    }

private:
    std::filesystem::path path_;
};

}  // namespace hardening
