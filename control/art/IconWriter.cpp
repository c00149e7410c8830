/*
 * Builds icon and cursor files in memory from 16-colour images. Both public functions go through
 * encode, which writes a file header, then one directory entry per image, then the images
 * themselves in the same order. The entries hold absolute offsets worked out before any image is
 * written, so imageBytes must agree exactly with what writeImage produces.
 */
#include "control/art/IconWriter.h"

#include <stdexcept>

#include "control/art/ByteWriter.h"

namespace mottlet::art {

namespace {

constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kPaletteBytes = 16 * 4;

// Bytes in one row of 4-bit pixels, rounded up to a multiple of four: a width of 17 needs 68 bits,
// which becomes 3 words or 12 bytes.
std::uint32_t xorStride(const IndexedImage& image) {
    return (static_cast<std::uint32_t>(image.width) * 4 + 31) / 32 * 4;
}
// The same rounding for the one-bit mask: a width of 16 needs 2 bytes but takes 4.
std::uint32_t andStride(const IndexedImage& image) {
    return (static_cast<std::uint32_t>(image.width) + 31) / 32 * 4;
}

// Size of one image as stored: a 32 x 32 image takes 40 + 64 + (16 + 4) * 32 = 744 bytes.
std::uint32_t imageBytes(const IndexedImage& image) {
    const auto h = static_cast<std::uint32_t>(image.height);
    return kInfoHeader + kPaletteBytes + (xorStride(image) + andStride(image)) * h;
}

// The directory stores width and height in one byte each, hence the limit of 255. The pixel counts
// are checked too, since writeImage visits every position in both vectors.
void checkImage(const IndexedImage& image) {
    if (image.width < 1 || image.height < 1 || image.width > 255 || image.height > 255)
        throw std::invalid_argument("icon image size out of range");
    const auto count =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.index.size() != count || image.transparent.size() != count)
        throw std::invalid_argument("icon image data does not match its size");
}

// The device-independent bitmap of one image: header (twice the height, for the two masks),
// palette, colour bits and the transparency mask, both bottom-up.
void writeImage(ByteWriter& w, const IndexedImage& image) {
    w.u32(kInfoHeader);
    w.i32(image.width);
    w.i32(image.height * 2);
    w.u16(1);
    w.u16(4);
    w.u32(0);
    w.u32((xorStride(image) + andStride(image)) * static_cast<std::uint32_t>(image.height));
    w.i32(0);
    w.i32(0);
    w.u32(16);
    w.u32(0);
    for (std::uint32_t c : image.palette) {
        w.u8(blueOf(c));
        w.u8(greenOf(c));
        w.u8(redOf(c));
        w.u8(0);
    }
    // Rows go out from the bottom up, while the image keeps its top row first.
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(xorStride(image), 0);
        for (int x = 0; x < image.width; ++x) {
            // A transparent pixel's colour bits stay 0, so the screen shows through unchanged.
            const std::uint8_t k = image.transparentAt(x, y) ? 0 : image.indexAt(x, y) & 0x0F;
            // Two pixels share a byte, the left one in the high four bits: indices 7 then 15 give
            // 0x7F. With an odd width the last low half stays 0.
            row[static_cast<std::size_t>(x / 2)] |=
                static_cast<std::uint8_t>(x % 2 == 0 ? k << 4 : k);
        }
        w.bytes(row);
    }
    // In the mask a set bit means transparent, and the leftmost pixel is the highest bit of its
    // byte.
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(andStride(image), 0);
        for (int x = 0; x < image.width; ++x)
            if (image.transparentAt(x, y))
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        w.bytes(row);
    }
}

// The directory's planes and bit-count words hold the hot spot in a cursor file.
std::vector<std::uint8_t> encode(std::span<const IndexedImage> images, std::uint16_t type, int hotX,
                                 int hotY) {
    if (images.empty() || images.size() > 0xFFFF)
        throw std::invalid_argument("bad number of icon images");
    ByteWriter w;
    w.u16(0);
    w.u16(type);
    w.u16(static_cast<std::uint16_t>(images.size()));
    // The first image follows the 6-byte header and the 16-byte entries. With two images it starts
    // at 38, and if it is 32 x 32 the second starts at 38 + 744 = 782.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (const IndexedImage& image : images) {
        checkImage(image);
        w.u8(static_cast<std::uint8_t>(image.width));
        w.u8(static_cast<std::uint8_t>(image.height));
        w.u8(16);
        w.u8(0);
        // Type 2 is a cursor and carries the hot spot here; an icon carries 1 plane and 4 bits per
        // pixel.
        w.u16(type == 2 ? static_cast<std::uint16_t>(hotX) : 1);
        w.u16(type == 2 ? static_cast<std::uint16_t>(hotY) : 4);
        w.u32(imageBytes(image));
        w.u32(offset);
        offset += imageBytes(image);
    }
    for (const IndexedImage& image : images) writeImage(w, image);
    return w.take();
}

}  // namespace

std::vector<std::uint8_t> encodeIcon(std::span<const IndexedImage> images) {
    return encode(images, 1, 0, 0);
}

std::vector<std::uint8_t> encodeCursor(const IndexedImage& image, int hotX, int hotY) {
    if (hotX < 0 || hotY < 0 || hotX >= image.width || hotY >= image.height)
        throw std::invalid_argument("hot spot outside the cursor");
    return encode(std::span(&image, 1), 2, hotX, hotY);
}

}  // namespace mottlet::art
