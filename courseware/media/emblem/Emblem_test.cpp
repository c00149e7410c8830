// The emblem as the build makes it: the structure and figures the courseware's stored
// control expects, and frames that decode as giflib reads them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "control/gif/GifState.h"
#include "courseware/media/emblem/EmblemArt.h"
#include "tests/support/GiflibReference.h"

namespace velmora {
namespace {

std::vector<std::uint8_t> builtEmblem() {
    std::ifstream in(VELMORA_EMBLEM_GIF, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Emblem, HasTheFiguresTheStoredControlExpects) {
    const std::vector<std::uint8_t> gif = builtEmblem();
    ASSERT_EQ(gif.size(), 2676u);
    EXPECT_EQ(gif, makeEmblemGif());  // the build's file is the generator's stream
    EXPECT_EQ(gif[10], 0xE6);
    EXPECT_EQ(gif[11], 0);  // background
    EXPECT_EQ(gif[12], 0);  // aspect

    mottlet::GifState s;
    s.mFileBytes = {gif, 0};
    ASSERT_TRUE(s.ParseGifStream());
    EXPECT_EQ(s.mGifVersion, u"GIF89a");
    EXPECT_EQ(s.mGifWidth, 28);
    EXPECT_EQ(s.mGifHeight, 18);
    EXPECT_EQ(s.mGifComment.size(), 118u);
    EXPECT_EQ(s.mFrames, 7);
    EXPECT_EQ(s.mFrameDelay, std::vector<std::int32_t>(7, 50));
    EXPECT_EQ(s.mLzwMinCodeSize, std::vector<std::uint8_t>(7, 7));

    const EmblemPicture pic = drawEmblem();
    const testsupport::GiflibGif ref = testsupport::giflibDecode(gif);
    ASSERT_EQ(ref.images.size(), 7u);
    for (int f = 0; f < 7; ++f) {
        const mottlet::GifFrameInfo& info = s.mFrameInfo[f];
        EXPECT_EQ(info.Width, 28);
        EXPECT_EQ(info.Height, 18);
        EXPECT_EQ(info.Left, 0);
        EXPECT_EQ(info.Top, 0);
        ASSERT_TRUE(s.DecodeFrame(f, s.mLzwMinCodeSize[f])) << f;
        EXPECT_EQ(s.mFramePixels[f].Data.bytes(), pic.frames[f]) << f;
        EXPECT_EQ(s.mFramePixels[f].Data.bytes(), ref.images[f].indices) << f;
    }
}

// Every turn of the loop shows a new picture, the wrap from the last frame to the first included.
TEST(Emblem, EachFrameDiffersFromTheOneBefore) {
    const EmblemPicture pic = drawEmblem();
    for (int f = 0; f < EmblemFrames; ++f)
        EXPECT_NE(pic.frames[f], pic.frames[(f + EmblemFrames - 1) % EmblemFrames]) << f;
}

// Each image: a graphic control extension with delay 50, disposal 0 and no transparency, a
// descriptor without a local table, and its data in exactly two sub-blocks.
TEST(Emblem, EachImageHasItsOwnControlBlockAndTwoSubBlocks) {
    const std::vector<std::uint8_t> gif = builtEmblem();
    ASSERT_EQ(gif.size(), 2676u);
    std::size_t at = 13 + 3 * 128;
    ASSERT_EQ(gif[at], 0x21);
    ASSERT_EQ(gif[at + 1], 0xFF);
    EXPECT_EQ(std::string(gif.begin() + at + 3, gif.begin() + at + 14), "NETSCAPE2.0");
    EXPECT_EQ(gif[at + 15], 1);  // loop count 0: for ever
    EXPECT_EQ(gif[at + 16], 0);
    EXPECT_EQ(gif[at + 17], 0);
    at += 19;
    ASSERT_EQ(gif[at + 1], 0xFE);
    EXPECT_EQ(gif[at + 2], 118);
    at += 122;
    for (int f = 0; f < 7; ++f) {
        SCOPED_TRACE(f);
        ASSERT_EQ(gif[at], 0x21);
        ASSERT_EQ(gif[at + 1], 0xF9);
        EXPECT_EQ(gif[at + 3], 0x00);
        EXPECT_EQ(gif[at + 4] | (gif[at + 5] << 8), 50);
        at += 8;
        ASSERT_EQ(gif[at], 0x2C);
        EXPECT_EQ(gif[at + 9], 0x00);
        EXPECT_EQ(gif[at + 10], 7);
        at += 11;
        int blocks = 0;
        while (gif[at] != 0) {
            at += 1 + gif[at];
            ++blocks;
        }
        ++at;
        EXPECT_EQ(blocks, 2);
    }
    EXPECT_EQ(gif[at], 0x3B);
    EXPECT_EQ(at, gif.size() - 1);
}

}  // namespace
}  // namespace velmora
