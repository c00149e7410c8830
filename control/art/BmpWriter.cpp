/*
 * Builds the bitmap in memory from front to back through one ByteWriter: a 14-byte file header, a
 * 40-byte info header, then the pixel rows. The sizes are worked out first because the headers
 * holding them come before the pixels.
 */
#include "control/art/BmpWriter.h"

#include "control/art/ByteWriter.h"

namespace mottlet::art {

std::vector<std::uint8_t> encodeBmp24(const Raster& picture) {
    constexpr std::uint32_t kHeaders = 14 + 40;
    // Rounds the row up to a multiple of four: width 5 gives 15 + 3 = 18, masked down to 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(picture.width) * 3 + 3) & ~3u;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(picture.height);

    ByteWriter w;
    w.text("BM");
    w.u32(kHeaders + imageSize);
    w.u16(0);
    w.u16(0);
    w.u32(kHeaders);

    w.u32(40);
    w.i32(picture.width);
    w.i32(picture.height);  // positive: bottom-up rows
    w.u16(1);
    w.u16(24);
    w.u32(0);  // BI_RGB
    w.u32(imageSize);
    w.i32(2835);  // 72 dots per inch
    w.i32(2835);
    w.u32(0);
    w.u32(0);

    const std::uint32_t padding = stride - static_cast<std::uint32_t>(picture.width) * 3;
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.pixel(x, y);
            w.u8(blueOf(p));
            w.u8(greenOf(p));
            w.u8(redOf(p));
        }
        w.zeros(padding);
    }
    return w.take();
}

}  // namespace mottlet::art
