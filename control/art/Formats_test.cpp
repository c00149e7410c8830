/*
 * Encodes small made-up pictures and sounds and reads the bytes back, mostly with the readers from
 * FileProbe. Bitmaps, icons and JPEGs also go through gdk-pixbuf, so a mistake that a writer and
 * its matching reader have in common can still be noticed. The two helpers compute pixels from
 * their coordinates, so shifted, flipped or swapped data gives a different picture. Each test
 * builds its own data and depends on no other.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "control/art/BmpWriter.h"
#include "control/art/ByteCursor.h"
#include "control/art/FileProbe.h"
#include "control/art/IconWriter.h"
#include "control/art/IndexedImage.h"
#include "control/art/JpegWriter.h"
#include "control/art/WavWriter.h"

using namespace mottlet::art;

namespace {

// Each channel depends on x and y in its own way, so swapped colours or rows show up. The casts
// keep the low eight bits: x = 7 gives red 259, stored as 3.
Raster pattern(int w, int h) {
    Raster r(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            r.setPixel(x, y,
                       rgb(static_cast<std::uint8_t>(x * 37), static_cast<std::uint8_t>(y * 53),
                           static_cast<std::uint8_t>(x + y)));
    return r;
}

// Steps through the 16 colours along each row and shifts them by 3 from row to row; (5, 2) gets
// index 11. Pixels where x * y leaves 1 when divided by 5, such as (1, 1) and (2, 3), are
// transparent, so colour and mask follow different patterns.
IndexedImage indexedPattern(int w, int h) {
    IndexedImage image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            image.index.push_back(static_cast<std::uint8_t>((x + 3 * y) % 16));
            image.transparent.push_back((x * y) % 5 == 1);
        }
    return image;
}

}  // namespace

TEST(BmpWriter, WritesBottomUpRowsPaddedToFourBytes) {
    // Widths 1 to 4 need 1, 2, 3 and 0 bytes of padding, which covers every case; 5 and 119 repeat
    // two of them with longer rows.
    for (int w : {1, 2, 3, 4, 5, 119}) {
        const Raster picture = pattern(w, 3);
        const std::vector<std::uint8_t> bytes = encodeBmp24(picture);
        const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
        ASSERT_EQ(bytes.size(), 54 + stride * 3) << w;
        const BmpFile f = readBmp(bytes);
        EXPECT_EQ(f.fileSize, bytes.size());
        EXPECT_EQ(f.dataOffset, 54u);
        EXPECT_EQ(f.infoSize, 40u);
        EXPECT_EQ(f.planes, 1);
        EXPECT_EQ(f.bitCount, 24);
        EXPECT_EQ(f.compression, 0u);
        EXPECT_EQ(f.height, 3);
        EXPECT_EQ(f.picture.pixels, picture.pixels) << w;
        // The first stored row is the bottom one, blue byte first.
        EXPECT_EQ(bytes[54], blueOf(picture.pixel(0, 2)));
        EXPECT_EQ(bytes[56], redOf(picture.pixel(0, 2)));
        EXPECT_EQ(decodePicture(bytes).pixels, picture.pixels)
            << "another reader disagrees at width " << w;
    }
}

TEST(IconWriter, StoresEachImageWithPaletteColourBitsAndMask) {
    std::vector<IndexedImage> images = {indexedPattern(32, 32), indexedPattern(16, 16),
                                        indexedPattern(17, 5)};
    // Only the second image gets a changed colour, so using one image's palette for all of them
    // would show in the pixels.
    images[1].palette[3] = 0x123456;
    const std::vector<std::uint8_t> bytes = encodeIcon(images);
    const IconFile f = readIconFile(bytes);
    EXPECT_EQ(f.type, 1);
    ASSERT_EQ(f.entries.size(), images.size());
    // The first image is expected after the 6-byte header and three 16-byte directory entries, at
    // 54, and each later one directly after the one before.
    std::uint32_t next = 6 + 16 * 3;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconEntry& e = f.entries[i];
        EXPECT_EQ(e.width, images[i].width);
        EXPECT_EQ(e.height, images[i].height);
        EXPECT_EQ(e.colourCount, 16);
        EXPECT_EQ(e.planesOrHotX, 1);
        EXPECT_EQ(e.bitCountOrHotY, 4);
        EXPECT_EQ(e.dibHeight, 2 * images[i].height);
        EXPECT_EQ(e.offset, next);
        next += e.bytes;
        EXPECT_EQ(e.picture.pixels, images[i].toRaster().pixels) << i;
    }
    EXPECT_EQ(next, bytes.size());
    // 32 x 32 at 4 bits: header, palette, colour rows of 16 bytes, mask rows of 4 bytes.
    EXPECT_EQ(f.entries[0].bytes, 40u + 64 + 32 * 16 + 32 * 4);
    EXPECT_EQ(f.entries[1].bytes, 40u + 64 + 16 * 8 + 16 * 4);
    // A width that fills no whole byte: 17 pixels need 9 bytes of colour, padded to 12, and 3
    // bytes of mask, padded to 4, so the image takes 184 bytes in all.
    EXPECT_EQ(f.entries[2].bytes, 40u + 64 + 5 * 12 + 5 * 4);

    // gdk-pixbuf, which the desktop loads icons with, reads the largest image the same way.
    const Raster other = decodePicture(bytes);
    ASSERT_EQ(other.width, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const std::uint32_t mine = f.entries[0].picture.pixel(x, y), theirs = other.pixel(x, y);
            EXPECT_EQ(alphaOf(mine), alphaOf(theirs)) << x << "," << y;
            // The colour under a transparent pixel is never seen, and two readers may well fill it
            // differently, so only visible pixels are compared.
            if (alphaOf(mine)) {
                EXPECT_EQ(mine, theirs) << x << "," << y;
            }
        }
}

TEST(IconWriter, CursorKeepsItsHotSpot) {
    const IndexedImage image = indexedPattern(32, 32);
    const IconFile f = readIconFile(encodeCursor(image, 12, 1));
    EXPECT_EQ(f.type, 2);
    ASSERT_EQ(f.entries.size(), 1u);
    EXPECT_EQ(f.entries[0].planesOrHotX, 12);
    EXPECT_EQ(f.entries[0].bitCountOrHotY, 1);
    EXPECT_EQ(f.entries[0].picture.pixels, image.toRaster().pixels);
    // The hot spot has to lie inside the image: 32 is one past the last column, and -1 is above
    // the first row.
    EXPECT_THROW(encodeCursor(image, 32, 0), std::invalid_argument);
    EXPECT_THROW(encodeCursor(image, 0, -1), std::invalid_argument);
}

TEST(IconWriter, RefusesImagesItCannotStore) {
    IndexedImage empty;
    EXPECT_THROW(encodeIcon(std::vector<IndexedImage>{empty}), std::invalid_argument);
    // The directory holds each side in one byte, so 256 cannot be written there as it is.
    EXPECT_THROW(encodeIcon(std::vector<IndexedImage>{indexedPattern(256, 1)}),
                 std::invalid_argument);
    IndexedImage short_ = indexedPattern(4, 4);
    // Leaves 15 indices for 16 pixels.
    short_.index.pop_back();
    EXPECT_THROW(encodeIcon(std::vector<IndexedImage>{short_}), std::invalid_argument);
    EXPECT_THROW(encodeIcon(std::vector<IndexedImage>{}), std::invalid_argument);
}

TEST(IndexedImage, QuantiseTakesTheNearestColourAndMasksClearPixels) {
    Raster r(3, 1);
    // Close to red but not equal to it, so an exact lookup would not find a match.
    r.setPixel(0, 0, rgb(250, 5, 5));
    // White at alpha 0x40, about a quarter of full, is expected to count as clear and not as
    // white.
    r.setPixel(1, 0, 0x40FFFFFF);
    r.setPixel(2, 0, rgb(0x80, 0x80, 0x80));
    const IndexedImage q = quantise(r, kStandard16);
    EXPECT_EQ(q.indexAt(0, 0), 9);  // red
    EXPECT_TRUE(q.transparentAt(1, 0));
    EXPECT_EQ(q.indexAt(2, 0), 8);  // grey
    // The first call has rows of unequal length; the second uses z, which is not among the letters
    // in the last argument.
    EXPECT_THROW(fromRows({"ab", "a"}, kStandard16, "ab"), std::invalid_argument);
    EXPECT_THROW(fromRows({"az"}, kStandard16, "ab"), std::invalid_argument);
}

TEST(WavWriter, WritesA16BitMonoPcmFile) {
    // Both signs and both ends of the 16-bit range, so a lost sign or swapped bytes would change a
    // value.
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768};
    const std::vector<std::uint8_t> bytes = encodeWav(samples, 22050);
    // 44 bytes of headers and five samples of two bytes each.
    EXPECT_EQ(bytes.size(), 44u + 10);
    const WavFile f = readWav(bytes);
    EXPECT_EQ(f.format, 1);
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.sampleRate, 22050u);
    // One channel of two bytes at 22050 samples a second.
    EXPECT_EQ(f.byteRate, 44100u);
    EXPECT_EQ(f.blockAlign, 2);
    EXPECT_EQ(f.bitsPerSample, 16);
    EXPECT_EQ(f.samples, samples);
}

TEST(JpegWriter, KeepsSizeAndColour) {
    // 179 is not a multiple of 8, so the last JPEG blocks in each row are only partly covered by
    // the picture.
    const std::vector<std::uint8_t> bytes = encodeJpeg(Raster(179, 24, rgb(20, 40, 90)), 95);
    const JpegInfo info = readJpegInfo(bytes);
    EXPECT_EQ(info.width, 179);
    EXPECT_EQ(info.height, 24);
    EXPECT_EQ(info.components, 3);
    EXPECT_TRUE(info.baseline);
    const Raster back = decodePicture(bytes);
    for (std::uint32_t p : back.pixels) {
        // JPEG is lossy, so even a plain colour may come back slightly off.
        EXPECT_NEAR(redOf(p), 20, 2);
        EXPECT_NEAR(greenOf(p), 40, 2);
        EXPECT_NEAR(blueOf(p), 90, 2);
    }
}

TEST(FileProbe, RefusesDataCutShort) {
    const std::vector<std::uint8_t> bmp = encodeBmp24(pattern(4, 4));
    EXPECT_THROW(readBmp(std::span(bmp).first(60)), std::out_of_range);
    std::vector<std::uint8_t> icon = encodeIcon(std::vector<IndexedImage>{indexedPattern(16, 16)});
    icon.pop_back();
    // The missing byte is the last of the mask, so the colour bits are whole and the check over
    // both blocks has to notice it.
    EXPECT_THROW(readIconFile(icon), std::out_of_range);
    std::vector<std::uint8_t> wav = encodeWav(std::vector<std::int16_t>(10, 0), 8000);
    wav.pop_back();
    // The RIFF size is compared with the file's length before any chunk is read, hence a
    // std::runtime_error here and not std::out_of_range.
    EXPECT_THROW(readWav(wav), std::runtime_error);
}
