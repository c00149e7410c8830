/*
 * Checks that addresses in the test program and in the kernel library give two distinct,
 * repeatable handles with the right paths, and that bad input gives 0 or an empty path.
 */
#include "platform/kernel/Modules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/kernel/Files.h"

using namespace platform::kernel;

namespace {

int localFunction() { return 1; }

TEST(Modules, TheProgramAndALibraryEachHaveTheirOwnHandleAndPath) {
    char exe[PATH_MAX];
    ASSERT_NE(::realpath("/proc/self/exe", exe), nullptr);
    HINSTANCE program = runningModule();
    EXPECT_NE(program, 0);
    EXPECT_EQ(moduleFileName(program), exe);
    EXPECT_EQ(moduleFromAddress(reinterpret_cast<const void*>(&localFunction)), program);
    EXPECT_EQ(thisModule(), program);

    HINSTANCE kernel = moduleFromAddress(reinterpret_cast<const void*>(&CreateFileA));
    EXPECT_NE(kernel, 0);
    EXPECT_NE(kernel, program);
    EXPECT_EQ(moduleFromAddress(reinterpret_cast<const void*>(&CloseHandle)), kernel);
    std::string path = moduleFileName(kernel);
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "libplatform_kernel.so");

    EXPECT_EQ(moduleFromAddress(nullptr), 0);
    EXPECT_EQ(moduleFileName(0), "");
    // Adding 1 << 20 raises the generation field by one and leaves the tag and slot index alone:
    // 0x30100000 becomes 0x30200000, the program's slot with a generation it does not have.
    EXPECT_EQ(moduleFileName(program + (1 << 20)), "");
}

}  // namespace
