#include "platform/kernel/GlobalMemory.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace platform::kernel;

namespace {

TEST(GlobalMemory, MovableZeroFilledBlockLocksUnlocksAndFrees) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 122);
    ASSERT_NE(h, 0);
    EXPECT_EQ(GlobalSize(h), 122u);
    auto* p = static_cast<unsigned char*>(GlobalLock(h));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 122; ++i) ASSERT_EQ(p[i], 0) << i;
    unsigned char devmode[122];
    for (int i = 0; i < 122; ++i) devmode[i] = static_cast<unsigned char>(i);
    RtlMoveMemory(p, devmode, sizeof devmode);
    // Locks nest: the block stays locked until the last unlock.
    EXPECT_EQ(GlobalLock(h), p);
    EXPECT_NE(GlobalUnlock(h), 0);
    EXPECT_EQ(GlobalUnlock(h), 0);
    EXPECT_EQ(GlobalUnlock(h), 0);  // not locked any more
    auto* again = static_cast<unsigned char*>(GlobalLock(h));
    EXPECT_EQ(std::memcmp(again, devmode, sizeof devmode), 0);
    GlobalUnlock(h);
    EXPECT_EQ(GlobalFree(h), 0);
    // A freed block is gone for every call, and freeing it again hands the handle back.
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalUnlock(h), 0);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalFree(h), h);
    EXPECT_EQ(GlobalFree(0), 0);
    EXPECT_EQ(GlobalLock(0), nullptr);
}

TEST(GlobalMemory, RtlMoveMemoryCopiesOverlappingAreas) {
    char s[] = "abcdefgh";
    RtlMoveMemory(s + 2, s, 5);
    EXPECT_STREQ(s, "ababcdeh");
    RtlMoveMemory(s, s + 1, 0);
    EXPECT_STREQ(s, "ababcdeh");
}

}  // namespace
