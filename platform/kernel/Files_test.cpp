/*
 * Exercises the handle calls on real files: a whole read, the refused opens, the share modes
 * within one process and between two, and handles that no longer name a file. Each test gets its
 * own folder, made before it and removed after it. Locks last as long as the handle that took
 * them, so the tests close each successful open before they expect an exclusive one to work.
 */
#include "platform/kernel/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace platform::kernel;
namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        // Process number and test name together keep parallel runs out of each other's files.
        dir_ = fs::temp_directory_path() /
               ("kernel-files-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return (dir_ / name).string();
    }
    // The default share of 0 takes the file exclusively.
    static HANDLE openRead(const std::string& path, DWORD share = 0) {
        return CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, 0);
    }

    fs::path dir_;
};

TEST_F(Files, ReadsAWholeFileThroughAWindowsStylePath) {
    // The length is given because the text holds a zero byte: six letters, the zero and 0x01 make
    // 8.
    std::string path = write("a.gif", std::string("GIF89a\0\x01", 8));
    std::string windows = path;
    for (auto& c : windows)
        if (c == '/') c = '\\';
    HANDLE h = openRead(windows);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Starts as 7 so that the check for 0 proves the call wrote it.
    DWORD high = 7;
    EXPECT_EQ(GetFileSize(h, &high), 8u);
    EXPECT_EQ(high, 0u);
    std::vector<unsigned char> buf(8, 0xEE);
    DWORD got = 0;
    EXPECT_EQ(ReadFile(h, buf.data(), 8, &got, nullptr), 1);
    EXPECT_EQ(got, 8u);
    EXPECT_EQ(buf[0], 'G');
    EXPECT_EQ(buf[7], 0x01);
    // At the end a read succeeds with nothing delivered.
    EXPECT_EQ(ReadFile(h, buf.data(), 8, &got, nullptr), 1);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(CloseHandle(h), 1);
}

TEST_F(Files, OpenFailsForWhatIsNoReadableExistingFile) {
    std::string file = write("f.bin", "x");
    fs::create_directory(dir_ / "folder");
    EXPECT_EQ(openRead((dir_ / "missing.gif").string()), INVALID_HANDLE_VALUE);
    EXPECT_EQ(openRead((dir_ / "folder").string()), INVALID_HANDLE_VALUE);
    EXPECT_EQ(openRead(""), INVALID_HANDLE_VALUE);
    EXPECT_EQ(CreateFileA(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, 0),
              INVALID_HANDLE_VALUE);
    // Only generic read of an existing file is offered.
    EXPECT_EQ(CreateFileA(file.c_str(), 0x40000000u, 0, nullptr, OPEN_EXISTING, 0, 0),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, 2 /* CREATE_ALWAYS */, 0, 0),
              INVALID_HANDLE_VALUE);
    // With no writer at the other end, a blocking open for reading would hang the test here.
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(openRead((dir_ / "pipe").string()), INVALID_HANDLE_VALUE);
    // Root reads files whatever their permissions, so the check would fail for it.
    if (::geteuid() != 0) {
        fs::permissions(file, fs::perms::none);
        EXPECT_EQ(openRead(file), INVALID_HANDLE_VALUE);
    }
}

TEST_F(Files, ShareModeDecidesWhetherASecondOpenSucceeds) {
    std::string path = write("held.gif", "GIF87a");
    // Two opens coexist only when both share reading. The last row shares writing alone, which
    // counts as not sharing, so its first open holds the file exclusively.
    struct Case {
        DWORD first, second;
        bool secondOpens;
    } cases[] = {
        {0, 0, false},
        {0, FILE_SHARE_READ, false},
        {FILE_SHARE_READ, 0, false},
        {FILE_SHARE_READ, FILE_SHARE_READ, true},
        {FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_SHARE_READ, true},
        {FILE_SHARE_WRITE, FILE_SHARE_READ, false},
    };
    for (const auto& c : cases) {
        HANDLE a = openRead(path, c.first);
        ASSERT_NE(a, INVALID_HANDLE_VALUE);
        HANDLE b = openRead(path, c.second);
        EXPECT_EQ(b != INVALID_HANDLE_VALUE, c.secondOpens) << c.first << " then " << c.second;
        if (b != INVALID_HANDLE_VALUE) CloseHandle(b);
        // Must come before the next open, which asks for the file alone.
        CloseHandle(a);
        // Once the holder closes, the file opens again without sharing.
        HANDLE again = openRead(path, 0);
        EXPECT_NE(again, INVALID_HANDLE_VALUE);
        CloseHandle(again);
    }
}

TEST_F(Files, AFileHeldByAnotherProcessDoesNotOpen) {
    std::string path = write("other.gif", "GIF89a");
    // One pipe tells the parent that the child has tried its open, the other tells the child to
    // finish.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child opens the file after the fork, so the lock sits on a description the parent does
    // not share. It leaves through _exit, which skips the test framework's cleanup and the
    // parent's buffered output.
    if (child == 0) {
        HANDLE h = openRead(path, 0);
        // A failed open is reported as well, so the parent gets an answer and does not wait for
        // nothing.
        char c = h != INVALID_HANDLE_VALUE ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);  // hold the file until the parent is through
        ::_exit(0);
    }
    char c = 0;
    // Blocks until the child has its result; trying earlier could win the lock from it.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    EXPECT_EQ(openRead(path, 0), INVALID_HANDLE_VALUE);
    EXPECT_EQ(openRead(path, FILE_SHARE_READ), INVALID_HANDLE_VALUE);
    ASSERT_EQ(::write(done[1], "x", 1), 1);
    // Waiting for the child matters: its lock goes when its descriptor closes at exit, and only
    // then can the open below succeed.
    int status = 0;
    ::waitpid(child, &status, 0);
    HANDLE h = openRead(path, 0);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

TEST_F(Files, StaleAndForeignHandlesFailWithoutHarm) {
    std::string path = write("s.bin", "abc");
    HANDLE h = openRead(path);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ASSERT_EQ(CloseHandle(h), 1);
    char buf[4];
    // Values no call should leave behind, so a count that was not cleared shows up.
    DWORD got = 99, high = 99;
    // In order: a closed handle, zero, the failure value, a number that was never handed out, and
    // the closed handle with two high bits flipped.
    for (HANDLE bad : {h, HANDLE{0}, INVALID_HANDLE_VALUE, HANDLE{12345}, h ^ 0x30000000}) {
        EXPECT_EQ(CloseHandle(bad), 0) << bad;
        EXPECT_EQ(GetFileSize(bad, &high), INVALID_FILE_SIZE) << bad;
        EXPECT_EQ(ReadFile(bad, buf, 3, &got, nullptr), 0) << bad;
        EXPECT_EQ(got, 0u);
    }
    // A closed handle's slot serves a new file under a new handle.
    HANDLE next = openRead(path);
    // If the number came back unchanged, the stale handle would read the new file.
    EXPECT_NE(next, h);
    EXPECT_EQ(ReadFile(h, buf, 3, &got, nullptr), 0);
    CloseHandle(next);
}

}  // namespace
