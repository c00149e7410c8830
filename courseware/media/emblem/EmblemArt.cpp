#include "courseware/media/emblem/EmblemArt.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

#include "tests/support/GifBuilder.h"

namespace velmora {

namespace {

struct Colour {
    double r = 0, g = 0, b = 0;
};

Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr double FloorTop = 15.5;
constexpr double Radius = 3.3;
constexpr double BallX = 16.0;

// The ball's height above its resting place and its speed, frame by frame: frame 0 is the
// impact, frames 1 to 6 the flight up and down again.
struct Pose {
    double height;  // pixels from resting on the floor to the ball's centre
    double speed;   // 0 at the top, 1 at the floor
    bool impact;
};

Pose pose(int frame) {
    if (frame == 0) return {0.0, 1.0, true};
    const double t = (frame - 3.5) / 3.5;  // -1 leaving the floor, +1 reaching it
    return {7.6 * (1.0 - t * t), std::abs(t), false};
}

// The ball's centre above the floor for a pose.
double centreY(const Pose& p) { return FloorTop - Radius - p.height; }

// The colour of the scene at a point (x, y in pixels, sampled within each pixel). A faint
// image of the ball where it stood a frame before shows which way it moves, as a strobe
// picture would: the frames going up and coming down at the same height then differ.
Colour sample(double x, double y, const Pose& p, const Pose& before) {
    // Night-blue sky, lighter towards the floor.
    Colour c = mix({6, 10, 34}, {30, 52, 104}, std::clamp(y / FloorTop, 0.0, 1.0));

    // The floor: a lit edge, then earth darkening downwards.
    if (y >= FloorTop) {
        const double d = y - FloorTop;
        c = d < 0.7 ? Colour{150, 190, 110} : mix({82, 120, 58}, {34, 52, 26}, std::clamp((d - 0.7) / 2.0, 0.0, 1.0));
    }

    // The ruler on the left: a pole with a tick every three pixels, marking the heights.
    if (x >= 2.0 && x < 2.8 && y >= 1.0 && y < FloorTop) c = {120, 132, 138};
    for (int tick = 0; tick < 5; ++tick) {
        const double ty = 1.5 + 3.0 * tick;
        const double len = tick % 2 == 0 ? 2.2 : 1.2;
        if (y >= ty - 0.35 && y < ty + 0.35 && x >= 2.0 && x < 2.0 + len + 0.8) c = {196, 200, 170};
    }

    // The shadow under the ball: larger and darker the closer the ball.
    const double closeness = 1.0 - std::min(1.0, p.height / 8.0);
    const double sw = 2.2 + 2.2 * closeness, sh = 0.55 + 0.25 * closeness;
    const double sdx = (x - BallX) / sw, sdy = (y - (FloorTop + 0.35)) / sh;
    if (sdx * sdx + sdy * sdy < 1.0) c = mix(c, {8, 14, 6}, 0.35 + 0.4 * closeness);

    // Where the ball was a frame ago.
    const double gdx = (x - BallX) / Radius, gdy = (y - centreY(before)) / Radius;
    if (gdx * gdx + gdy * gdy < 1.0) c = mix(c, {190, 96, 40}, 0.32);

    // The ball: squashed at the impact, drawn out a little when fast.
    double rx = Radius, ry = Radius;
    if (p.impact) {
        rx = Radius * 1.28;
        ry = Radius * 0.74;
    } else {
        ry = Radius * (1.0 + 0.10 * p.speed);
        rx = Radius / (1.0 + 0.07 * p.speed);
    }
    const double cy = FloorTop - ry - p.height;
    const double dx = (x - BallX) / rx, dy = (y - cy) / ry;
    const double r2 = dx * dx + dy * dy;
    if (r2 < 1.0) {
        // Lit from the upper left: a warm orange sphere with a bright spot and a dark rim.
        const double nz = std::sqrt(1.0 - r2);
        const double light = std::clamp(-0.55 * dx - 0.6 * dy + 0.58 * nz, 0.0, 1.0);
        Colour ball = mix({96, 22, 8}, {255, 120, 30}, light);
        const double hx = dx + 0.38, hy = dy + 0.42;
        const double spot = std::exp(-(hx * hx + hy * hy) / 0.045);
        ball = mix(ball, {255, 246, 210}, std::min(1.0, spot));
        ball = mix(ball, {50, 10, 4}, std::pow(std::max(0.0, r2 - 0.72) / 0.28, 2.0) * 0.6);
        c = ball;
    }
    return c;
}

std::vector<Colour> render(int frame) {
    const Pose p = pose(frame);
    const Pose before = pose((frame + EmblemFrames - 1) % EmblemFrames);
    std::vector<Colour> px;
    constexpr int S = 4;  // samples per pixel across and down
    for (int y = 0; y < EmblemHeight; ++y) {
        for (int x = 0; x < EmblemWidth; ++x) {
            Colour sum;
            for (int sy = 0; sy < S; ++sy) {
                for (int sx = 0; sx < S; ++sx) {
                    const Colour c = sample(x + (sx + 0.5) / S, y + (sy + 0.5) / S, p, before);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            }
            px.push_back({sum.r / (S * S), sum.g / (S * S), sum.b / (S * S)});
        }
    }
    return px;
}

using Rgb8 = std::array<std::uint8_t, 3>;

Rgb8 toRgb8(const Colour& c) {
    auto ch = [](double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return {ch(c.r), ch(c.g), ch(c.b)};
}

// Median cut: split the box with the widest channel range at its median until there are
// `count` boxes; each box's mean is a palette entry.
std::vector<Rgb8> medianCut(std::vector<Rgb8> colours, std::size_t count) {
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    if (colours.size() <= count) return colours;
    std::vector<std::vector<Rgb8>> boxes = {colours};
    auto range = [](const std::vector<Rgb8>& box, int& channel) {
        int best = -1;
        for (int ch = 0; ch < 3; ++ch) {
            const auto [lo, hi] = std::minmax_element(box.begin(), box.end(),
                                                      [ch](const Rgb8& a, const Rgb8& b) { return a[ch] < b[ch]; });
            if ((*hi)[ch] - (*lo)[ch] > best) {
                best = (*hi)[ch] - (*lo)[ch];
                channel = ch;
            }
        }
        return best;
    };
    while (boxes.size() < count) {
        std::size_t widest = 0;
        int widestRange = -1, channel = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            int ch = 0;
            const int r = boxes[i].size() > 1 ? range(boxes[i], ch) : -1;
            if (r > widestRange) {
                widestRange = r;
                widest = i;
                channel = ch;
            }
        }
        if (widestRange <= 0) break;
        auto& box = boxes[widest];
        std::sort(box.begin(), box.end(), [channel](const Rgb8& a, const Rgb8& b) { return a[channel] < b[channel]; });
        std::vector<Rgb8> upper(box.begin() + static_cast<std::ptrdiff_t>(box.size() / 2), box.end());
        box.resize(box.size() / 2);
        boxes.push_back(std::move(upper));
    }
    std::vector<Rgb8> palette;
    for (const auto& box : boxes) {
        double r = 0, g = 0, b = 0;
        for (const Rgb8& c : box) {
            r += c[0];
            g += c[1];
            b += c[2];
        }
        const double n = static_cast<double>(box.size());
        palette.push_back(toRgb8({r / n, g / n, b / n}));
    }
    return palette;
}

std::uint8_t nearest(const std::vector<Rgb8>& palette, const Rgb8& c) {
    std::size_t best = 0;
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = palette[i][0] - c[0], dg = palette[i][1] - c[1], db = palette[i][2] - c[2];
        const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

// Our own words, 118 bytes of ASCII.
const std::string Comment =
    "Velmora emblem: a ball dropped from rest falls freely, bounces and rises again. "
    "Frames of 0.5 s each, looping forever.";

}  // namespace

EmblemPicture drawEmblem() {
    std::array<std::vector<Rgb8>, EmblemFrames> rgb;
    std::vector<Rgb8> all;
    for (int f = 0; f < EmblemFrames; ++f) {
        for (const Colour& c : render(f)) rgb[f].push_back(toRgb8(c));
        all.insert(all.end(), rgb[f].begin(), rgb[f].end());
    }
    EmblemPicture pic;
    pic.palette = medianCut(all, 128);
    for (int f = 0; f < EmblemFrames; ++f)
        for (const Rgb8& c : rgb[f]) pic.frames[f].push_back(nearest(pic.palette, c));
    pic.palette.resize(128, Rgb8{0, 0, 0});
    return pic;
}

std::vector<std::uint8_t> makeEmblemGif() {
    using namespace testsupport;
    if (Comment.size() != 118) throw std::logic_error("the emblem's comment must be 118 bytes");
    const EmblemPicture pic = drawEmblem();

    // The fixed blocks take 693 bytes; the LZW data of the seven images share the rest. Each
    // image's data is padded with clear codes, the small ones first, until they fill it.
    constexpr std::size_t fixedBytes = 6 + 7 + 3 * 128 + 19 + 122 + 7 * 22 + 1;
    constexpr std::size_t dataBytes = EmblemBytes - fixedBytes;
    std::array<std::size_t, EmblemFrames> target{};
    for (int f = 0; f < EmblemFrames; ++f) target[f] = lzwEncode(pic.frames[f], 7).size();
    std::size_t total = std::accumulate(target.begin(), target.end(), std::size_t{0});
    if (total > dataBytes) throw std::logic_error("the emblem's frames do not fit its size");
    for (; total < dataBytes; ++total) ++*std::min_element(target.begin(), target.end());

    std::vector<Rgb> table;
    for (const Rgb8& c : pic.palette) table.push_back({c[0], c[1], c[2]});
    GifBuilder gif("GIF89a");
    gif.screen(EmblemWidth, EmblemHeight, 0, 0).globalTable(table, 6).loop(0).comment(Comment);
    std::size_t carried = 0;  // bytes a frame took beyond its share, taken from the next
    for (int f = 0; f < EmblemFrames; ++f) {
        const std::size_t want = target[f] - carried;
        Bytes data;
        for (std::size_t size = want;; ++size) {
            try {
                data = lzwEncodeToSize(pic.frames[f], 7, size);
                break;
            } catch (const std::invalid_argument&) {
                if (f == EmblemFrames - 1 || size > want + 2) throw;
            }
        }
        carried = data.size() - want;
        if (data.size() < 2 || data.size() > 510) throw std::logic_error("two sub-blocks per image");
        ImageBlock image = ImageBlock::withData(EmblemWidth, EmblemHeight, 7, data);
        image.split({static_cast<int>(std::min<std::size_t>(255, data.size() - 1))});
        gif.graphicControl(50, 0, 0).image(image);
    }
    Bytes out = gif.trailer().bytes();
    if (out.size() != EmblemBytes) throw std::logic_error("the emblem is not 2,676 bytes");
    return out;
}

}  // namespace velmora
