#include "control/art/MottletArt.h"
#include "control/art/PixelPainter.h"

namespace mottlet::art {

Raster toolboxBitmap() {
    constexpr std::uint32_t grey = rgb(0xC0, 0xC0, 0xC0);
    constexpr std::uint32_t frames[] = {rgb(0x00, 0x00, 0xFF), rgb(0x00, 0x80, 0x00),
                                        rgb(0xFF, 0x00, 0x00)};
    Raster picture(16, 15, grey);
    PixelPainter p(picture);
    // Frames two pixels apart, a grey margin of one round the outside; the pixel between two
    // frames' corners carries the outer frame's colour inwards, so each corner reads as one
    // diagonal running from the outside to the middle.
    for (int k = 0; k < 3; ++k) {
        const int inset = 1 + 2 * k;
        p.frame(inset, inset, 16 - 2 * inset, 15 - 2 * inset, frames[k]);
        if (k == 2) break;
        const int d = inset + 1;
        p.put(d, d, frames[k]);
        p.put(15 - d, d, frames[k]);
        p.put(d, 14 - d, frames[k]);
        p.put(15 - d, 14 - d, frames[k]);
    }
    return picture;
}

}  // namespace mottlet::art
