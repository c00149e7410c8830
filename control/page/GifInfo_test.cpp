// The page's own walk over a chosen file: what it accepts, and what it shows for it.
#include "control/page/GifInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GifBuilder.h"

namespace mottlet {
namespace {

using testsupport::Bytes;
using testsupport::GifBuilder;
using testsupport::grey;
using testsupport::ImageBlock;

GifBuilder screen() {
    GifBuilder b;
    b.screen(4, 3).globalTable(grey(4));
    return b;
}

TEST(GifInfo, ShowsTheVersionTheImageCountAndEveryCommentInStreamOrder) {
    const std::string long300(300, 'x');
    auto gif = screen()
                   .loop(0)
                   .comment("first ")
                   .graphicControl(50)
                   .image(ImageBlock::filled(4, 3, 1, 2))
                   .comment(long300, {255, 45})
                   .plainText("plain")
                   .extension(0x77, {Bytes{0x2C, 0x2C}, Bytes{1}})  // a separator inside data
                   .raw({0, 0})                                     // stray bytes
                   .image(ImageBlock::filled(4, 3, 2, 2).local(grey(2)))
                   .trailer()
                   .bytes();
    auto info = ScanGifInfo(gif);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Version, u"GIF89a");
    EXPECT_EQ(info->Images, 2);
    EXPECT_EQ(info->Comment, u"first " + std::u16string(300, u'x'));

    auto v87 = GifBuilder("GIF87a")
                   .screen(1, 1)
                   .globalTable(grey(2))
                   .image(ImageBlock::filled(1, 1, 0, 2))
                   .trailer()
                   .bytes();
    ASSERT_TRUE(ScanGifInfo(v87));
    EXPECT_EQ(ScanGifInfo(v87)->Version, u"GIF87a");
}

TEST(GifInfo, AcceptsStreamsThatTheControlsOwnWalkStopsOn) {
    // No image at all: accepted with the count 0.
    auto empty = screen().trailer().bytes();
    ASSERT_TRUE(ScanGifInfo(empty));
    EXPECT_EQ(ScanGifInfo(empty)->Images, 0);
    // One image without any colour table, local or global.
    auto bare = GifBuilder().screen(4, 3).image(ImageBlock::filled(4, 3, 1, 2)).trailer().bytes();
    ASSERT_TRUE(ScanGifInfo(bare));
    EXPECT_EQ(ScanGifInfo(bare)->Images, 1);
    // Bytes above 0x7F in a comment become the code points of the same values.
    auto high = screen().comment("\xB0\xFF").trailer().bytes();
    EXPECT_EQ(ScanGifInfo(high)->Comment, u"\u00B0\u00FF");
}

TEST(GifInfo, RejectsOtherSignaturesAndStreamsCutShort) {
    auto whole = screen().comment("note").image(ImageBlock::filled(4, 3, 1, 2)).trailer();
    const Bytes bytes = whole.bytes();
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(ScanGifInfo(whole.truncated(n))) << "cut to " << n << " bytes";
    for (const char* signature : {"gif89a", "GIF88a", "GIF89b", "XIF89a"}) {
        auto gif = GifBuilder(signature).screen(1, 1).globalTable(grey(2)).trailer().bytes();
        EXPECT_FALSE(ScanGifInfo(gif)) << signature;
    }
    const std::string text(100, 'a');
    EXPECT_FALSE(ScanGifInfo(Bytes(text.begin(), text.end())));
    // A local table larger than what is left.
    auto local = GifBuilder()
                     .screen(4, 3)
                     .raw({0x2C, 0, 0, 0, 0, 4, 0, 3, 0, 0x87, 1, 2, 3})
                     .trailer()
                     .bytes();
    EXPECT_FALSE(ScanGifInfo(local));
}

}  // namespace
}  // namespace mottlet
