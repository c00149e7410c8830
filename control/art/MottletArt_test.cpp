/*
 * Checks the toolbox, about box and hand cursor pictures as files in a folder set at build time.
 * The first three tests parse a file back and look at its header fields and pixels, so they cover
 * the drawing and the file encoding together. The last test runs the generator again and compares
 * its output with those same files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "control/art/ArtFile.h"
#include "control/art/FileProbe.h"
#include "control/art/GeneratorRun.h"

using namespace mottlet::art;

namespace {
// The folder comes from a macro that the build must define, as does the generator path used in the
// last test.
const std::filesystem::path kArt = MOTTLET_ART_DIR;
}

// The frames start 1, 3 and 5 pixels in from the edge, so on the 16 x 15 picture their far corners
// are (14, 13), (12, 11) and (10, 9). The samples take points on each frame, the joining pixels
// between corners, and the grey gaps.
TEST(MottletArt, ToolboxPictureIsA16By15TrueColourBitmapOfThreeFrames) {
    const BmpFile f = readBmp(readArtFile(kArt / "toolbox.bmp"));
    EXPECT_EQ(f.width, 16);
    EXPECT_EQ(f.height, 15);
    EXPECT_EQ(f.bitCount, 24);
    EXPECT_EQ(f.compression, 0u);
    const Raster& p = f.picture;
    const std::uint32_t grey = rgb(0xC0, 0xC0, 0xC0), blue = rgb(0, 0, 0xFF),
                        green = rgb(0, 0x80, 0), red = rgb(0xFF, 0, 0);
    struct Case {
        int x, y;
        std::uint32_t colour;
    } cases[] = {
        {0, 0, grey},  {15, 14, grey},  {8, 7, grey},                    // margin and the middle
        {1, 1, blue},  {14, 13, blue},  {8, 1, blue},   {1, 7, blue},    // outer frame
        {3, 3, green}, {12, 11, green}, {8, 11, green},                  // middle frame
        {5, 5, red},   {10, 9, red},    {7, 9, red},                     // inner frame
        {2, 2, blue},  {13, 12, blue},  {4, 10, green}, {11, 4, green},  // the diagonals
        {2, 7, grey},  {4, 7, grey},                                     // between the frames
    };
    for (const Case& c : cases) EXPECT_EQ(p.pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST(MottletArt, AboutIconHoldsA32AndA16PixelImageIn16Colours) {
    const IconFile f = readIconFile(readArtFile(kArt / "about.ico"));
    EXPECT_EQ(f.type, 1);
    // Stops the test here on a wrong count, as the entries are indexed next.
    ASSERT_EQ(f.entries.size(), 2u);
    EXPECT_EQ(f.entries[0].width, 32);
    EXPECT_EQ(f.entries[1].width, 16);
    for (const IconEntry& e : f.entries) {
        EXPECT_EQ(e.height, e.width);
        EXPECT_EQ(e.colourCount, 16);
        EXPECT_EQ(e.dibBitCount, 4);
        // Counts pixels that are not fully clear; the 32 x 32 image needs more than 512 of them
        // and the 16 x 16 one more than 128.
        int opaque = 0;
        for (std::uint32_t px : e.picture.pixels) opaque += alphaOf(px) != 0;
        EXPECT_GT(opaque, e.width * e.height / 2) << "the picture should fill most of its square";
    }
}

TEST(MottletArt, HandCursorPointsWithItsFingertipAtTheHotSpot) {
    const IconFile f = readIconFile(readArtFile(kArt / "hand.cur"));
    EXPECT_EQ(f.type, 2);
    ASSERT_EQ(f.entries.size(), 1u);
    const IconEntry& e = f.entries[0];
    EXPECT_EQ(e.width, 32);
    EXPECT_EQ(e.height, 32);
    // These two directory fields hold the hot spot in a cursor, and must match kHandHotX and
    // kHandHotY.
    EXPECT_EQ(e.planesOrHotX, 12);
    EXPECT_EQ(e.bitCountOrHotY, 1);
    // The hot spot is on the topmost row of the hand, with nothing drawn above it.
    EXPECT_NE(alphaOf(e.picture.pixel(12, 1)), 0);
    for (int x = 0; x < 32; ++x) EXPECT_EQ(alphaOf(e.picture.pixel(x, 0)), 0) << x;
    EXPECT_EQ(alphaOf(e.picture.pixel(0, 31)), 0);
}

TEST(MottletArt, GeneratorWritesTheSameBytesEachRun) {
    ScratchFolder scratch;
    // A failed run ends the test before any file is read; the scratch folder is still removed.
    ASSERT_EQ(runGenerator(MOTTLET_ART_GENERATOR, scratch.path()), 0);
    for (const char* name : {"toolbox.bmp", "about.ico", "hand.cur"})
        EXPECT_EQ(readArtFile(scratch.path() / name), readArtFile(kArt / name)) << name;
}
