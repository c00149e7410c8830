// Standard pointer shapes and custom pointers' pixels.
#include "platform/desktop/Cursors.h"

#include <gtest/gtest.h>

namespace platform::desktop {
namespace {

// Tries both ends of the table: -1, 0 and 16 lie outside it. 99, which createCursor treats as a
// custom shape, has no theme name either.
TEST(Cursors, StandardShapesByNumber) {
    EXPECT_EQ(cursorName(0), nullptr);
    EXPECT_STREQ(cursorName(1), "default");
    EXPECT_STREQ(cursorName(2), "crosshair");
    EXPECT_STREQ(cursorName(3), "text");
    EXPECT_STREQ(cursorName(11), "wait");
    EXPECT_STREQ(cursorName(15), "move");
    EXPECT_EQ(cursorName(16), nullptr);
    EXPECT_EQ(cursorName(99), nullptr);
    EXPECT_EQ(cursorName(-1), nullptr);
}

TEST(Cursors, CustomPixelsKeepTheirColourWhereOpaque) {
    // Red is in the lowest byte here and in the third byte of the result, so the first and third
    // values trade places while green stays.
    const std::uint32_t pixels[] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00FFFFFF};
    const std::uint8_t opaque[] = {1, 1, 1, 0};
    forms::CursorShape shape;
    shape.pointer = 99;
    shape.width = 2;
    shape.height = 2;
    shape.pixels = pixels;
    shape.opaque = opaque;
    auto argb = cursorPixels(shape);
    ASSERT_EQ(argb.size(), 4u);
    EXPECT_EQ(argb[0], 0xFFFF0000u);  // red
    EXPECT_EQ(argb[1], 0xFF00FF00u);  // green
    EXPECT_EQ(argb[2], 0xFF0000FFu);  // blue
    EXPECT_EQ(argb[3], 0u);           // transparent

    shape.opaque = nullptr;  // no mask: every pixel shows
    EXPECT_EQ(cursorPixels(shape)[3], 0xFFFFFFFFu);

    // Without pixels the result has no elements at all, rather than transparent ones; createCursor
    // takes that as no cursor.
    shape.pixels = nullptr;
    EXPECT_TRUE(cursorPixels(shape).empty());
}

}  // namespace
}  // namespace platform::desktop
