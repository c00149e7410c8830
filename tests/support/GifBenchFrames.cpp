/*
 * Paints small indexed pictures by formula and wraps each in a complete one-image GIF, so that a
 * decoder's output can be compared with the pixels it came from. Painters map a coordinate to a
 * palette index, paint() runs them over the frame, and make() encodes the result through
 * GifBuilder. The list is built once, on first use, and nothing in it varies from run to run. A
 * painter's indices must stay below 2^minCodeSize for every size it is paired with.
 */
#include "tests/support/GifBenchFrames.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace testsupport {

namespace {

using Painter = std::function<std::uint8_t(int x, int y)>;

// Calls the painter once per pixel, row after row. The noise painter depends on this, since each
// call advances its generator.
std::vector<std::uint8_t> paint(int w, int h, const Painter& p) {
    std::vector<std::uint8_t> px;
    px.reserve(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px.push_back(p(x, y));
    return px;
}

// Uses indices 0 to 3, which fit the smallest code size of 2. The centre 7.5 is the middle of a 16
// pixel side.
std::uint8_t smiley(int x, int y) {
    const double dx = x - 7.5, dy = y - 7.5, r = std::sqrt(dx * dx + dy * dy);
    if (r > 7.6) return 0;
    if (r > 6.4) return 2;
    if ((x == 5 || x == 10) && (y == 5 || y == 6)) return 3;
    if (y == 10 && x >= 5 && x <= 10) return 3;
    if (y == 9 && (x == 4 || x == 11)) return 3;
    return 1;
}

std::uint8_t rings(int x, int y) {
    const double dx = x - 15.5, dy = y - 15.5;
    const int ring = static_cast<int>(std::sqrt(dx * dx + dy * dy) / 2.0);
    if (ring > 7) return 0;
    // Diagonal stripes switch between rising indices 1 to 8 and falling ones 15 to 8, so 0 is left
    // to the background and all fit in 4 bits.
    return static_cast<std::uint8_t>(((x + y) / 6 % 2 == 0) ? ring + 1 : 15 - ring);
}

// Background indices reach 46, the disc takes 60 to 90 and the bottom rows 100 to 111. All are
// below 128, hence code sizes 7 and 8 only.
std::uint8_t scene(int x, int y) {
    const double dx = x - 14.0, dy = y - 7.0, r = std::sqrt(dx * dx + dy * dy);
    if (y >= 16) return static_cast<std::uint8_t>(100 + (x * 3 + y) % 12);
    if (r < 4.0) {
        const double hx = x - 12.5, hy = y - 5.5;
        return static_cast<std::uint8_t>(60 + std::min(30.0, std::sqrt(hx * hx + hy * hy) * 5.0));
    }
    return static_cast<std::uint8_t>(y * 3 + (x % 7 == 0 ? 1 : 0));
}

struct Lcg {
    std::uint32_t state;
    std::uint8_t next(int bits) {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte because the low bits of such a generator repeat quickly. bits may be
        // 1 to 8.
        return static_cast<std::uint8_t>((state >> 24) & ((1u << bits) - 1));
    }
};

BenchFrame make(std::string name, int w, int h, int minCodeSize, std::vector<std::uint8_t> px) {
    BenchFrame f;
    f.name = std::move(name) + "/m" + std::to_string(minCodeSize);
    f.width = w;
    f.height = h;
    f.minCodeSize = minCodeSize;
    f.pixels = std::move(px);
    ImageBlock image;
    image.width = static_cast<std::uint16_t>(w);
    image.height = static_cast<std::uint16_t>(h);
    image.minCodeSize = minCodeSize;
    image.pixels = f.pixels;
    f.gif = GifBuilder("GIF89a")
                .screen(static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h))
                .globalTable(grey(1 << minCodeSize))
                .image(image)
                .trailer()
                .bytes();
    return f;
}

std::vector<BenchFrame> makeAll() {
    std::vector<BenchFrame> all;
    for (int m : {2, 4, 8}) all.push_back(make("icon16x16", 16, 16, m, paint(16, 16, smiley)));
    for (int m : {4, 8}) all.push_back(make("icon32x32", 32, 32, m, paint(32, 32, rings)));
    for (int m : {7, 8}) all.push_back(make("emblem28x18", 28, 18, m, paint(28, 18, scene)));
    for (int m : {2, 4, 8}) {
        // A fixed seed for each code size gives the same noise in every run.
        Lcg rng{0x5EED0000u + static_cast<std::uint32_t>(m)};
        all.push_back(make("noise250x260", 250, 260, m,
                           paint(250, 260, [&](int, int) { return rng.next(m); })));
    }
    for (int m : {2, 5, 8})
        all.push_back(make("flat250x260", 250, 260, m,
                           paint(250, 260, [&](int, int) { return std::uint8_t{1}; })));
    return all;
}

}  // namespace

const std::vector<BenchFrame>& benchFrames() {
    static const std::vector<BenchFrame> frames = makeAll();
    return frames;
}

}  // namespace testsupport
