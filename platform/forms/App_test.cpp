/*
 * Checks App() against the program path that Linux gives in /proc/self/exe, an independent source
 * for the expected folder.
 */
#include "platform/forms/App.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/com/Strings.h"

namespace platform::forms {
namespace {

TEST(AppTest, PathIsTheFolderOfTheRunningProgram) {
    auto exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(App().Path, com::fromUtf8(exe.parent_path().string()));
    // This is the test binary's file name, so renaming the binary breaks the check.
    EXPECT_EQ(App().EXEName, u"platform_forms_test");
    EXPECT_EQ(App().hInstance, kernel::runningModule());
    EXPECT_NE(App().hInstance, 0);
}

}  // namespace
}  // namespace platform::forms
