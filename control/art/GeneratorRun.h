#pragma once

// For tests: scratch folders, and running the generators and tools as the build does.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "control/art/ArtFile.h"

extern char** environ;

namespace mottlet::art {

// A folder of its own under the system's temporary folder, removed with the object.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "art-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
        mPath = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return mPath; }

  private:
    std::filesystem::path mPath;
};

// Runs a program with its arguments (no shell) and waits for it: its exit status, or -1 when
// it could not be started or did not exit normally. The program gets this process's
// environment, with `extra` entries ("NAME=value") in place of those of the same names.
inline int runProgram(std::vector<std::string> args, std::vector<std::string> extra = {}) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry = *e;
        bool replaced = false;
        for (const std::string& x : extra)
            replaced = replaced || entry.substr(0, entry.find('=') + 1) ==
                                       std::string_view(x).substr(0, x.find('=') + 1);
        if (!replaced) envp.push_back(*e);
    }
    for (std::string& x : extra) envp.push_back(x.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (argv[0] == nullptr ||
        posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Runs a generator into the given folder, as the build does. Under the sanitizers its leak
// check leaves out the process-lifetime caches of fontconfig, pango and gdk-pixbuf.
inline int runGenerator(const std::string& program, const std::filesystem::path& outDir) {
    return runProgram({program, outDir.string()},
                      {"LSAN_OPTIONS=suppressions=" ART_LSAN_SUPPRESSIONS ":print_suppressions=0"});
}

}  // namespace mottlet::art
