/*
 * Checks the picture files in kArt rather than the drawing code: their formats and sizes first,
 * then properties of the decoded pixels. Text legibility is judged by contrast ratios computed
 * from linear-light luminance, and seams by the largest difference in a colour channel. The last
 * test runs the generator into a scratch folder and compares its files with the ones in kArt byte
 * for byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "control/art/ArtFile.h"
#include "control/art/FileProbe.h"
#include "control/art/GeneratorRun.h"
#include "courseware/media/pictures/PanelLayout.h"
#include "courseware/media/pictures/Theme.h"

using namespace mottlet::art;
using namespace velmora::media;
namespace fs = std::filesystem;

namespace {

const fs::path kArt = VELMORA_ART_DIR;

Raster picture(const std::string& name) {
    return decodePicture(readArtFile(kArt / name));
}

// Undoes the sRGB transfer curve, because luminance weights apply to linear light and not to
// stored channel values. Very dark values lie on the curve's straight part, the rest on its power
// part.
double linear(std::uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
// The weights add up to 1, so black gives 0 and white gives 1.
double luminance(std::uint32_t c) {
    return 0.2126 * linear(redOf(c)) + 0.7152 * linear(greenOf(c)) + 0.0722 * linear(blueOf(c));
}
// The WCAG contrast ratio. Taking the larger value as the numerator makes the argument order
// irrelevant: white and black give 1.05 / 0.05 = 21, equal colours give 1.
double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The form's colours are 0x00BBGGRR.
std::uint32_t formColour(std::uint32_t bbggrr) {
    // The lowest byte is red here, so 0x00C0E0FF becomes red FF, green E0, blue C0.
    return rgb(static_cast<std::uint8_t>(bbggrr), static_cast<std::uint8_t>(bbggrr >> 8),
               static_cast<std::uint8_t>(bbggrr >> 16));
}

// For text lighter than its background, the brightest pixel beneath is where contrast is lowest,
// so testing that one pixel covers the whole area.
double brightest(const Raster& r, const Rect& area) {
    double most = 0;
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x) most = std::max(most, luminance(r.pixel(x, y)));
    return most;
}

// The area must not be empty, since the sum is divided by its pixel count.
double meanLuminance(const Raster& r, const Rect& area) {
    double sum = 0;
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x) sum += luminance(r.pixel(x, y));
    return sum / (area.w * area.h);
}

// Takes the largest difference in one channel instead of a sum, so a limit of 2 means that red,
// green and blue may each be off by at most 2.
int channelDistance(std::uint32_t a, std::uint32_t b) {
    return std::max({std::abs(redOf(a) - redOf(b)), std::abs(greenOf(a) - greenOf(b)),
                     std::abs(blueOf(a) - blueOf(b))});
}

const char* const kFaces[] = {"normal", "hover", "pressed"};

}  // namespace

TEST(VelmoraArt, BitmapsAre24BitUncompressedOfTheirButtonsSizes) {
    struct Case {
        std::string stem;
        int width, height;
    } cases[] = {{"intro/go_on", 119, 27},
                 {"demo/button", 97, 20},
                 {"demo/sound", 19, 17},
                 {"demo/exit", 19, 17}};
    std::vector<std::pair<std::string, std::pair<int, int>>> files = {
        {"intro/intro.bmp", {800, 310}}};
    // Four stems in three states add twelve files to the intro picture, thirteen in all.
    for (const Case& c : cases)
        for (const char* face : kFaces)
            files.push_back({c.stem + "_" + face + ".bmp", {c.width, c.height}});
    for (const auto& [name, size] : files) {
        const std::vector<std::uint8_t> bytes = readArtFile(kArt / name);
        const BmpFile f = readBmp(bytes);
        EXPECT_EQ(f.width, size.first) << name;
        EXPECT_EQ(f.height, size.second) << name << ": rows stored bottom-up";
        EXPECT_EQ(f.bitCount, 24) << name;
        EXPECT_EQ(f.compression, 0u) << name;
        EXPECT_EQ(f.infoSize, 40u) << name;
        // BMP rows are padded to a multiple of four bytes: a row of 19 pixels takes 57 bytes and
        // is stored in 60.
        const std::size_t stride = (static_cast<std::size_t>(size.first) * 3 + 3) / 4 * 4;
        // 54 is the 14-byte file header plus the 40-byte info header. A 19 x 17 face is therefore
        // 54 + 60 * 17 = 1074 bytes.
        EXPECT_EQ(bytes.size(), 54 + stride * static_cast<std::size_t>(size.second)) << name;
        EXPECT_EQ(f.fileSize, bytes.size()) << name;
    }
}

TEST(VelmoraArt, JpegsHaveThePanelBallAndTitleSizes) {
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {
        {"demo/panel.jpg", 640, 480}, {"demo/ball.jpg", 24, 24}, {"demo/title.jpg", 179, 24}};
    for (const Case& c : cases) {
        const JpegInfo info = readJpegInfo(readArtFile(kArt / c.name));
        EXPECT_EQ(info.width, c.width) << c.name;
        EXPECT_EQ(info.height, c.height) << c.name;
        EXPECT_EQ(info.components, 3) << c.name;
        EXPECT_TRUE(info.baseline) << c.name;
    }
}

TEST(VelmoraArt, FormIconIsOne32PixelImageIn16Colours) {
    const IconFile f = readIconFile(readArtFile(kArt / "demo/form2.ico"));
    EXPECT_EQ(f.type, 1);
    ASSERT_EQ(f.entries.size(), 1u);
    EXPECT_EQ(f.entries[0].width, 32);
    EXPECT_EQ(f.entries[0].height, 32);
    EXPECT_EQ(f.entries[0].colourCount, 16);
    EXPECT_EQ(f.entries[0].dibBitCount, 4);
}

// The ball is an opaque square: wherever it falls, the panel beneath must be its own colour.
TEST(VelmoraArt, BallVanishesIntoTheLaneItFallsIn) {
    const Raster ball = picture("demo/ball.jpg");
    // kLane has no alpha byte, so it is made opaque here to have the same form as a decoded pixel.
    const std::uint32_t lane = 0xFF000000 | kLane;
    const std::uint32_t corners[] = {ball.pixel(0, 0), ball.pixel(23, 0), ball.pixel(0, 23),
                                     ball.pixel(23, 23)};
    // JPEG is lossy, so the corners may miss the lane's colour slightly, but not visibly.
    for (std::uint32_t c : corners) EXPECT_LE(channelDistance(c, lane), 2);
    const Raster panel = picture("demo/panel.jpg");
    int worst = 0;
    // Covers the columns of the resting ball from its top row down to the bottom strip, the area
    // the ball's square can lie over as it falls.
    for (int y = kBallAtRest.y; y < kStripTop; ++y)
        for (int x = kBallAtRest.x; x < kBallAtRest.right(); ++x)
            worst = std::max(worst, channelDistance(panel.pixel(x, y), lane));
    EXPECT_LE(worst, 2) << "the ball's square would show against the panel";
}

TEST(VelmoraArt, LessonTextsChartAndLabelsStayLegibleOnThePanel) {
    const Raster panel = picture("demo/panel.jpg");
    struct Case {
        const char* what;
        Rect area;
        std::uint32_t text;  // 0x00BBGGRR, as the form gives it
        double least;
    } cases[] = {
        {"definition", {px(825), px(1710), px(6465), px(1080)}, 0x00C0E0FF, 4.5},
        {"condition", {px(825), px(2580), px(6510), px(990)}, 0x00C0E0FF, 4.5},
        // Its four leading spaces keep the question clear of the metre scale.
        {"question", {48, px(3615), px(7275) - 48, px(900)}, 0x00C0C0FF, 4.5},
        {"time labels", {px(1890), px(750), 40, 400}, 0x00C0C0C0, 4.5},
        {"stopwatch", kStopwatch, 0x00FFFFFF, 4.5},
        {"segment labels", {px(1605), px(1110), 30, 360}, 0x007E98FC, 4.5},
        {"chart", {px(2715), px(900), px(5085) - px(2715), px(3990) - px(900)}, 0x00FFFFFF, 4.5},
        {"delta-S label",
         {px(2400), px(1500), px(3405) - px(2400), px(4600) - px(1500)},
         0x002B35FD,
         3},
        {"conclusion", {px(2400), px(5280), 500 - px(2400), px(405)}, 0x00E0E0E0, 4.5},
    };
    for (const Case& c : cases) {
        const double ratio = contrast(luminance(formColour(c.text)), brightest(panel, c.area));
        EXPECT_GE(ratio, c.least) << c.what;
    }
    // The clock's label draws black text on whatever lies beneath it.
    double darkest = 1;
    for (int y = kClock.y + 2; y < kClock.bottom(); ++y)
        for (int x = kClock.x; x < kClock.right(); ++x)
            darkest = std::min(darkest, luminance(panel.pixel(x, y)));
    // With black text the darkest pixel is the worst case. A ratio of 7 needs (darkest + 0.05) /
    // 0.05 >= 7, a luminance of at least 0.30.
    EXPECT_GE(contrast(darkest, 0), 7) << "clock";
}

TEST(VelmoraArt, ButtonFacesCarryWhiteCaptionsInEveryState) {
    for (const char* face : kFaces) {
        const Raster r = picture(std::string("demo/button_") + face + ".bmp");
        // The middle of the 97 x 20 face, leaving 20 pixels at either side and 4 above and below,
        // so the button's edges don't count.
        const double mean = meanLuminance(r, {20, 4, 57, 12});
        // White has luminance 1, so a ratio of 3 allows a mean of at most 1.05 / 3 - 0.05 = 0.30.
        EXPECT_GE(contrast(1.0, mean), 3.0) << face;
    }
}

TEST(VelmoraArt, FacesAndTitleStripBlendIntoWhatLiesBeneathThem) {
    const Raster intro = picture("intro/intro.bmp");
    for (const char* face : kFaces) {
        const Raster f = picture(std::string("intro/go_on_") + face + ".bmp");
        // Both files are lossless bitmaps and the face is cut from the intro picture, so its
        // opposite corners must match exactly.
        EXPECT_EQ(f.pixel(0, 0), intro.pixel(kGoOnButton.x, kGoOnButton.y)) << face;
        EXPECT_EQ(f.pixel(118, 26), intro.pixel(kGoOnButton.right() - 1, kGoOnButton.bottom() - 1))
            << face;
    }
    const Raster panel = picture("demo/panel.jpg"), title = picture("demo/title.jpg");
    for (int y = 0; y < kTitleStrip.h; ++y) {
        // Compares the strip's first and last columns with the panel columns just outside it. The
        // two are compressed separately as JPEGs, hence the tolerance.
        EXPECT_LE(
            channelDistance(title.pixel(0, y), panel.pixel(kTitleStrip.x - 1, kTitleStrip.y + y)),
            8)
            << y;
        EXPECT_LE(channelDistance(title.pixel(kTitleStrip.w - 1, y),
                                  panel.pixel(kTitleStrip.right(), kTitleStrip.y + y)),
                  8)
            << y;
    }
    const Raster console = picture("demo/button_normal.bmp");
    EXPECT_LE(channelDistance(console.pixel(0, 0), panel.pixel(kButtonLeft, kButtonTops[0])), 4);
}

TEST(VelmoraArt, GeneratorWritesTheSameBytesEachRun) {
    ScratchFolder scratch;
    ASSERT_EQ(runGenerator(VELMORA_ART_GENERATOR, scratch.path()), 0);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kArt)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), kArt);
        // The pictures' generator doesn't write the music folder, so its files have no counterpart
        // in the scratch folder.
        if (relative.begin()->string() == "music") continue;
        ++files;
        EXPECT_EQ(readArtFile(scratch.path() / relative), readArtFile(entry.path())) << relative;
    }
    // Thirteen bitmaps, three JPEGs and the icon. The count also keeps the loop from passing on an
    // empty folder, and must change when a picture is added.
    EXPECT_EQ(files, 17);
}
