// Frame export: GetFrame's picture and SaveToBmp's file, frames placed at their own position,
// frames that do not decode or run out of pixels, the scratch surface released on every path,
// and every frame of the benchmark set equal to giflib's reading of it.
#include "tests/mottlet/MottletScenario.h"

#include <filesystem>

#include "platform/com/Strings.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/PictureFiles.h"
#include "tests/support/GifBenchFrames.h"
#include "tests/support/GiflibReference.h"

namespace mottlet::scenario {
namespace {

using platform::com::Variant;
namespace gdi = platform::gdi;

constexpr gdi::COLORREF kWhite = 0x00FFFFFF;  // Picture1's background, the window colour

class FrameExport : public MottletScenario {
protected:
    bool save(std::int32_t frame, const std::string& path) {
        return call(u"SaveToBmp", {Variant(frame), Variant(platform::com::fromUtf8(path))}).toBool();
    }
    static platform::com::ComPtr<gdi::IPicture> bmp(const std::string& path) {
        return gdi::loadPicture(platform::com::fromUtf8(path));
    }
};

// Two frames on a 28 x 18 screen: 8 x 4 pixels at (10, 5) in colour 2, then 6 x 3 at (0, 0) in 3.
Bytes placedFrames() {
    testsupport::GifBuilder b;
    b.screen(28, 18).globalTable(palette());
    b.image(testsupport::ImageBlock::filled(8, 4, 2, 3).at(10, 5));
    b.image(testsupport::ImageBlock::filled(6, 3, 3, 3));
    return b.trailer().bytes();
}

// Frame 2 of three decodes to fewer pixels than its size.
Bytes shortSecondFrame() {
    testsupport::GifBuilder b;
    b.screen(28, 18).globalTable(palette());
    b.image(testsupport::ImageBlock::filled(28, 18, 1, 3));
    const std::vector<std::uint8_t> some(100, 4);
    b.image(testsupport::ImageBlock::withData(28, 18, 3, testsupport::lzwEncode(some, 3)));
    b.image(testsupport::ImageBlock::filled(28, 18, 5, 3));
    return b.trailer().bytes();
}

TEST_F(FrameExport, FramesOutsideOneToFramesGiveNothing) {
    host();
    load(animation({10, 10}));
    const std::string path = scratchPath("none.bmp");
    for (std::int32_t n : {0, 3, -1}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(frame(n));
        EXPECT_FALSE(save(n, path));
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST_F(FrameExport, AFrameLandsAtItsPlaceOnTheLogicalScreen) {
    host();
    load(placedFrames());
    auto p = frame(1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pixelWidth(), 28);
    EXPECT_EQ(p->pixelHeight(), 18);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 28; ++x) {
            const bool inside = x >= 10 && x <= 17 && y >= 5 && y <= 8;
            ASSERT_EQ(pixelOf(p, x, y), inside ? colourOf(2) : kWhite) << x << "," << y;
        }
    // GetFrame starts from the background each time; SaveToBmp keeps what the last export drew.
    const std::string path = scratchPath("two.bmp");
    ASSERT_TRUE(save(2, path));
    auto file = bmp(path);
    EXPECT_EQ(pixelOf(file, 0, 0), colourOf(3));
    EXPECT_EQ(pixelOf(file, 12, 6), colourOf(2));
    EXPECT_EQ(pixelOf(frame(2), 12, 6), kWhite);
}

TEST_F(FrameExport, AFrameThatDoesNotDecodeIsNotDrawnInEitherExport) {
    host();
    load(animationWithDamagedFrame({10, 10, 10}, 1));
    auto p = frame(2);
    ASSERT_TRUE(p);
    EXPECT_EQ(pixelOf(p, 5, 5), kWhite);
    // The file gets what the previous export left in the picture box, and the result is True.
    const std::string first = scratchPath("first.bmp"), second = scratchPath("second.bmp");
    ASSERT_TRUE(save(3, first));
    ASSERT_TRUE(save(2, second));
    EXPECT_EQ(pixelOf(bmp(second), 5, 5), colourOf(3));
}

TEST_F(FrameExport, AFrameThatRunsOutOfPixelsFailsAndReleasesItsScratchSurface) {
    host();
    load(shortSecondFrame());
    const std::string path = scratchPath("short.bmp");
    const std::size_t objects = gdiObjects();
    EXPECT_FALSE(frame(2));
    EXPECT_EQ(gdiObjects(), objects);
    EXPECT_FALSE(save(2, path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(gdiObjects(), objects);
    // A good export leaves nothing behind either, once its picture goes.
    EXPECT_TRUE(save(3, path));
    EXPECT_EQ(gdiObjects(), objects);
    // The animation passes over the short frame.
    put(u"Enabled", Variant(true));
    h->advance(30 + 20 + 20);
    EXPECT_EQ(stepFrames(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(surfacePixel(5, 5), colourOf(5));
}

TEST_F(FrameExport, APathThatCannotBeWrittenGivesFalse) {
    host();
    load(animation({10}));
    EXPECT_FALSE(save(1, scratchPath("no/such/folder/frame.bmp")));
}

TEST_F(FrameExport, TheStillPictureIsACopyThatLaterExportsLeaveAlone) {
    host();
    load(animation({10, 10, 10}));
    ASSERT_TRUE(frame(3));
    ASSERT_TRUE(save(2, scratchPath("2.bmp")));
    h->expose(*form_);
    EXPECT_EQ(surfacePixel(5, 5), colourOf(1));
}

TEST_F(FrameExport, ExportsDuringTheAnimationLeaveItsPictureAndOrderAlone) {
    host();
    load(animation({10, 10, 10, 10}));
    put(u"Enabled", Variant(true));
    h->advance(30 + 100);
    ASSERT_EQ(surfacePixel(5, 5), colourOf(2));
    EXPECT_EQ(pixelOf(frame(4), 5, 5), colourOf(4));
    EXPECT_TRUE(save(3, scratchPath("3.bmp")));
    EXPECT_EQ(surfacePixel(5, 5), colourOf(2));
    h->advance(100 + 100 + 100);
    EXPECT_EQ(stepFrames(), (std::vector<std::int32_t>{1, 2, 3, 4, 1}));
}

TEST_F(FrameExport, AFrameBeyondTheLogicalScreenIsCutOffAtItsEdge) {
    host();
    testsupport::GifBuilder b;
    b.screen(28, 18).globalTable(palette()).image(testsupport::ImageBlock::filled(10, 10, 4, 3).at(25, 15));
    load(b.trailer().bytes());
    auto p = frame(1);
    ASSERT_TRUE(p);
    EXPECT_EQ(pixelOf(p, 27, 17), colourOf(4));
    EXPECT_EQ(pixelOf(p, 24, 14), kWhite);
}

TEST_F(FrameExport, ALogicalScreenWiderThanAnyBitmapIsExportedWithoutFailing) {
    // The platform makes no bitmap that wide: the scratch surface holds its stock bitmap, so
    // nothing is drawn, and the exports give the picture box's image as it stands.
    host();
    testsupport::GifBuilder b;
    b.screen(40000, 4).globalTable(palette()).image(testsupport::ImageBlock::filled(4, 4, 5, 3).at(2, 0));
    load(b.trailer().bytes());
    EXPECT_EQ(get(u"GifWidth").toI4(), 40000);
    const std::size_t objects = gdiObjects();
    {
        auto p = frame(1);
        ASSERT_TRUE(p);
        EXPECT_EQ(pixelOf(p, 3, 1), kWhite);
    }
    EXPECT_TRUE(save(1, scratchPath("wide.bmp")));
    EXPECT_EQ(gdiObjects(), objects);
}

TEST_F(FrameExport, EveryBenchmarkFrameEqualsGiflibsPaintedOpaqueAtItsPlace) {
    host();
    for (const testsupport::BenchFrame& bench : testsupport::benchFrames()) {
        SCOPED_TRACE(bench.name);
        load(bench.gif);
        const testsupport::GiflibGif ref = testsupport::giflibDecode(bench.gif);
        const testsupport::ScreenImage want = testsupport::giflibScreenFrame(ref, 0, kWhite);
        const std::string path = scratchPath("bench.bmp");
        ASSERT_TRUE(save(1, path));
        const auto file = bmp(path);
        ASSERT_TRUE(file);
        const gdi::Bitmap* got = gdi::bitmapOf(file->Handle());
        ASSERT_EQ(got->width, want.width);
        ASSERT_EQ(got->height, want.height);
        std::size_t differ = 0;
        for (int y = 0; y < want.height; ++y)
            for (int x = 0; x < want.width; ++x) differ += (got->at(x, y) & 0x00FFFFFF) != want.at(x, y);
        EXPECT_EQ(differ, 0u);
    }
}

}  // namespace
}  // namespace mottlet::scenario
