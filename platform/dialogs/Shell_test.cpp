#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialogs/Shell.h"

using namespace platform::dialogs;
namespace fs = std::filesystem;

namespace {

// An opener on PATH that writes each argument it got, ending in a zero byte, to a log.
class FakeOpener : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("opener-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        log = dir / "argv";
        std::ofstream script(dir / "xdg-open");
        script
            << "#!/bin/sh\nPATH=/usr/bin:/bin\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \""
            << log.string() << ".part\"\nmv \"" << log.string() << ".part\" \"" << log.string()
            << "\"\n";
        script.close();
        fs::permissions(dir / "xdg-open", fs::perms::owner_all);
        if (const char* p = getenv("PATH")) oldPath = p;
        setenv("PATH", dir.c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }

    std::vector<std::string> argv() {
        for (int i = 0; i < 500 && !fs::exists(log); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(log, std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(in)), {});
        std::vector<std::string> args;
        for (std::size_t pos = 0; pos < all.size();) {
            std::size_t end = all.find('\0', pos);
            args.push_back(all.substr(pos, end - pos));
            pos = end + 1;
        }
        return args;
    }

    fs::path dir, log;
    std::string oldPath;
};

}  // namespace

TEST_F(FakeOpener, AMailAddressReachesTheOpenerAsOneArgumentUntouched) {
    std::string file = "MAILTO:o'brien \"quoted\" ; rm -rf / $(id) `id` &x@example.org";
    EXPECT_GT(ShellExecuteA(7, "OPEN", file.c_str(), "", "", SW_SHOWNORMAL), 32);
    EXPECT_EQ(argv(), std::vector<std::string>{file});
}

TEST_F(FakeOpener, APathTakesTheNativeFormAndADashCannotPassForAnOption) {
    EXPECT_GT(ShellExecuteA(0, nullptr, "-manual", nullptr, dir.c_str(), SW_SHOWNORMAL), 32);
    EXPECT_EQ(argv(), std::vector<std::string>{"./-manual"});
    fs::remove(log);
    EXPECT_GT(ShellExecuteA(0, "open", "docs\\guide.txt", nullptr, nullptr, SW_SHOWNORMAL), 32);
    EXPECT_EQ(argv(), std::vector<std::string>{"docs/guide.txt"});
}

TEST_F(FakeOpener, FailuresGiveTheSystemsNumbers) {
    EXPECT_EQ(ShellExecuteA(0, "OPEN", "", "", "", 1), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ShellExecuteA(0, "OPEN", nullptr, "", "", 1), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ShellExecuteA(0, "print", "MAILTO:a@b", "", "", 1), SE_ERR_NOASSOC);
    EXPECT_EQ(ShellExecuteA(0, "OPEN", "MAILTO:a@b", "", "/no/such/folder", 1),
              ERROR_PATH_NOT_FOUND);
    setenv("PATH", "/nonexistent", 1);
    EXPECT_EQ(ShellExecuteA(0, "OPEN", "MAILTO:a@b", "", "", 1), SE_ERR_NOASSOC);
}
