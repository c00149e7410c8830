/*
 * Exercises the file-backed registry end to end: values written through one Registry are read back
 * through another, through forked processes and after the file was swapped or damaged behind its
 * back. Tests that touch the disk work in a TempDir of their own, so they share no registry file
 * and can count the files in the directory. Damage is expected to surface twice: as a
 * RegistryError from the read that meets it, and as a ".damaged-" file that asideFiles finds
 * beside the registry. The last test also changes process-wide environment variables.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/com/Registry.h"

using namespace platform::com;
namespace fs = std::filesystem;

namespace {

// Owns a fresh directory for one scope. Declare it before any Registry that uses it, so that the
// directory is removed last.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer and not
        // a literal.
        std::string t = (fs::temp_directory_path() / "registry-test-XXXXXX").string();
        path_ = ::mkdtemp(t.data());
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The stream is a temporary that is flushed and closed by the end of the statement, so a reader
// sees the whole text on return. An existing file is truncated and rewritten in place, unlike the
// rename used further down, which puts a different file under the name.
void writeFile(const fs::path& p, std::string_view text) { std::ofstream(p, std::ios::binary) << text; }

// Directory order is unspecified, so callers rely on the count, or on the sole entry when there is
// just one.
std::vector<fs::path> asideFiles(const fs::path& dir) {
    std::vector<fs::path> r;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) r.push_back(e.path());
    return r;
}

}  // namespace

TEST(Registry, KeysAndValuesWithTheClassesRootLayout) {
    TempDir dir;
    Registry reg((dir.path() / "registry").string());
    const std::u16string clsid = u"CLSID\\{EB8EC32A-8508-11D2-BA28-0060089950F4}";
    reg.update([&](RegistryTree& t) {
        t.setValue(clsid, u"", std::u16string(u"Mottlet.MottletView"));
        t.setValue(clsid + u"\\InprocServer32", u"", std::u16string(u"/opt/x/Mottlet.ocx"));
        t.setValue(clsid + u"\\InprocServer32", u"ThreadingModel", std::u16string(u"Apartment"));
        t.create(clsid + u"\\Control");
        t.setValue(clsid + u"\\MiscStatus\\1", u"", std::u16string(u"131473"));
        t.setValue(u"Mottlet.MottletView\\CLSID", u"", std::u16string(u"{EB8EC32A-8508-11D2-BA28-0060089950F4}"));
        // 0x20191 is 131473 in decimal, the form in which the checks below expect it, both as a
        // number and as text.
        t.setValue(u"Counts", u"Number", std::uint32_t{0x20191});
        t.setValue(u"Text", u"", std::u16string(u"quote \" backslash \\ newline \n tab \t bell \a 开"));
    });

    // Everything comes back from the file, through a registry of its own.
    Registry again(reg.file());
    struct Case {
        const char* what;
        std::u16string path, name;
        std::optional<RegValue> expected;
    } cases[] = {
        {"default value", clsid, u"", std::u16string(u"Mottlet.MottletView")},
        {"path case ignored", u"clsid\\{eb8ec32a-8508-11d2-ba28-0060089950f4}\\inprocserver32", u"", std::u16string(u"/opt/x/Mottlet.ocx")},
        {"value name case ignored", clsid + u"\\InprocServer32", u"threadingmodel", std::u16string(u"Apartment")},
        {"number", u"Counts", u"NUMBER", std::uint32_t{131473}},
        {"escapes survive", u"Text", u"", std::u16string(u"quote \" backslash \\ newline \n tab \t bell \a 开")},
        {"key without value", clsid + u"\\Control", u"", std::nullopt},
        {"missing value", clsid, u"Nothing", std::nullopt},
        {"missing key", u"CLSID\\{00000000-0000-0000-0000-000000000000}", u"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(again.queryValue(c.path, c.name), c.expected) << c.what;
    EXPECT_TRUE(again.keyExists(clsid + u"\\Control"));
    // A number is readable as a string too, in decimal.
    EXPECT_EQ(again.queryString(u"Counts", u"Number"), u"131473");
    auto names = again.subKeyNames(clsid);
    // The vector comparison is order-sensitive: subkeys come back in the order they were created,
    // not alphabetically.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"InprocServer32", u"Control", u"MiscStatus"}));

    EXPECT_TRUE(again.deleteValue(u"Counts", u"number"));
    EXPECT_FALSE(again.deleteValue(u"Counts", u"number"));
    EXPECT_TRUE(again.deleteTree(u"clsid"));
    EXPECT_FALSE(again.keyExists(clsid + u"\\InprocServer32"));
    EXPECT_FALSE(again.deleteTree(u"CLSID"));

    // Pruning takes a key and the parents it leaves empty, not the ones that hold something.
    reg.update([](RegistryTree& t) {
        t.setValue(u"TypeLib\\{L}\\1.0\\0\\win32", u"", std::u16string(u"/x"));
        t.setValue(u"TypeLib\\{L}\\2.0", u"", std::u16string(u"kept"));
        // win32 goes although it holds a value itself. Its parents 0 and then 1.0 are left empty
        // and go too, while {L} stays because 2.0 is still under it.
        t.pruneEmpty(u"TypeLib\\{L}\\1.0\\0\\win32");
    });
    EXPECT_FALSE(reg.keyExists(u"TypeLib\\{L}\\1.0"));
    EXPECT_TRUE(reg.keyExists(u"TypeLib\\{L}\\2.0"));
}

TEST(Registry, EveryReadSeesTheFileAsItIsNow) {
    TempDir dir;
    const fs::path file = dir.path() / "registry";
    Registry reg(file.string());
    // Builds a complete one-key file by hand. The number on the end line is the count of keys, and
    // a one-letter value keeps the size constant.
    auto text = [](std::string_view v) {
        return "PLATFORM REGISTRY 1\nkey \"A\"\nvalue \"\" sz \"" + std::string(v) + "\"\nend 1\n";
    };
    reg.setValue(u"A", u"", std::u16string(u"x"));
    EXPECT_EQ(reg.queryString(u"A"), u"x");

    // Another writer's file of the same size, at once: it is another file.
    writeFile(dir.path() / "next", text("y"));
    // The rename swaps in a finished file in one step. Size, and perhaps the timestamp, match the
    // old one, so a cache checked by those alone would still answer "x".
    fs::rename(dir.path() / "next", file);
    EXPECT_EQ(reg.queryString(u"A"), u"y");

    // Another process's change.
    pid_t pid = ::fork();
    // The child must leave through _exit on each path. An exception unwinding out of this block
    // would run the child's copy of the TempDir destructor and delete the directory under the
    // parent.
    if (pid == 0) {
        try {
            Registry(file.string()).setValue(u"A", u"", std::u16string(u"z"));
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    // Waiting first guarantees that the child's write is finished before the parent reads.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(reg.queryString(u"A"), u"z");

    // A snapshot is the caller's own to change; two files keep apart.
    RegistryTree copy = reg.read();
    copy.setValue(u"A", u"", std::u16string(u"changed"));
    EXPECT_EQ(reg.queryString(u"A"), u"z");
    Registry other((dir.path() / "other").string());
    other.setValue(u"A", u"", std::u16string(u"o"));
    EXPECT_EQ(other.queryString(u"A"), u"o");
    EXPECT_EQ(reg.queryString(u"A"), u"z");

    // Damaged in place, or gone.
    writeFile(file, "PLATFORM REGISTRY 1\nkey \"A\"\n");
    // The text lacks its end line, so this read throws and moves the file aside. The next read
    // then finds no file and reports the key as absent instead of throwing again.
    EXPECT_THROW((void)reg.queryString(u"A"), RegistryError);
    EXPECT_FALSE(reg.keyExists(u"A"));
}

TEST(Registry, ADamagedFileIsKeptAsideAndReported) {
    const std::string good = "PLATFORM REGISTRY 1\nkey \"A\"\nvalue \"\" sz \"x\"\nend 1\n";
    // Each text breaks one rule of the format. Names are compared without case, so "A" and "a"
    // collide; 4294967296 is one more than 32 bits hold; cutting three characters from the good
    // text leaves a bare "end". The NUL case passes its length, 20 + 3 + 1 = 24, because a plain
    // literal would stop at the first NUL.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty file", ""},
        {"other header", "REGEDIT4\nend 0\n"},
        {"no end line", "PLATFORM REGISTRY 1\nkey \"A\"\n"},
        {"cut inside a line", good.substr(0, good.size() - 3)},
        {"cut inside a quote", "PLATFORM REGISTRY 1\nkey \"A\nend 1\n"},
        {"key count wrong", "PLATFORM REGISTRY 1\nkey \"A\"\nend 2\n"},
        {"lines after the end", good + "key \"B\"\n"},
        {"value before a key", "PLATFORM REGISTRY 1\nvalue \"\" sz \"x\"\nend 0\n"},
        {"unknown escape", "PLATFORM REGISTRY 1\nkey \"A\\q\"\nend 1\n"},
        {"key twice", "PLATFORM REGISTRY 1\nkey \"A\"\nkey \"a\"\nend 2\n"},
        {"value twice", "PLATFORM REGISTRY 1\nkey \"A\"\nvalue \"n\" dword 1\nvalue \"N\" dword 2\nend 1\n"},
        {"dword beyond 32 bits", "PLATFORM REGISTRY 1\nkey \"A\"\nvalue \"n\" dword 4294967296\nend 1\n"},
        {"dword not a number", "PLATFORM REGISTRY 1\nkey \"A\"\nvalue \"n\" dword 12a\nend 1\n"},
        {"unknown type", "PLATFORM REGISTRY 1\nkey \"A\"\nvalue \"n\" binary 1\nend 1\n"},
        {"a backslash inside a key name", "PLATFORM REGISTRY 1\nkey \"A\\\\B\"\nend 1\n"},
        {"bad UTF-8", "PLATFORM REGISTRY 1\nkey \"\xFF\"\nend 1\n"},
        {"NUL bytes", std::string("PLATFORM REGISTRY 1\n\0\0\0\n", 24)},
        {"keys nested too deep", [] {
             // A key line lists one quoted name per level, so this is a single key 100000 levels
             // deep. Code that recursed once per level could exhaust the stack on it.
             std::string t = "PLATFORM REGISTRY 1\nkey";
             for (int i = 0; i < 100000; ++i) t += " \"k\"";
             return t + "\nend 1\n";
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case keeps the count of aside files at exactly one.
        TempDir dir;
        fs::path file = dir.path() / "registry";
        writeFile(file, c.text);
        Registry reg(file.string());
        try {
            reg.read();
            ADD_FAILURE() << "accepted";
        } catch (const RegistryError& e) {
            EXPECT_EQ(e.result(), REGDB_E_READREGDB);
            EXPECT_NE(std::string(e.what()).find("damaged"), std::string::npos) << e.what();
        }
        auto aside = asideFiles(dir.path());
        // Fatal on purpose, since aside[0] is used next.
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream in(aside[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text) << "kept byte for byte";
        // The next change starts from an empty registry and leaves the damaged copy alone.
        reg.setValue(u"B", u"", std::u16string(u"y"));
        EXPECT_EQ(reg.queryString(u"B"), u"y");
        EXPECT_EQ(asideFiles(dir.path()).size(), 1u);
    }

    TempDir dir;
    writeFile(dir.path() / "registry", good);
    // Guards against a parser that rejects everything: the text from which some cases are derived
    // must itself load.
    EXPECT_EQ(Registry((dir.path() / "registry").string()).queryString(u"a"), u"x") << "the good neighbour";
}

// Four children add 25 keys each to one file. If two of them started from the same contents, the
// later write would drop the other's key and the total would fall short of 100.
TEST(Registry, TwoProcessesRegisteringAtOnceLoseNothing) {
    TempDir dir;
    Registry reg((dir.path() / "registry").string());
    constexpr int kProcesses = 4, kKeys = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = ::fork();
        if (pid == 0) {
            int rc = 0;
            try {
                for (int k = 0; k < kKeys; ++k) {
                    // Gives each process and step a distinct key, from P0KA to P3KY. One digit and
                    // one letter suffice only up to 10 processes and 26 keys.
                    std::u16string key = u"CLSID\\P" + std::u16string(1, char16_t(u'0' + p)) + u"K" +
                                         std::u16string(1, char16_t(u'A' + k));
                    reg.setValue(key, u"", std::uint32_t(k));
                }
            } catch (...) {
                rc = 1;
            }
            ::_exit(rc);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Not fatal, so the remaining children are still waited for when one has failed.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(reg.subKeyNames(u"CLSID").size(), std::size_t(kProcesses * kKeys));
    // An aside file here would mean that some process had read a half-written registry and taken
    // it for damage.
    EXPECT_TRUE(asideFiles(dir.path()).empty());
}

TEST(Registry, FindsItsFileAndReportsWhatItCannotWrite) {
    const char* saved = std::getenv("PLATFORM_REGISTRY");
    // Copied at once, because the setenv calls below may invalidate the pointer from getenv.
    std::string keep = saved ? saved : "";
    ::setenv("PLATFORM_REGISTRY", "/tmp/some/registry", 1);
    EXPECT_EQ(Registry::defaultFile(), "/tmp/some/registry");
    ::unsetenv("PLATFORM_REGISTRY");
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    // With PLATFORM_REGISTRY unset, the path is built from XDG_DATA_HOME. Only the resulting
    // string is compared; the test creates no such directory.
    EXPECT_EQ(Registry::defaultFile(), "/data/home/velmora-platform/registry");
    ::setenv("PLATFORM_REGISTRY", keep.c_str(), 1);

    // /dev/null is not a directory, so no file can exist or be created below it, whatever the
    // user's permissions. Reading treats that as an empty registry; only writing reports an error.
    Registry nowhere("/dev/null/registry");
    EXPECT_TRUE(nowhere.read().empty());
    try {
        nowhere.setValue(u"A", u"", std::u16string(u"x"));
        FAIL();
    } catch (const RegistryError& e) {
        EXPECT_EQ(e.result(), REGDB_E_WRITEREGDB);
    }
}
