// A form's icon as the window gets it: colours and opacity kept pixel for pixel.
#include "platform/desktop/Icons.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <array>

namespace platform::desktop {
namespace {

// Each pixel has a different colour, so swapped channels, rows or columns would show up as a
// mismatch.
TEST(Icons, PixelsAndOpacityCarryOver) {
    const std::uint32_t pixels[] = {0x000000FF, 0x00FF0000, 0x0000FF00, 0x00123456};
    auto picture = gdi::createPicture(2, 2, pixels, gdi::PictureType::Icon, {255, 0, 128, 255});
    ASSERT_TRUE(picture);
    GdkPixbuf* pb = pixbufOf(picture.get());
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(pb), 2);
    EXPECT_EQ(gdk_pixbuf_get_height(pb), 2);
    // Read with the pixbuf's own stride, since its rows may be longer than the 8 bytes that two
    // pixels take.
    const guchar* d = gdk_pixbuf_read_pixels(pb);
    const int stride = gdk_pixbuf_get_rowstride(pb);
    auto at = [&](int x, int y) {
        const guchar* p = d + y * stride + x * 4;
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(0, 0), (std::array<int, 4>{255, 0, 0, 255}));
    // Fully transparent, yet the blue stays 255: colours are not multiplied by the opacity.
    EXPECT_EQ(at(1, 0), (std::array<int, 4>{0, 0, 255, 0}));
    EXPECT_EQ(at(0, 1), (std::array<int, 4>{0, 255, 0, 128}));
    EXPECT_EQ(at(1, 1), (std::array<int, 4>{0x56, 0x34, 0x12, 255}));
    g_object_unref(pb);
}

// Both a null pointer and a picture object without a bitmap must give null, not an empty pixbuf.
TEST(Icons, NoPictureNoIcon) {
    EXPECT_EQ(pixbufOf(nullptr), nullptr);
    EXPECT_EQ(pixbufOf(gdi::emptyPicture().get()), nullptr);
}

}  // namespace
}  // namespace platform::desktop
