#pragma once
// The files a process holds open, from /proc/self/fd, for tests that every call closes what it
// opens on every path.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace hardening {

// Each open descriptor as "<number> -> <what it names>", but the listing's own.
inline std::set<std::string> openFiles() {
    const std::string listing = "/proc/" + std::to_string(::getpid()) + "/fd";
    std::set<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(entry.path().c_str(), target, sizeof target - 1);
        const std::string name = n > 0 ? std::string(target, static_cast<std::size_t>(n)) : "?";
        if (name != listing) out.insert(entry.path().filename().string() + " -> " + name);
    }
    return out;
}

// What `after` holds open that `before` did not.
inline std::vector<std::string> leftOpen(const std::set<std::string>& before, const std::set<std::string>& after) {
    std::vector<std::string> out;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(out));
    return out;
}

// Runs `call` (which may throw) and gives the descriptors it left open.
template <class Call>
std::vector<std::string> leftOpenBy(Call&& call) {
    const auto before = openFiles();
    try {
        call();
    } catch (...) {
    }
    return leftOpen(before, openFiles());
}

}  // namespace hardening
