// Lays out pictures, icons and cursors on one PNG sheet for looking at them together:
//   art_montage SHEET.png FILE...
// Small pictures are enlarged pixel for pixel; transparent pixels show a checkerboard; a
// cursor's hot spot is marked with a red cross.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "control/art/ArtFile.h"
#include "control/art/Canvas.h"
#include "control/art/FileProbe.h"
#include "control/art/TextLayout.h"

using namespace mottlet::art;

namespace {

// One picture on the sheet. hotX and hotY stay at -1 for everything but cursors, and main tests
// hotX before drawing the cross; x and y are filled in by the layout loop.
struct Tile {
    std::string label;
    Raster picture;
    int scale = 1;
    int hotX = -1;
    int hotY = -1;
    int x = 0;
    int y = 0;
};

// Picks the enlargement from the longer side: 32x32 gives 6, so 192 pixels on the sheet, 100x40
// gives 3, and above 130 the picture keeps its size.
int scaleFor(const Raster& r) {
    const int side = std::max(r.width, r.height);
    return side <= 40 ? 6 : side <= 130 ? 3 : 1;
}

void addFile(std::vector<Tile>& tiles, const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = readArtFile(path);
    const std::string ext = path.extension().string();
    const std::string name =
        path.parent_path().filename().string() + "/" + path.filename().string();
    if (ext == ".ico" || ext == ".cur") {
        const IconFile icon = readIconFile(bytes);
        for (const IconEntry& e : icon.entries) {
            Tile t{name + " " + std::to_string(e.width) + "x" + std::to_string(e.height),
                   e.picture};
            t.scale = scaleFor(e.picture);
            // Only in a cursor file do these two fields hold the hot spot; in an icon they hold
            // planes and bit count.
            if (icon.type == 2) {
                t.hotX = e.planesOrHotX;
                t.hotY = e.bitCountOrHotY;
            }
            tiles.push_back(std::move(t));
        }
        return;
    }
    Raster picture = decodePicture(bytes);
    // Braced initialisers are evaluated left to right, so the label reads the size before the
    // picture is moved away.
    Tile t{name + " " + std::to_string(picture.width) + "x" + std::to_string(picture.height),
           std::move(picture)};
    t.scale = scaleFor(t.picture);
    tiles.push_back(std::move(t));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: " << argv[0] << " SHEET.png FILE...\n";
        return 2;
    }
    try {
        std::vector<Tile> tiles;
        for (int i = 2; i < argc; ++i) addFile(tiles, argv[i]);

        constexpr int kGap = 16, kLabel = 20, kRowWidth = 1700;
        int x = kGap, y = kGap, rowHeight = 0, sheetWidth = 0;
        // First pass: gives every tile its place and finds the sheet's size, which the canvas
        // needs before anything can be drawn.
        for (Tile& t : tiles) {
            const int w = t.picture.width * t.scale, h = t.picture.height * t.scale + kLabel;
            // A tile that is already first in its row stays there even if it is too wide, since
            // wrapping it would only add an empty row.
            if (x > kGap && x + w > kRowWidth) {
                x = kGap;
                y += rowHeight + kGap;
                rowHeight = 0;
            }
            t.x = x;
            t.y = y;
            // The label starts at the tile's left edge and may be wider than the picture, so a
            // tile takes at least 210 pixels: a 192-pixel icon moves x on by 226.
            x += std::max(w, 210) + kGap;
            rowHeight = std::max(rowHeight, h);
            sheetWidth = std::max(sheetWidth, x);
        }
        Canvas sheet(sheetWidth, y + rowHeight + kGap);
        cairo_t* cr = sheet.cr();
        setColour(cr, 0x5A6470);
        cairo_paint(cr);
        for (const Tile& t : tiles) {
            const int w = t.picture.width * t.scale, h = t.picture.height * t.scale;
            for (int cy = 0; cy < h; cy += 8)
                for (int cx = 0; cx < w; cx += 8) {
                    // cx and cy are multiples of 8, so the parity of their sum alternates between
                    // neighbouring squares. The size is cut at the right and bottom edges.
                    setColour(cr, ((cx + cy) / 8) % 2 ? 0xB0B0B0 : 0xE0E0E0);
                    cairo_rectangle(cr, t.x + cx, t.y + cy, std::min(8, w - cx),
                                    std::min(8, h - cy));
                    cairo_fill(cr);
                }
            // Keeps the shift and scale to the picture alone; the cross and label below use sheet
            // coordinates.
            cairo_save(cr);
            cairo_translate(cr, t.x, t.y);
            cairo_scale(cr, t.scale, t.scale);
            Canvas tile(t.picture.width, t.picture.height);
            tile.paint(t.picture);
            cairo_set_source_surface(cr, cairo_get_target(tile.cr()), 0, 0);
            // The filter belongs to the current source, so it is set after the source is chosen.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            cairo_restore(cr);
            if (t.hotX >= 0) {
                // Half a pixel more aims at the middle of the enlarged pixel: hotX 12 at scale 6
                // lands 75 pixels from the tile's left edge.
                const double hx = t.x + (t.hotX + 0.5) * t.scale,
                             hy = t.y + (t.hotY + 0.5) * t.scale;
                setColour(cr, 0xFF0000);
                cairo_set_line_width(cr, 1);
                cairo_move_to(cr, hx - 6, hy);
                cairo_line_to(cr, hx + 6, hy);
                cairo_move_to(cr, hx, hy - 6);
                cairo_line_to(cr, hx, hy + 6);
                cairo_stroke(cr);
            }
            setColour(cr, 0xFFFFFF);
            TextLayout label(cr, t.label, Font{kSansFace, 12});
            label.show(t.x, t.y + h + 3);
        }
        if (cairo_surface_write_to_png(cairo_get_target(cr), argv[1]) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
