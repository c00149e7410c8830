#include <cmath>
#include <string>

#include "control/art/Canvas.h"
#include "control/art/TextLayout.h"
#include "courseware/media/pictures/Glass.h"
#include "courseware/media/pictures/PanelLayout.h"
#include "courseware/media/pictures/StripBand.h"
#include "courseware/media/pictures/Theme.h"
#include "courseware/media/pictures/VelmoraArt.h"

using namespace mottlet::art;

namespace velmora::media {

namespace {

// The stage fills the panel left of the console and above the strip.
constexpr int kConsoleLeft = 520;
// The lane's edges lie on 16-pixel boundaries, those of the JPEG's colour blocks, so that no
// block the ball can cover holds anything but the lane's own colour.
constexpr int kLaneLeft = 48, kLaneRight = 96, kLaneTop = 32;
static_assert(kLaneLeft + 8 <= kBallAtRest.x && kBallAtRest.right() + 8 <= kLaneRight);
static_assert(kLaneTop + 16 <= kBallAtRest.y);

void paintStage(cairo_t* cr) {
    // Lighter towards the top, where the lesson starts; dark enough everywhere for light texts.
    cairo_rectangle(cr, 0, 0, kConsoleLeft, kStripTop);
    cairo_pattern_t* stage = cairo_pattern_create_linear(0, 0, 0, kStripTop);
    addStop(stage, 0, mix(kStage, 0x2A4670, 0.18));
    addStop(stage, 1, mix(kStage, 0x000000, 0.15));
    cairo_set_source(cr, stage);
    cairo_fill(cr);
    cairo_pattern_destroy(stage);

    // A faint frame round the stage.
    roundedRect(cr, 4.5, 4.5, kConsoleLeft - 9, kStripTop - 9, 6);
    setColour(cr, kStageEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    // The lane the ball falls in, open at the bottom, with a lit edge on either side.
    cairo_new_path(cr);
    cairo_move_to(cr, kLaneLeft, kStripTop);
    cairo_line_to(cr, kLaneLeft, kLaneTop + 8);
    cairo_arc(cr, kLaneLeft + 8, kLaneTop + 8, 8, M_PI, 1.5 * M_PI);
    cairo_arc(cr, kLaneRight - 8, kLaneTop + 8, 8, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(cr, kLaneRight, kStripTop);
    cairo_close_path(cr);
    setColour(cr, kLane);
    cairo_fill(cr);
    cairo_move_to(cr, kLaneLeft - 0.5, kStripTop);
    cairo_line_to(cr, kLaneLeft - 0.5, kLaneTop + 8);
    cairo_arc(cr, kLaneLeft + 8, kLaneTop + 8, 8.5, M_PI, 1.5 * M_PI);
    cairo_arc(cr, kLaneRight - 8, kLaneTop + 8, 8.5, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(cr, kLaneRight + 0.5, kStripTop);
    setColour(cr, 0x2E4B78);
    cairo_stroke(cr);
}

// A metre scale beside the lane, true to the fall: the ball falls 4.9 t² metres, and the
// marks at 1 s to 4 s land on 4.9, 19.6, 44.1 and 78.4 m.
void paintRuler(cairo_t* cr) {
    const double spine = kLaneLeft - 3.5;
    const double zero = kBallRestCentreY + 0.5;
    cairo_set_line_width(cr, 1);
    setColour(cr, kRuler, 0.7);
    cairo_move_to(cr, spine, zero);
    cairo_line_to(cr, spine, zero + 80 * kPixelsPerMetre);
    cairo_stroke(cr);
    for (int m = 0; m <= 80; m += 5) {
        const double y = std::round(zero + m * kPixelsPerMetre - 0.5) + 0.5;
        const bool major = m % 10 == 0;
        setColour(cr, kRuler, major ? 1.0 : 0.7);
        cairo_move_to(cr, spine - (major ? 7 : 4), y);
        cairo_line_to(cr, spine, y);
        cairo_stroke(cr);
        if (!major) continue;
        TextLayout label(cr, std::to_string(m), Font{kSansFace, 10});
        const Box ink = label.ink();
        setColour(cr, kRuler);
        label.show(spine - 9 - ink.x - ink.width, label.inkCentreTop(y));
    }
    TextLayout unit(cr, "h/m", Font{kSansFace, 10, false, true});
    setColour(cr, kRuler);
    unit.show(spine - unit.ink().x - unit.ink().width, zero - 20);
}

void groove(cairo_t* cr, double x0, double x1, double y) {
    cairo_set_line_width(cr, 1);
    setColour(cr, kConsoleDark);
    cairo_move_to(cr, x0, y + 0.5);
    cairo_line_to(cr, x1, y + 0.5);
    cairo_stroke(cr);
    setColour(cr, kConsoleLight);
    cairo_move_to(cr, x0, y + 1.5);
    cairo_line_to(cr, x1, y + 1.5);
    cairo_stroke(cr);
}

void paintConsole(cairo_t* cr) {
    setColour(cr, kConsole);
    cairo_rectangle(cr, kConsoleLeft, 0, kPanelWidth - kConsoleLeft, kStripTop);
    cairo_fill(cr);
    // A step down from the stage: a dark edge, then a lit one.
    setColour(cr, kConsoleDark);
    cairo_rectangle(cr, kConsoleLeft, 0, 1, kStripTop);
    cairo_fill(cr);
    setColour(cr, kConsoleLight);
    cairo_rectangle(cr, kConsoleLeft + 1, 0, 1, kStripTop);
    cairo_fill(cr);

    // The header with the two small buttons ends in a groove like the form's own.
    groove(cr, kConsoleLeft + 7, kPanelWidth - 8, 33);

    // A card of the formulas of free fall under the buttons, sunk into the console.
    const double cardX = kConsoleLeft + 8, cardY = 332, cardW = kPanelWidth - kConsoleLeft - 16,
                 cardH = 112;
    roundedRect(cr, cardX + 0.5, cardY + 0.5, cardW - 1, cardH - 1, 5);
    cairo_pattern_t* card = cairo_pattern_create_linear(0, cardY, 0, cardY + cardH);
    addStop(card, 0, 0x1A2E4C);
    addStop(card, 1, 0x0F1E36);
    cairo_set_source(cr, card);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(card);
    setColour(cr, kConsoleDark);
    cairo_stroke(cr);
    roundedRect(cr, cardX - 0.5, cardY - 0.5, cardW + 1, cardH + 1, 6);
    setColour(cr, kConsoleLight, 0.8);
    cairo_stroke(cr);

    const double mid = cardX + cardW / 2;
    struct Line {
        const char* text;
        Font font;
        std::uint32_t colour;
        double centreY;
    } lines[] = {
        {"v = g t", Font{kSerifFace, 17, false, true}, 0xF2F6FF, cardY + 24},
        {"h = ½ g t²", Font{kSerifFace, 17, false, true}, 0xF2F6FF, cardY + 52},
        {"g = 9.8 m/s²", Font{kSansFace, 12}, 0xF2D48A, cardY + 86},
    };
    for (const Line& l : lines) {
        TextLayout t(cr, l.text, l.font);
        setColour(cr, l.colour);
        t.show(t.inkCentreLeft(mid), t.inkCentreTop(l.centreY));
    }
    setColour(cr, 0x3C5680);
    cairo_move_to(cr, cardX + 12, cardY + 70.5);
    cairo_line_to(cr, cardX + cardW - 12, cardY + 70.5);
    cairo_stroke(cr);
}

void paintStrip(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 0, kStripTop);
    paintStripBand(cr, 0, kPanelWidth);
    cairo_restore(cr);

    // A pale plate behind the clock, whose label draws black text with no background.
    const double x = kClock.x - 5, y = kStripTop + 1, w = kClock.w + 16, h = 19;
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, 4);
    cairo_pattern_t* plate = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(plate, 0, mix(kClockPlate, 0xFFFFFF, 0.3));
    addStop(plate, 1, kClockPlate);
    cairo_set_source(cr, plate);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(plate);
    setColour(cr, 0x06101E);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

}  // namespace

Raster panelBackground() {
    Canvas canvas(kPanelWidth, kPanelHeight);
    cairo_t* cr = canvas.cr();
    paintStage(cr);
    paintRuler(cr);
    paintConsole(cr);
    paintStrip(cr);
    // The panel's corners are rounded into the black form around it. (Painted over rather than
    // clipped: cairo 1.16 cuts the bottom row off glyphs drawn under a clip.)
    cairo_rectangle(cr, 0, 0, kPanelWidth, kPanelHeight);
    roundedRect(cr, 0, 0, kPanelWidth, kPanelHeight, 10);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, 0x000000);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundedRect(cr, 0.5, 0.5, kPanelWidth - 1, kPanelHeight - 1, 10);
    setColour(cr, kPanelRim);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return canvas.raster();
}

}  // namespace velmora::media
