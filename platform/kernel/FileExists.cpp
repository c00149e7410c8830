/*
 * Decides whether a path names an ordinary visible file, or whether a wildcard in its last part
 * matches at least one. The path is made native, then split at the last slash; a plain name needs
 * one stat, while a pattern walks the folder and stops at the first hit.
 */
#include "platform/kernel/FileExists.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "platform/com/Strings.h"
#include "platform/kernel/Paths.h"

namespace platform::kernel {
namespace {

// stat follows symbolic links, so a link counts as whatever it points to.
bool isOrdinaryFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isHidden(std::string_view name) { return !name.empty() && name.front() == '.'; }

}  // namespace

bool matchesWildcard(std::string_view name, std::string_view pattern) {
    // Greedy match with one backtrack point: the last * seen.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    // On a mismatch the last star swallows one more character and matching resumes behind it. For
    // "abxbc" and "a*bc" the star first takes nothing, fails at x, then grows to "bx" and the rest
    // fits.
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // What is left may only be stars and one dot: "*.*" and "name." also match a name
    // without an extension.
    int dots = 0;
    for (; p < pattern.size(); ++p) {
        if (pattern[p] == '.') ++dots;
        else if (pattern[p] != '*') return false;
    }
    return dots <= 1;
}

bool fileExists(std::string_view ansiPath) {
    std::string path = toNativePath(ansiPath);
    if (path.empty()) return false;
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A path that ends in a slash names a folder.
    if (name.empty()) return false;

    if (name.find_first_of("*?") == std::string::npos)
        return !isHidden(name) && isOrdinaryFile(path);

    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return false;
    // Only the "." of a path without slashes lacks its slash here.
    if (folder.back() != '/') folder += '/';
    while (dirent* e = ::readdir(dir.get())) {
        std::string_view entry(e->d_name);
        if (isHidden(entry) || !matchesWildcard(entry, name)) continue;
        if (isOrdinaryFile(folder + e->d_name)) return true;
    }
    return false;
}

bool fileExists(std::u16string_view path) { return fileExists(std::string_view(com::toAnsi(path))); }

}  // namespace platform::kernel
