/*
 * Checks the giflib helper on small streams built in memory, so that a fault in the reference is
 * not mistaken for one in the decoder under test. One stream with two images is decoded once and
 * each image is painted alone; a second, cut short, must throw.
 */
#include "tests/support/GiflibReference.h"

#include <gtest/gtest.h>

namespace testsupport {
namespace {

TEST(GiflibReference, PaintsAFrameOpaqueAtItsPlace) {
    ImageBlock frame = ImageBlock::filled(8, 4, 0, 2);
    // Width 8 is a multiple of 4, so column x holds index x mod 4 in every row, and the last
    // column holds 3.
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] = static_cast<std::uint8_t>(i % 4);
    frame.at(10, 5).local({{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {1, 2, 3}});
    // At (24, 14) on a 28 x 18 screen only the upper left 4 x 4 of these 8 x 8 pixels fits.
    ImageBlock edge = ImageBlock::filled(8, 8, 1, 2);
    edge.at(24, 14);
    const Bytes gif = GifBuilder().screen(28, 18).globalTable(grey(4)).image(frame).image(edge).trailer().bytes();

    const GiflibGif g = giflibDecode(gif);
    ASSERT_EQ(g.images.size(), 2u);
    EXPECT_EQ(g.images[0].indices, frame.pixels);

    const ScreenImage s = giflibScreenFrame(g, 0, 0x00ABCDEF);
    ASSERT_EQ(s.width, 28);
    ASSERT_EQ(s.height, 18);
    EXPECT_EQ(s.at(9, 5), 0x00ABCDEFu);
    EXPECT_EQ(s.at(10, 4), 0x00ABCDEFu);
    EXPECT_EQ(s.at(10, 5), 0x001E140Au);  // index 0: R 10, G 20, B 30
    EXPECT_EQ(s.at(11, 5), 0x003C3228u);
    EXPECT_EQ(s.at(17, 8), 0x00030201u);  // the last pixel, index 3
    EXPECT_EQ(s.at(18, 8), 0x00ABCDEFu);
    EXPECT_EQ(s.at(17, 9), 0x00ABCDEFu);

    // Cut off at the screen's edge.
    const ScreenImage t = giflibScreenFrame(g, 1, 0);
    EXPECT_EQ(t.at(27, 17), 0x00555555u);
    EXPECT_EQ(t.at(23, 17), 0u);
}

TEST(GiflibReference, RefusesADamagedStream) {
    const Bytes gif = GifBuilder().screen(4, 4).globalTable(grey(4)).image(ImageBlock::filled(4, 4, 1, 2)).truncated(30);
    EXPECT_THROW(giflibDecode(gif), std::runtime_error);
}

}  // namespace
}  // namespace testsupport
