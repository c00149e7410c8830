/*
 * Checks the existence test against a real folder and the wildcard matcher against plain strings.
 * The folder holds one entry of each kind that matters, and a table then asks for them by exact
 * name and by pattern, in both slash styles.
 */
#include "platform/kernel/FileExists.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace platform::kernel;
namespace fs = std::filesystem;

namespace {

TEST(FileExists, FindsOnlyOrdinaryVisibleFiles) {
    fs::path dir = fs::temp_directory_path() / ("kernel-exists-" + std::to_string(::getpid()));
    // Leftovers under the same process number would make mkfifo fail, since it refuses an existing
    // name.
    fs::remove_all(dir);
    // Named like a picture, so that only the entry's type can rule it out.
    fs::create_directories(dir / "folder.gif");
    std::ofstream(dir / "a.gif") << "GIF89a";
    std::ofstream(dir / ".hidden.gif") << "GIF89a";
    std::ofstream(dir / "雪花.GIF") << "GIF89a";
    fs::create_directories(dir / "only-hidden");
    std::ofstream(dir / "only-hidden" / ".x.gif") << "x";
    ASSERT_EQ(::mkfifo((dir / "pipe.gif").c_str(), 0600), 0);
    // The two links differ only in their target: the one to a file counts as present, the one to a
    // folder as absent.
    fs::create_symlink(dir / "a.gif", dir / "link.gif");
    fs::create_symlink(dir / "folder.gif", dir / "dirlink.gif");

    std::string d = dir.string();
    std::string w = d;  // the same folder, written the Windows way
    for (auto& c : w)
        if (c == '/') c = '\\';
    struct Case {
        std::string path;
        bool exists;
    } cases[] = {
        {d + "/a.gif", true},
        {w + "\\a.gif", true},
        {d + "/雪花.GIF", true},
        {d + "/link.gif", true},
        {d + "/missing.gif", false},
        {d + "/folder.gif", false},
        {d + "/dirlink.gif", false},
        {d + "/.hidden.gif", false},
        {d + "/pipe.gif", false},  // a system file
        {d, false},
        {d + "/", false},
        {"", false},
        {d + "/*.gif", true},
        {w + "\\?.gif", true},
        {d + "/*.*", true},
        {d + "/雪*", true},
        {d + "/folder*", false},      // only a folder matches
        {d + "/.hid*", false},        // only a hidden file matches
        {d + "/only-hidden/*", false},
        {d + "/pipe*", false},
        {d + "/nothing/*.gif", false},
        {d + "/*.png", false},
    };
    for (const auto& c : cases) EXPECT_EQ(fileExists(c.path), c.exists) << c.path;
    // The copy widens byte by byte, which is right only while the temporary folder's path is
    // ASCII.
    EXPECT_TRUE(fileExists(std::u16string(u"") + std::u16string(d.begin(), d.end()) + u"/a.gif"));
    fs::remove_all(dir);
}

// In the last pattern of the third row from the end, "a*bc" against "ab", the star takes nothing,
// b matches and c is left over, so the match fails. Letter case counts, as the "A.GIF" row shows.
TEST(FileExists, WildcardsMatchTheWindowsWay) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"a.gif", "*.gif", true},   {"a.gif", "*", true},       {"a.gif", "?.gif", true},
        {"ab.gif", "?.gif", false}, {"a.gif", "*.*", true},     {"readme", "*.*", true},
        {"readme", "readme.", true}, {"a.b.gif", "*.gif", true}, {"a.gifx", "*.gif", false},
        {"abc", "a*c", true},       {"abxbc", "a*bc", true},    {"ab", "a*bc", false},
        {"", "*", true},            {"x", "", false},           {"a.gif", "A.GIF", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesWildcard(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

}  // namespace
