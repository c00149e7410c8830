/*
 * Draws a spiral notebook with a clock over its lower right corner, once at 32 x 32 and once at 16
 * x 16. Each size is painted from back to front on its own raster: cover, pages, spiral, clock.
 * Later strokes cover earlier ones, so the order of the calls is part of the picture. Both rasters
 * are then matched to the same palette.
 */
#include <cmath>

#include "control/art/MottletArt.h"
#include "control/art/PixelPainter.h"

namespace mottlet::art {

namespace {

constexpr std::uint32_t kBlack = rgb(0x00, 0x00, 0x00);
constexpr std::uint32_t kMaroon = rgb(0x80, 0x00, 0x00);
constexpr std::uint32_t kNavy = rgb(0x00, 0x00, 0x80);
constexpr std::uint32_t kTeal = rgb(0x00, 0x80, 0x80);
constexpr std::uint32_t kSilver = rgb(0xC0, 0xC0, 0xC0);
constexpr std::uint32_t kGrey = rgb(0x80, 0x80, 0x80);
constexpr std::uint32_t kRed = rgb(0xFF, 0x00, 0x00);
constexpr std::uint32_t kBlue = rgb(0x00, 0x00, 0xFF);
constexpr std::uint32_t kAqua = rgb(0x00, 0xFF, 0xFF);
constexpr std::uint32_t kWhite = rgb(0xFF, 0xFF, 0xFF);
constexpr std::uint32_t kYellow = rgb(0xFF, 0xFF, 0x00);

// A hand of the clock from the centre outwards, at `hour` on the dial (12 = up).
void hand(PixelPainter& p, double cx, double cy, double hour, double length, std::uint32_t c) {
    const double a = hour / 12.0 * 2 * M_PI;
    // Taking 0.5 off turns the centre 23.5 into pixel 23 before rounding; hour 10 at length 3.2
    // ends at (20, 21).
    const int x1 = static_cast<int>(std::lround(cx - 0.5 + std::sin(a) * length));
    const int y1 = static_cast<int>(std::lround(cy - 0.5 - std::cos(a) * length));
    p.line(static_cast<int>(cx), static_cast<int>(cy), x1, y1, c);
}

Raster notebook32() {
    Raster r(32, 32);
    PixelPainter p(r);
    // Cover under the open pages.
    p.fill(1, 5, 30, 22, kBlue);
    p.frame(1, 5, 30, 22, kNavy);
    // Two pages, a shadow under each, ruled lines and a red margin on the left one.
    for (int left : {2, 17}) {
        // The shadow goes first, one pixel right and down, so the page leaves only its right and
        // bottom edges showing.
        p.fill(left + 1, 4, 13, 21, kGrey);
        p.fill(left, 3, 13, 21, kWhite);
        p.frame(left, 3, 13, 21, kGrey);
        for (int y = 7; y <= 21; y += 3) p.fill(left + 2, y, 9, 1, kAqua);
    }
    p.fill(5, 4, 1, 19, kRed);
    // The spiral: a coil through the gutter every three rows.
    for (int y = 5; y <= 21; y += 3) {
        // Each coil fills rows y - 1 to y + 1, so a step of three stacks them without gap or
        // overlap.
        p.put(13, y, kBlack);
        p.fill(14, y - 1, 4, 1, kSilver);
        p.put(14, y, kGrey);
        p.put(15, y, kWhite);
        p.put(16, y, kSilver);
        p.put(17, y, kGrey);
        p.put(18, y, kBlack);
        p.fill(14, y + 1, 4, 1, kGrey);
    }
    // The clock, lower right, over the right page.
    const double cx = 23.5, cy = 23.5;
    // Largest disc first: each smaller one leaves a ring of the last, black outline, then red rim.
    p.disc(cx, cy, 8.0, kBlack);
    p.disc(cx, cy, 7.0, kRed);
    p.disc(cx, cy, 5.6, kWhite);
    p.put(23, 17, kMaroon);
    p.put(23, 29, kMaroon);
    p.put(17, 23, kMaroon);
    p.put(29, 23, kMaroon);
    // Hours 3, 6, 9 and 12 are left out, having their maroon marks on the rim. Hour 1 lands on
    // (25, 19).
    for (double h : {1.0, 2.0, 4.0, 5.0, 7.0, 8.0, 10.0, 11.0}) {
        const double a = h / 12.0 * 2 * M_PI;
        p.put(static_cast<int>(std::floor(cx + std::sin(a) * 4.7)),
              static_cast<int>(std::floor(cy - std::cos(a) * 4.7)), kSilver);
    }
    hand(p, cx, cy, 10.0, 3.2, kBlack);
    hand(p, cx, cy, 0.0, 4.6, kBlack);
    // Both hands start on this pixel, so the hub must follow them.
    p.put(23, 23, kRed);
    // A glint on the rim.
    p.put(19, 19, kYellow);
    return r;
}

Raster notebook16() {
    Raster r(16, 16);
    PixelPainter p(r);
    p.fill(0, 3, 16, 10, kBlue);
    p.frame(0, 3, 16, 10, kNavy);
    for (int left : {1, 8}) {
        p.fill(left, 1, 7, 11, kWhite);
        p.frame(left, 1, 7, 11, kGrey);
        for (int y = 4; y <= 10; y += 3) p.fill(left + 1, y, 5, 1, kAqua);
    }
    // The pages meet at columns 7 and 8 with no gutter, so the spiral is drawn over their touching
    // edges.
    for (int y = 2; y <= 10; y += 2) {
        p.put(7, y, kBlack);
        p.put(8, y, kSilver);
    }
    p.disc(11.5, 11.5, 4.6, kBlack);
    p.disc(11.5, 11.5, 3.7, kRed);
    p.disc(11.5, 11.5, 2.7, kWhite);
    p.put(11, 10, kBlack);
    p.put(11, 9, kBlack);
    p.put(10, 11, kBlack);
    p.put(11, 11, kBlack);
    p.put(9, 9, kTeal);
    return r;
}

}  // namespace

std::vector<IndexedImage> aboutIcon() {
    return {quantise(notebook32(), kStandard16), quantise(notebook16(), kStandard16)};
}

}  // namespace mottlet::art
