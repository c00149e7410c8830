#pragma once
// One picture of a clip as the player's window shows it.
//
// Layout: `height` rows from the top down, `stride` bytes apart (at least 4 * width); each
// pixel one 32-bit word 0xFFRRGGBB in the machine's byte order, that is the bytes B, G, R,
// 0xFF on this little-endian machine. That is cairo's ARGB32 (opaque, so premultiplying
// changes nothing) and RGB24 as it stands: cairo_image_surface_create_for_data paints it
// without a conversion. To put a pixel into a GDI bitmap (0x00BBGGRR), swap R and B.
#include <cstdint>
#include <cstring>

namespace platform::media {

struct VideoFrame {
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes from one row to the next
    const std::uint8_t* data = nullptr;

    // No picture: the window shows nothing.
    bool empty() const { return data == nullptr || width <= 0 || height <= 0; }

    // The pixel at (x, y) as 0xAARRGGBB; 0 outside the picture.
    std::uint32_t pixel(int x, int y) const {
        if (empty() || x < 0 || y < 0 || x >= width || y >= height) return 0;
        std::uint32_t v = 0;
        std::memcpy(&v,
                    data + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4,
                    sizeof v);
        return v;
    }
};

}  // namespace platform::media
