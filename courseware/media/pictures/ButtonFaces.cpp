/*
 * Draws three rasters per button kind, one for each entry of kFaceStates and in that order. The
 * public functions differ only in size, corner radius, glass colours and symbol, and the shared
 * routine does the painting.
 */
#include <cmath>

#include "control/art/Canvas.h"
#include "courseware/media/pictures/PanelLayout.h"
#include "courseware/media/pictures/Theme.h"
#include "courseware/media/pictures/VelmoraArt.h"

using namespace mottlet::art;

namespace velmora::media {

namespace {

// A face symbol draws itself at an offset in the current source colour.
using Symbol = void (*)(cairo_t* cr, double dx, double dy);

// The console under the buttons is one plain colour, so one set of faces fits every button.
std::array<Raster, 3> faces(int w, int h, double radius, const GlassColours& glass, Symbol symbol) {
    std::array<Raster, 3> out;
    for (int i = 0; i < 3; ++i) {
        Canvas canvas(w, h);
        cairo_t* cr = canvas.cr();
        setColour(cr, kConsole);
        cairo_paint(cr);
        drawGlass(cr, 0, 0, w, h, radius, glass, kFaceStates[i]);
        // A null symbol leaves the plain glass, as the panel buttons use it.
        if (symbol) {
            const double d = pressOffset(kFaceStates[i]);
            setColour(cr, 0x000000, 0.4);
            // The translucent black copy goes first and one pixel lower, so the white one drawn
            // over it leaves a shadow below. Both shift by d, which keeps them together in each
            // state.
            symbol(cr, d, d + 1);
            setColour(cr, 0xFFFFFF);
            symbol(cr, d, d);
        }
        out[static_cast<std::size_t>(i)] = canvas.raster();
    }
    return out;
}

// A loudspeaker sending out two waves.
void speaker(cairo_t* cr, double dx, double dy) {
    cairo_move_to(cr, dx + 3, dy + 6.5);
    cairo_line_to(cr, dx + 5.5, dy + 6.5);
    cairo_line_to(cr, dx + 9, dy + 3.5);
    cairo_line_to(cr, dx + 9, dy + 13.5);
    cairo_line_to(cr, dx + 5.5, dy + 10.5);
    cairo_line_to(cr, dx + 3, dy + 10.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The arcs span 0.85 radians either side of the positive x axis, so they open to the right;
    // the outer one reaches 9.5 + 5.2 = 14.7 before its line width.
    for (double r : {2.6, 5.2}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, dx + 9.5, dy + 8.5, r, -0.85, 0.85);
        cairo_stroke(cr);
    }
}

// A cross: close the program.
void cross(cairo_t* cr, double dx, double dy) {
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, dx + 6, dy + 5);
    cairo_line_to(cr, dx + 13, dy + 12);
    cairo_move_to(cr, dx + 13, dy + 5);
    cairo_line_to(cr, dx + 6, dy + 12);
    // One stroke covers both diagonals, so the translucent shadow pass does not darken twice where
    // they cross at (9.5, 8.5).
    cairo_stroke(cr);
}

}  // namespace

std::array<Raster, 3> panelButtonFaces() {
    return faces(kButtonWidth, kButtonHeight, 4, kBlueGlass, nullptr);
}

std::array<Raster, 3> soundButtonFaces() {
    return faces(kSoundButton.w, kSoundButton.h, 3.5, kBlueGlass, speaker);
}

std::array<Raster, 3> exitButtonFaces() {
    return faces(kExitButton.w, kExitButton.h, 3.5, kRedGlass, cross);
}

}  // namespace velmora::media
