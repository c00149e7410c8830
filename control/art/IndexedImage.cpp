/*
 * Converts between full-colour rasters, character drawings and 16-colour images with a mask.
 * quantise and fromRows build an image by filling two parallel vectors, one entry per pixel in
 * each, and toRaster goes back the other way. Transparent pixels get index 0 in both builders, so
 * their colour carries no meaning.
 */
#include "control/art/IndexedImage.h"

#include <cstddef>
#include <limits>
#include <stdexcept>

namespace mottlet::art {

namespace {
// Checks both coordinates before combining them, because an x past the right edge would otherwise
// land in the next row. The callers then use at(), which also catches vectors shorter than width
// times height.
std::size_t offset(const IndexedImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        throw std::out_of_range("pixel outside the image");
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
           static_cast<std::size_t>(x);
}
}  // namespace

std::uint8_t IndexedImage::indexAt(int x, int y) const {
    return index.at(offset(*this, x, y));
}

bool IndexedImage::transparentAt(int x, int y) const {
    return transparent.at(offset(*this, x, y)) != 0;
}

// Transparent pixels become 0, fully clear black; the others get full alpha added to their palette
// colour, so any partial opacity the source had is not restored.
Raster IndexedImage::toRaster() const {
    Raster out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.setPixel(x, y, transparentAt(x, y) ? 0u : 0xFF000000u | palette.at(indexAt(x, y)));
    return out;
}

IndexedImage quantise(const Raster& picture, const Palette16& palette) {
    IndexedImage out;
    out.width = picture.width;
    out.height = picture.height;
    out.palette = palette;
    out.index.assign(picture.pixels.size(), 0);
    out.transparent.assign(picture.pixels.size(), 0);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint32_t p = picture.pixels[i];
        // An alpha of 127 is transparent and 128 is opaque; there is nothing in between in the
        // mask.
        if (alphaOf(p) < 128) {
            out.transparent[i] = 1;
            continue;
        }
        int best = 0;
        long bestDistance = std::numeric_limits<long>::max();
        for (int k = 0; k < 16; ++k) {
            const std::uint32_t c = palette[static_cast<std::size_t>(k)];
            // Weighted by how strongly the eye sees each primary.
            const long dr = long{redOf(p)} - redOf(c), dg = long{greenOf(p)} - greenOf(c),
                       db = long{blueOf(p)} - blueOf(c);
            // Squared distance, at most 9 * 255 * 255 = 585225, so it fits a 32-bit long.
            const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            // The strict comparison keeps the lowest index when two palette entries are equally
            // near.
            if (d < bestDistance) {
                bestDistance = d;
                best = k;
            }
        }
        out.index[i] = static_cast<std::uint8_t>(best);
    }
    return out;
}

// The first row sets the width and the others must match it; no rows at all give a 0 x 0 image.
// The clear character is tested before the keys, so it wins if it appears in both.
IndexedImage fromRows(std::initializer_list<std::string_view> rows, const Palette16& palette,
                      std::string_view keys, char clear) {
    IndexedImage out;
    out.height = static_cast<int>(rows.size());
    out.width = out.height == 0 ? 0 : static_cast<int>(rows.begin()->size());
    out.palette = palette;
    for (std::string_view row : rows) {
        if (static_cast<int>(row.size()) != out.width)
            throw std::invalid_argument("rows of different lengths");
        for (char c : row) {
            if (c == clear) {
                out.index.push_back(0);
                out.transparent.push_back(1);
                continue;
            }
            const std::size_t k = keys.find(c);
            // Keys beyond the sixteenth are refused because they could not index the palette.
            if (k == std::string_view::npos || k >= 16)
                throw std::invalid_argument("unknown colour key");
            out.index.push_back(static_cast<std::uint8_t>(k));
            out.transparent.push_back(0);
        }
    }
    return out;
}

}  // namespace mottlet::art
