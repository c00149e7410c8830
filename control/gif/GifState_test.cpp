/*
 * Checks the stream walk and frame decoding of GifState on streams put together by GifBuilder.
 * Many tests first run a walk that succeeds, then put another stream into the same state and walk
 * again, so that each field shows whether it was replaced, kept or cut short. This pins the order
 * in which the walk writes its fields, which matters most when it stops half-way with error 9. The
 * remaining tests cover bit reading, block skipping, delays and field ranges.
 */
#include "control/gif/GifState.h"

#include <gtest/gtest.h>

#include "control/gif/TestBit.h"
#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"
#include "tests/support/GifBuilder.h"

namespace mottlet {
namespace {

using testsupport::Bytes;
using testsupport::GifBuilder;
using testsupport::grey;
using testsupport::ImageBlock;
using testsupport::Rgb;

ByteArray bytesOf(const Bytes& b, std::int32_t lowerBound = 0) { return {b, lowerBound}; }

// The number of the run-time error that the walk raises, or 0 when it raises none.
int walkError(GifState& s) {
    // The walk's own result is dropped, so 0 also comes back for a wrong signature, which returns
    // false without raising.
    try {
        s.ParseGifStream();
    } catch (const platform::com::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

GifBuilder oneColourScreen(std::uint16_t w = 4, std::uint16_t h = 2) {
    GifBuilder b;
    b.screen(w, h).globalTable(grey(4));
    return b;
}

// The arguments of filled are width, height, the palette index of every pixel and the minimum code
// size.
Bytes simpleGif(int images = 1) {
    GifBuilder b = oneColourScreen();
    for (int i = 0; i < images; ++i) b.image(ImageBlock::filled(4, 2, 1, 2));
    return b.trailer().bytes();
}

// A state as an earlier walk left it, so that a walk's leftovers show.
GifState walked(const Bytes& gif) {
    GifState s;
    s.mFileBytes = bytesOf(gif);
    // EXPECT and not ASSERT, because an ASSERT returns without a value and so compiles only in a
    // function returning void.
    EXPECT_TRUE(s.ParseGifStream());
    return s;
}

// 0x7F has every bit but 7 and 0x04 has only bit 2. Bit numbers past the byte, 8 and even 255,
// must read as 0.
TEST(TestBit, ReadsOneBitAndNothingAbove7) {
    EXPECT_EQ(TestBit(0x80, 7), 1);
    EXPECT_EQ(TestBit(0x7F, 7), 0);
    EXPECT_EQ(TestBit(0x01, 0), 1);
    EXPECT_EQ(TestBit(0x04, 2), 1);
    EXPECT_EQ(TestBit(0xFF, 8), 0);
    EXPECT_EQ(TestBit(0xFF, 255), 0);
}

TEST(ParseGifStream, AcceptsBothVersions) {
    for (const char* sig : {"GIF87a", "GIF89a"}) {
        GifState s;
        s.mFileBytes = bytesOf(GifBuilder(sig).screen(4, 2).globalTable(grey(4))
                                   .image(ImageBlock::filled(4, 2, 1, 2)).trailer().bytes());
        EXPECT_TRUE(s.ParseGifStream()) << sig;
        EXPECT_EQ(s.mGifVersion, platform::com::fromUtf8(sig));
    }
}

TEST(ParseGifStream, OtherSignatureGivesFalseAndChangesOnlyVersionAndPlayback) {
    for (const char* sig : {"gif89a", "GIF88a", "GIF89b", "GIF8 a", "\x89PNG\r\n"}) {
        // The earlier walk leaves two 4 by 2 images, while the new stream announces a 9 by 9
        // screen and one image. Had the walk gone on past the signature, the width and frame count
        // below would differ.
        GifState s = walked(simpleGif(2));
        s.mFrameIndex = 1;
        s.mAllDecoded = true;
        const Bytes stream = GifBuilder(sig).screen(9, 9).globalTable(grey(4))
                                 .image(ImageBlock::filled(9, 9, 1, 2)).trailer().bytes();
        s.mFileBytes = bytesOf(stream);
        EXPECT_FALSE(s.ParseGifStream()) << sig;
        // Each byte must become the character of the same number, including the 0x89 that begins
        // the PNG signature.
        EXPECT_EQ(s.mGifVersion, std::u16string(stream.begin(), stream.begin() + 6));
        EXPECT_EQ(s.mFrameIndex, 0);
        EXPECT_FALSE(s.mAllDecoded);
        EXPECT_EQ(s.mFrames, 2);
        EXPECT_EQ(s.mGifWidth, 4);
        EXPECT_EQ(s.mFrameInfo.size(), 2u);
    }
}

TEST(ParseGifStream, StreamsShorterThanTheSignatureRaiseError9) {
    const Bytes gif = simpleGif();
    for (std::size_t n = 0; n < 6; ++n) {
        GifState s;
        // The six signature bytes are taken in one read, which fails before the version is
        // cleared, so this text must survive.
        s.mGifVersion = u"before";
        s.mFileBytes = bytesOf(Bytes(gif.begin(), gif.begin() + static_cast<std::ptrdiff_t>(n)));
        EXPECT_EQ(walkError(s), 9) << n;
        EXPECT_EQ(s.mGifVersion, u"before");
    }
}

TEST(ParseGifStream, EveryCutOfAStreamRaisesError9) {
    // Mixes global and local tables, a comment, a delay and both known and unknown extensions, so
    // the cuts fall inside every kind of read used here. The longest cut loses only the trailer
    // and fails when the walk asks for the next block byte.
    const Bytes gif = GifBuilder().screen(8, 4).globalTable(grey(16)).loop(0).comment("hi")
                          .graphicControl(7).image(ImageBlock::filled(8, 4, 3, 4).local(grey(8)))
                          .extension(0x42, {{1, 2, 3}}).image(ImageBlock::filled(8, 4, 2, 4))
                          .trailer().bytes();
    // Starts at 6 because shorter streams fail in the signature, which the test before covers.
    for (std::size_t n = 6; n < gif.size(); ++n) {
        GifState s;
        s.mFileBytes = bytesOf(Bytes(gif.begin(), gif.begin() + static_cast<std::ptrdiff_t>(n)));
        EXPECT_EQ(walkError(s), 9) << "cut at " << n;
    }
    GifState whole;
    whole.mFileBytes = bytesOf(gif);
    EXPECT_EQ(walkError(whole), 0);
    EXPECT_EQ(whole.mFrames, 2);
}

TEST(ParseGifStream, ReadsFromIndexZeroOfTheArray) {
    GifState s;
    // With a first index of 1 there is no element 0, so the very first read fails although all the
    // bytes are present.
    s.mFileBytes = bytesOf(simpleGif(), 1);
    EXPECT_EQ(walkError(s), 9);

    Bytes shifted = {0xAA, 0xBB};
    const Bytes gif = simpleGif();
    shifted.insert(shifted.end(), gif.begin(), gif.end());
    GifState t;
    // The two extra bytes take indices -2 and -1, which puts the signature at index 0, where the
    // walk begins.
    t.mFileBytes = bytesOf(shifted, -2);
    EXPECT_TRUE(t.ParseGifStream());
    EXPECT_EQ(t.mFrames, 1);
}

// The structure of the stream the courseware stores: 2,676 bytes in all.
Bytes courseEmblemLike() {
    GifBuilder b;
    std::vector<Rgb> table;
    // Each entry differs from the others, and twice the last index is 254, which still fits a
    // byte.
    for (int i = 0; i < 128; ++i)
        table.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(2 * i), 7});
    b.screen(28, 18).globalTable(table, 6).loop(0).comment(std::string(118, 'c'));
    // The total comes from 13 bytes of signature and screen, 384 of table, 19 of loop extension,
    // 122 of comment, 1,983 of image data, 22 more around the data of each of seven images, and
    // the trailer: 13 + 384 + 19 + 122 + 1983 + 154 + 1 = 2676.
    const std::size_t sizes[7] = {283, 283, 283, 283, 283, 284, 284};
    for (int f = 0; f < 7; ++f) {
        ImageBlock im = ImageBlock::filled(28, 18, static_cast<std::uint8_t>(f * 10), 7);
        im.data = testsupport::lzwEncodeToSize(im.pixels, 7, sizes[f]);
        im.rawData = true;
        // The first sub-block takes 255 bytes and the second the other 28 or 29, so the walk has
        // to join them.
        b.graphicControl(50).image(im.split({255}));
    }
    return b.trailer().bytes();
}

TEST(ParseGifStream, TheCourseEmblemStructure) {
    const Bytes gif = courseEmblemLike();
    ASSERT_EQ(gif.size(), 2676u);
    // Offset 10 is the screen's flag byte, after six signature and four size bytes. In 0xE6 bit 7
    // announces the global table and the low three bits, 6, give it 2 << 6 = 128 entries.
    ASSERT_EQ(gif[10], 0xE6);
    GifState s;
    // Values other than the defaults, so that the reset by the walk can be seen.
    s.mFrameIndex = 3;
    s.mAllDecoded = true;
    s.mFileBytes = bytesOf(gif);
    ASSERT_TRUE(s.ParseGifStream());
    EXPECT_EQ(s.mGifVersion, u"GIF89a");
    EXPECT_EQ(s.mGifWidth, 28);
    EXPECT_EQ(s.mGifHeight, 18);
    EXPECT_EQ(s.mGifComment, std::u16string(118, u'c'));
    EXPECT_EQ(s.mFrames, 7);
    EXPECT_EQ(s.mFrameDelay, std::vector<std::int32_t>(7, 50));
    EXPECT_EQ(s.mLzwMinCodeSize, std::vector<std::uint8_t>(7, 7));
    ASSERT_EQ(s.mFrameInfo.size(), 7u);
    ASSERT_EQ(s.mFrameCodes.size(), 7u);
    for (int f = 0; f < 7; ++f) {
        const GifFrameInfo& info = s.mFrameInfo[f];
        EXPECT_EQ(info.Width, 28);
        EXPECT_EQ(info.Height, 18);
        EXPECT_EQ(info.Left, 0);
        EXPECT_EQ(info.Top, 0);
        EXPECT_EQ(info.Palette[127], (RGBTriple{127, 254, 7}));
        // The table ends at entry 127, so this one keeps the black of a fresh record.
        EXPECT_EQ(info.Palette[128], RGBTriple{});
        // The two sub-blocks joined, without their size bytes.
        EXPECT_EQ(s.mFrameCodes[f].Data.UBound(), f < 5 ? 283 : 284);
    }
    EXPECT_EQ(s.mFrameIndex, 0);
    EXPECT_FALSE(s.mAllDecoded);
    ASSERT_EQ(s.mFramePixels.size(), 7u);
    for (const ByteBuffer& p : s.mFramePixels) EXPECT_TRUE(p.Data.empty());
    for (int f = 0; f < 7; ++f) {
        ASSERT_TRUE(s.DecodeFrame(f, s.mLzwMinCodeSize[f]));
        // 28 * 18 = 504 pixels, all with the index of their frame: 0, 10 and so on up to 60.
        EXPECT_EQ(s.mFramePixels[f].Data.bytes(), std::vector<std::uint8_t>(504, f * 10));
    }
}

TEST(ParseGifStream, CommentsJoinWithoutSizeBytesOrEndingZero) {
    std::string long300;
    for (int i = 0; i < 300; ++i) long300 += static_cast<char>('a' + i % 26);
    GifState s;
    // The first comment fills two sub-blocks, 255 + 45 = 300 characters. The next adds three and
    // the one after the image adds one, 304 in all, so comments join across images too.
    s.mFileBytes = bytesOf(oneColourScreen().comment(long300, {255, 45}).comment("\xE9t\xE9")
                               .image(ImageBlock::filled(4, 2, 1, 2)).comment("!").trailer().bytes());
    ASSERT_TRUE(s.ParseGifStream());
    EXPECT_EQ(s.mGifComment.size(), 304u);
    EXPECT_EQ(s.mGifComment.substr(0, 300), std::u16string(long300.begin(), long300.end()));
    EXPECT_EQ(s.mGifComment.substr(300), u"\u00E9t\u00E9!");
}

TEST(ParseGifStream, ExtensionsArePassedOverByTheirSizes) {
    GifState s;
    // The payload of extension 0x42 holds bytes that would start an image, a graphic control or
    // the trailer at a block boundary. One frame with delay 0 shows that none of them was taken
    // for a block.
    s.mFileBytes = bytesOf(oneColourScreen()
                               .loop(0)
                               .application("XMP DataXMP", {0, 0, 0})
                               .plainText("hello")
                               .extension(0x42, {{0x2C, 0x2C, 0x2C}, {0x21, 0xF9, 0x3B}})
                               .image(ImageBlock::filled(4, 2, 1, 2))
                               .trailer()
                               .bytes());
    ASSERT_TRUE(s.ParseGifStream());
    EXPECT_EQ(s.mFrames, 1);
    EXPECT_EQ(s.mFrameDelay, std::vector<std::int32_t>{0});
}

TEST(ParseGifStream, DelaysBelongToTheNextImage) {
    GifState s;
    s.mFileBytes = bytesOf(oneColourScreen()
                               .image(ImageBlock::filled(4, 2, 1, 2))
                               .graphicControl(10)
                               .image(ImageBlock::filled(4, 2, 1, 2))
                               .graphicControl(5)
                               .graphicControl(7)
                               .image(ImageBlock::filled(4, 2, 1, 2))
                               .graphicControl(0xFFFF)
                               .image(ImageBlock::filled(4, 2, 1, 2))
                               .graphicControl(99)
                               .trailer()
                               .bytes());
    ASSERT_TRUE(s.ParseGifStream());
    // The first image has no control block and gets 0. Of 5 and 7 the later one wins, 0xFFFF stays
    // 65535 and does not turn negative, and the 99 after the last image goes nowhere.
    EXPECT_EQ(s.mFrameDelay, (std::vector<std::int32_t>{0, 10, 7, 65535}));
}

TEST(ParseGifStream, ImageFieldsAsStored) {
    // Two data bytes are far too few for this size, but the walk stores them as they are and
    // leaves pixel counts to the decoder. Sizes and offsets from 0x8000 up check that the numbers
    // are read as unsigned.
    ImageBlock wide = ImageBlock::withData(0x8000, 3, 8, {0x00, 0x01});
    wide.at(0xFFFF, 0x1234);
    ImageBlock small = ImageBlock::filled(4, 2, 1, 2);
    small.at(10, 5);
    GifState s;
    s.mFileBytes = bytesOf(GifBuilder().screen(0xFFFF, 0x8001, 9).globalTable(grey(4))
                               .image(wide).image(small).trailer().bytes());
    ASSERT_TRUE(s.ParseGifStream());
    EXPECT_EQ(s.mGifWidth, 65535);
    EXPECT_EQ(s.mGifHeight, 32769);
    EXPECT_EQ(s.mFrameInfo[0].Width, 32768);
    EXPECT_EQ(s.mFrameInfo[0].Left, 65535);
    EXPECT_EQ(s.mFrameInfo[0].Top, 0x1234);
    EXPECT_EQ(s.mFrameInfo[1].Left, 10);
    EXPECT_EQ(s.mFrameInfo[1].Top, 5);
    EXPECT_EQ(s.mFrameInfo[0].BackColorIndex, 9);
    EXPECT_EQ(s.mFrameInfo[1].BackColorIndex, 9);
    EXPECT_EQ(s.mLzwMinCodeSize, (std::vector<std::uint8_t>{8, 2}));
    EXPECT_EQ(s.mFrameCodes[0].Data.bytes(), (std::vector<std::uint8_t>{0x00, 0x01}));
}

TEST(ParseGifStream, AnImageWithoutDataSubBlocksHoldsOneZero) {
    GifState s;
    s.mFileBytes = bytesOf(oneColourScreen().image(ImageBlock::withData(4, 2, 2, {})).trailer().bytes());
    ASSERT_TRUE(s.ParseGifStream());
    EXPECT_EQ(s.mFrameCodes[0].Data.bytes(), std::vector<std::uint8_t>{0});
}

TEST(ParseGifStream, LocalTablesOverwriteThePaletteFromEntry0) {
    std::vector<Rgb> global(256, Rgb{9, 9, 9});
    const std::vector<Rgb> local = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    // Both records begin with 256 equal colours. The second walk cuts the list to one record at
    // its first image, so only record 0 can still show them behind the four local entries.
    GifState s = walked(GifBuilder().screen(4, 2).globalTable(global)
                            .image(ImageBlock::filled(4, 2, 1, 2)).image(ImageBlock::filled(4, 2, 1, 2))
                            .trailer().bytes());
    s.mFileBytes = bytesOf(GifBuilder().screen(4, 2)
                               .image(ImageBlock::filled(4, 2, 1, 2).local(local))
                               .image(ImageBlock::filled(4, 2, 1, 2).local(local))
                               .trailer().bytes());
    ASSERT_TRUE(s.ParseGifStream());
    for (int f = 0; f < 2; ++f)
        for (int e = 0; e < 4; ++e)
            EXPECT_EQ(s.mFrameInfo[f].Palette[e],
                      (RGBTriple{local[e].r, local[e].g, local[e].b}));
    // Record 0 is kept from the walk before; record 1 is new.
    EXPECT_EQ(s.mFrameInfo[0].Palette[4], (RGBTriple{9, 9, 9}));
    EXPECT_EQ(s.mFrameInfo[0].Palette[255], (RGBTriple{9, 9, 9}));
    EXPECT_EQ(s.mFrameInfo[1].Palette[4], RGBTriple{});
    EXPECT_EQ(s.mFrameInfo[1].Palette[255], RGBTriple{});
}

TEST(ParseGifStream, StrayBytesAtBlockBoundariesArePassedOver) {
    GifState s;
    s.mFileBytes = bytesOf(oneColourScreen().raw({0, 0, 0x99}).image(ImageBlock::filled(4, 2, 1, 2))
                               .raw({0x00, 0xFE}).trailer().bytes());
    ASSERT_TRUE(s.ParseGifStream());
    EXPECT_EQ(s.mFrames, 1);
}

TEST(ParseGifStream, ImageWithoutAnyColourTableRaisesError9) {
    GifState s = walked(simpleGif(3));
    s.mFileBytes = bytesOf(GifBuilder().screen(4, 2).graphicControl(4).image(ImageBlock::filled(4, 2, 1, 2))
                               .trailer().bytes());
    EXPECT_EQ(walkError(s), 9);
    // The frame count and pixel buffers are written only after the trailer, so they still describe
    // the earlier stream. The delays were emptied before the first block, and the delay 4 was read
    // but not yet given to an image.
    EXPECT_EQ(s.mFrames, 3);
    EXPECT_EQ(s.mFramePixels.size(), 3u);
    EXPECT_EQ(s.mFrameInfo.size(), 1u);       // resized for the image reached
    EXPECT_EQ(s.mLzwMinCodeSize.size(), 3u);  // not reached yet
    EXPECT_TRUE(s.mFrameDelay.empty());
}

TEST(ParseGifStream, NoImageBeforeTheTrailerRaisesError9WithNoFrames) {
    GifState s = walked(simpleGif(2));
    s.DecodeFrame(0, 2);
    s.mFileBytes = bytesOf(GifBuilder().screen(4, 2).comment("none").trailer().bytes());
    EXPECT_EQ(walkError(s), 9);
    // The count is stored before the check for no images raises the error, so it no longer matches
    // the lists checked below.
    EXPECT_EQ(s.mFrames, 0);
    EXPECT_EQ(s.mGifComment, u"none");
    EXPECT_EQ(s.mFramePixels.size(), 2u);  // still those of the stream before
    EXPECT_EQ(s.mFrameInfo.size(), 2u);
}

TEST(ParseGifStream, CutInsideImageDataLeavesListsOfDifferentLengths) {
    GifState s = walked(simpleGif(3));
    // Screen size and comment differ from those of the first stream, which shows that both were
    // replaced before the cut.
    GifBuilder b = oneColourScreen(6, 6);
    b.comment("new").graphicControl(3).image(ImageBlock::filled(4, 2, 1, 2)).graphicControl(4);
    const std::size_t before = b.bytes().size();
    b.image(ImageBlock::filled(4, 2, 1, 2)).trailer();
    // The 10 bytes are the separator and the nine of the descriptor. The last two are the size of
    // the first sub-block and one byte of its data.
    s.mFileBytes = bytesOf(b.truncated(before + 10 + 1 + 2));  // descriptor, code size, 2 bytes
    EXPECT_EQ(walkError(s), 9);
    EXPECT_EQ(s.mGifWidth, 6);
    EXPECT_EQ(s.mGifComment, u"new");
    EXPECT_EQ(s.mFrameInfo.size(), 2u);
    EXPECT_EQ(s.mLzwMinCodeSize.size(), 2u);
    EXPECT_EQ(s.mFrameCodes.size(), 2u);
    // Only the first image was read whole, so only its delay is here, while the second already has
    // its record, code size and code buffer.
    EXPECT_EQ(s.mFrameDelay, std::vector<std::int32_t>{3});
    EXPECT_EQ(s.mFrames, 3);
    EXPECT_EQ(s.mFramePixels.size(), 3u);
    // A decode reaches only what exists.
    EXPECT_TRUE(s.DecodeFrame(0, 2));
    // Frame 2 still has a pixel buffer from the first walk but no codes, so the decode fails;
    // index 3 lies outside both lists.
    EXPECT_FALSE(s.DecodeFrame(2, 2));
    EXPECT_FALSE(s.FrameDecoded(2));
    EXPECT_FALSE(s.FrameDecoded(3));
}

TEST(ParseGifStream, ASecondWalkDropsDecodedPixels) {
    GifState s = walked(simpleGif(2));
    ASSERT_TRUE(s.DecodeFrame(1, 2));
    EXPECT_TRUE(s.FrameDecoded(1));
    s.mFrameIndex = 1;
    s.mAllDecoded = true;
    s.mFileBytes = bytesOf(simpleGif(3));
    ASSERT_TRUE(s.ParseGifStream());
    EXPECT_EQ(s.mFrameIndex, 0);
    EXPECT_FALSE(s.mAllDecoded);
    // Three new empty buffers replace the two old ones, so frame 1 loses its decoded pixels along
    // with its flag.
    ASSERT_EQ(s.mFramePixels.size(), 3u);
    for (int f = 0; f < 3; ++f) {
        EXPECT_TRUE(s.mFramePixels[f].Data.empty());
        EXPECT_FALSE(s.FrameDecoded(f));
    }
}

}  // namespace
}  // namespace mottlet
