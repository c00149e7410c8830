/*
 * Paints the wide title picture back to front on one canvas, then derives the three button faces
 * from the finished raster. Each painter covers part of what came before, so the order of the
 * calls in the picture matters: the ground hides the foot of the tower, and the side fades go over
 * everything. The tower's helpers draw about a vertical axis at x = 0 and depend on the shift and
 * tilt that their caller has set. The faces copy their backdrop out of the finished picture, so a
 * change to the scene under the button changes them too.
 */
#include <cmath>
#include <cstdint>

#include "control/art/Canvas.h"
#include "control/art/TextLayout.h"
#include "courseware/media/pictures/PanelLayout.h"
#include "courseware/media/pictures/VelmoraArt.h"

using namespace mottlet::art;

namespace velmora::media {

namespace {

// The horizon's y; the 22 rows from here to the picture's bottom at 310 are ground.
constexpr double kGround = 288;

// A fixed sequence, so the sky comes out the same on every build.
class Sequence {
  public:
    // The state advances modulo 2^64 through unsigned overflow. The top 53 bits, divided by 2^53,
    // give a double from 0 up to but not including 1; the low bits are dropped because they repeat
    // soonest in a generator of this kind.
    double next() {
        mState = mState * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(mState >> 11) / 9007199254740992.0;
    }

  private:
    // Another starting value would move every star.
    std::uint64_t mState = 0x5EED5EEDull;
};

// The gradient is black at both ends, so the picture has no visible top edge against a black
// screen.
void paintSky(cairo_t* cr) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kIntroHeight);
    addStop(sky, 0.0, 0x000000);
    addStop(sky, 0.12, 0x071224);
    addStop(sky, 0.55, 0x0E2346);
    addStop(sky, 0.90, 0x0A1830);
    addStop(sky, 1.0, 0x000000);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // The glow is centred a little left of the tower's base at 640 and reaches zero strength at a
    // radius of 360, so it leaves no rim.
    cairo_pattern_t* glow = cairo_pattern_create_radial(610, 170, 10, 610, 170, 360);
    addStop(glow, 0, 0x2A5290, 0.55);
    addStop(glow, 1, 0x2A5290, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);

    Sequence random;
    for (int i = 0; i < 90; ++i) {
        // Each star takes four numbers in the order x, y, radius, strength; adding or reordering a
        // draw changes the stars that follow. The y values stay between 8 and 256, clear of the
        // horizon at 288.
        const double x = random.next() * kIntroWidth, y = 8 + random.next() * (kGround - 40);
        const double r = 0.4 + random.next() * 0.8, a = 0.25 + random.next() * 0.55;
        // Keep the title's side of the sky quieter.
        const double fade = x < 470 && y > 40 && y < 250 ? 0.35 : 1.0;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setColour(cr, 0xDDE8FF, a * fade);
        cairo_fill(cr);
    }
}

void paintGround(cairo_t* cr) {
    cairo_rectangle(cr, 0, kGround, kIntroWidth, kIntroHeight - kGround);
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, kGround, 0, kIntroHeight);
    addStop(ground, 0, 0x0B1526);
    addStop(ground, 1, 0x000000);
    cairo_set_source(cr, ground);
    cairo_fill(cr);
    cairo_pattern_destroy(ground);
    // The bright edge of the ground starts fully transparent at 440 and is strongest at 584, so it
    // seems to rise out of the dark on the title's side.
    cairo_rectangle(cr, 440, kGround, kIntroWidth - 440, 1);
    cairo_pattern_t* edge = cairo_pattern_create_linear(440, 0, kIntroWidth, 0);
    addStop(edge, 0, 0x5A7FB8, 0);
    addStop(edge, 0.4, 0x5A7FB8, 0.8);
    addStop(edge, 1, 0x5A7FB8, 0.3);
    cairo_set_source(cr, edge);
    cairo_fill(cr);
    cairo_pattern_destroy(edge);
}

// The arcades of one storey seen on a round tower: openings crowd together towards its sides.
void arcade(cairo_t* cr, double radius, double bottom, double height, int count,
            double openingWidth) {
    for (int i = 0; i < count; ++i) {
        // The openings sit at equal angles across 0.92 of a half circle; the sine places each one
        // and the cosine narrows it. With radius 31, nine openings and width 5.2, the middle one
        // is at x = 0 and 5.2 wide, while the outermost are at about 29.7 on either side and 1.5
        // wide.
        const double angle = (-0.5 + (i + 0.5) / count) * M_PI * 0.92;
        const double x = radius * std::sin(angle);
        const double w = openingWidth * std::cos(angle);
        // Slivers are left out; this also keeps the arc's radius positive.
        if (w < 1.2) continue;
        const double top = bottom - height;
        cairo_move_to(cr, x - w / 2, bottom);
        cairo_line_to(cr, x - w / 2, top + w / 2);
        // With y pointing down, the sweep from pi to 2 pi passes over the top. Starting it half a
        // width below top puts the crown of the arch exactly at top.
        cairo_arc(cr, x, top + w / 2, w / 2, M_PI, 2 * M_PI);
        cairo_line_to(cr, x + w / 2, bottom);
        cairo_close_path(cr);
    }
    // The openings have gathered in one path, so a single fill colours them all.
    setColour(cr, 0x141C2C, 0.9);
    cairo_fill(cr);
}

// A stone drum of the tower, shaded as a cylinder lit by the moon from the left.
void drum(cairo_t* cr, double radius, double bottom, double height) {
    cairo_rectangle(cr, -radius, bottom - height, 2 * radius, height);
    cairo_pattern_t* stone = cairo_pattern_create_linear(-radius, 0, radius, 0);
    addStop(stone, 0.0, 0x5C6578);
    addStop(stone, 0.3, 0xC9CFDB);
    addStop(stone, 0.55, 0xA9B1C0);
    addStop(stone, 1.0, 0x3A4254);
    cairo_set_source(cr, stone);
    cairo_fill(cr);
    cairo_pattern_destroy(stone);
}

void cornice(cairo_t* cr, double radius, double y) {
    cairo_rectangle(cr, -radius - 2, y - 1.5, 2 * radius + 4, 3);
    cairo_pattern_t* band = cairo_pattern_create_linear(-radius, 0, radius, 0);
    addStop(band, 0.0, 0x7A8396);
    addStop(band, 0.3, 0xEEF1F6);
    addStop(band, 1.0, 0x4A5366);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
}

// The leaning bell tower, from which the balls are let go. Returns nothing; drawn about its
// base centre, leaning four degrees to the right.
void paintTower(cairo_t* cr, double baseX) {
    // The shift comes before the rotation, so the tower turns about its base centre. The tilt
    // lifts the left end of the base by 31 * sin 4° = 2.2 pixels; starting 2 pixels below the
    // horizon brings that corner back to about 287.8, and the ground painted later hides the rest
    // of the foot.
    cairo_save(cr);
    cairo_translate(cr, baseX, kGround + 2);
    cairo_rotate(cr, 4.0 * M_PI / 180);

    // A soft halo of moonlight behind the stone.
    cairo_pattern_t* halo = cairo_pattern_create_radial(0, -120, 20, 0, -120, 170);
    addStop(halo, 0, 0x6A8CC8, 0.22);
    addStop(halo, 1, 0x6A8CC8, 0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, 0, -120, 170, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);

    const double r = 31;
    // Holds the bottom of the next stage and goes down as the tower goes up: 0, -44, then -194
    // after six storeys and -218 after the narrower top.
    double y = 0;
    drum(cr, r, y, 44);
    for (int i = 0; i < 5; ++i) {
        const double angle = (-0.5 + (i + 0.5) / 5) * M_PI * 0.9;
        const double x = r * std::sin(angle), w = 9 * std::cos(angle);
        roundedRect(cr, x - w / 2, -38, w, 30, w / 2);
        setColour(cr, 0x1E2638, 0.55);
        cairo_fill(cr);
    }
    y -= 44;
    cornice(cr, r, y);
    for (int storey = 0; storey < 6; ++storey) {
        // The drum is opaque, so it has to come before its arcade. The openings run from 3 to 20
        // pixels above the storey's floor, out of 25.
        drum(cr, r, y, 25);
        arcade(cr, r, y - 3, 17, 9, 5.2);
        y -= 25;
        cornice(cr, r, y);
    }
    drum(cr, r * 0.72, y, 24);
    arcade(cr, r * 0.72, y - 3, 15, 7, 4.6);
    y -= 24;
    cornice(cr, r * 0.72, y);
    cairo_rectangle(cr, -r * 0.72 + 2, y - 4, 2 * r * 0.72 - 4, 3);
    setColour(cr, 0x8A93A6);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The strength goes into every colour stop, so a faint ball fades evenly. The small highlight
// circle lies wholly inside the ball, as the shading needs to cover the whole disc.
void ball(cairo_t* cr, double cx, double cy, double r, double alpha) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* body =
        cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
    addStop(body, 0.0, 0xFFE6B8, alpha);
    addStop(body, 0.3, 0xFFAA40, alpha);
    addStop(body, 0.8, 0xE06A0C, alpha);
    addStop(body, 1.0, 0x7A2E04, alpha);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
}

// Pictures of one falling ball taken at equal intervals: the gaps grow as 1 : 3 : 5 : 7.
void paintFall(cairo_t* cr) {
    const double x = 726, top = 68, unit = 13.3, r = 8;
    double ys[5];
    // Gives 68, 81.3, 121.2, 187.7 and 280.8, with gaps of 13.3, 39.9, 66.5 and 93.1. The last
    // ball, of radius 8, ends at 288.8 and so rests on the ground line; a larger unit would sink
    // it.
    for (int k = 0; k < 5; ++k) ys[k] = top + unit * k * k;

    cairo_rectangle(cr, x - 1, top, 2, ys[4] - top);
    cairo_pattern_t* trail = cairo_pattern_create_linear(0, top, 0, ys[4]);
    addStop(trail, 0, 0xFFC070, 0.05);
    addStop(trail, 1, 0xFFC070, 0.35);
    cairo_set_source(cr, trail);
    cairo_fill(cr);
    cairo_pattern_destroy(trail);

    for (int k = 0; k < 5; ++k) {
        cairo_arc(cr, x, ys[k], r + 4, 0, 2 * M_PI);
        cairo_pattern_t* glow = cairo_pattern_create_radial(x, ys[k], r * 0.6, x, ys[k], r + 4);
        addStop(glow, 0, 0xFF9A30, 0.35);
        addStop(glow, 1, 0xFF9A30, 0);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
        // The strength climbs from 0.55 for the first ball to 1 for the last, with 0.775 at k = 2.
        ball(cr, x, ys[k], r, 0.55 + 0.45 * k / 4);
    }

    // Brackets and the odd numbers beside the gaps.
    const char* ratio[] = {"1", "3", "5", "7"};
    const double bx = x + 19;
    cairo_set_line_width(cr, 1);
    for (int k = 0; k < 4; ++k) {
        // Pulling both ends in by 1.5 keeps neighbouring brackets apart. Rounding and adding a
        // half then centres the thin lines on pixel rows, so they stay sharp.
        const double y0 = ys[k] + 1.5, y1 = ys[k + 1] - 1.5;
        setColour(cr, 0xF2D48A, 0.8);
        cairo_move_to(cr, bx - 3, std::round(y0) + 0.5);
        cairo_line_to(cr, bx + 0.5, std::round(y0) + 0.5);
        cairo_line_to(cr, bx + 0.5, std::round(y1) + 0.5);
        cairo_line_to(cr, bx - 3, std::round(y1) + 0.5);
        cairo_stroke(cr);
        // The first bracket is only 10 pixels tall, so its number is set smaller than the others.
        TextLayout label(cr, ratio[k], Font{kSansFace, k == 0 ? 11.0 : 15.0, true});
        setColour(cr, 0xF2D48A);
        label.show(bx + 7, label.inkCentreTop((y0 + y1) / 2));
    }
}

void paintTitle(cairo_t* cr) {
    const double left = 80;
    TextLayout title(cr, "Velmora", Font{kSerifFace, 84, true, true});
    // Subtracting the offset of the ink puts the visible top of the letters at y = 34, whatever
    // blank space the font leaves above them.
    const double top = 34 - title.ink().y;
    // A glow, a shadow, then the letters in moonlit white.
    title.path(left + 3, top + 4);
    setColour(cr, 0x000000, 0.6);
    cairo_fill(cr);
    cairo_pattern_t* letters = cairo_pattern_create_linear(
        0, top + title.ink().y, 0, top + title.ink().y + title.ink().height);
    addStop(letters, 0, 0xFFFFFF);
    addStop(letters, 0.55, 0xDCE8FA);
    addStop(letters, 1, 0x8FB2E6);
    // The shadow's fill used up the path, so the letters are traced again, this time without the
    // offset. The fill that follows keeps the path for the outline.
    title.path(left, top);
    cairo_set_source(cr, letters);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(letters);
    setColour(cr, 0x0A1A36, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    TextLayout subtitle(cr, "探究物体下落的规律", Font{kKaiFace, 30, true});
    const double subTop = 146 - subtitle.ink().y;
    setColour(cr, 0x000000, 0.6);
    subtitle.show(left + 4 + 2, subTop + 2);
    setColour(cr, 0xF2D48A);
    subtitle.show(left + 4, subTop);

    cairo_rectangle(cr, left, 196, 380, 1);
    cairo_pattern_t* rule = cairo_pattern_create_linear(left, 0, left + 380, 0);
    addStop(rule, 0, 0xF2D48A, 0.9);
    addStop(rule, 1, 0xF2D48A, 0);
    cairo_set_source(cr, rule);
    cairo_fill(cr);
    cairo_pattern_destroy(rule);

    TextLayout formula(cr, "h = ½ g t²        v = g t", Font{kSerifFace, 22, false, true});
    setColour(cr, 0xBFD4F2);
    formula.show(left + 4, 212 - formula.ink().y);
}

}  // namespace

Raster introPicture() {
    Canvas canvas(kIntroWidth, kIntroHeight);
    cairo_t* cr = canvas.cr();
    paintSky(cr);
    paintTower(cr, 640);
    paintGround(cr);
    paintFall(cr);
    paintTitle(cr);
    // Fade the left and right edges into the black screen around the picture.
    for (int side = 0; side < 2; ++side) {
        // The left strip goes from solid black at x = 0 to clear at 24, the right one from clear
        // at 776 to solid at 800.
        const double x0 = side == 0 ? 0 : kIntroWidth - 24;
        cairo_rectangle(cr, x0, 0, 24, kIntroHeight);
        cairo_pattern_t* fade = cairo_pattern_create_linear(x0, 0, x0 + 24, 0);
        addStop(fade, 0, 0x000000, side == 0 ? 1 : 0);
        addStop(fade, 1, 0x000000, side == 0 ? 0 : 1);
        cairo_set_source(cr, fade);
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
    }
    return canvas.raster();
}

// Expects the finished picture at full size, since the crop uses the button's place in it. The
// results stand in the order of kFaceStates.
std::array<Raster, 3> goOnButtonFaces(const Raster& intro) {
    // Each face starts from the picture beneath the button, so its rounded corners blend in.
    const Raster under = intro.crop(kGoOnButton.x, kGoOnButton.y, kGoOnButton.w, kGoOnButton.h);
    std::array<Raster, 3> out;
    for (int i = 0; i < 3; ++i) {
        const FaceState state = kFaceStates[i];
        Canvas canvas(kGoOnButton.w, kGoOnButton.h);
        cairo_t* cr = canvas.cr();
        canvas.paint(under);
        drawGlass(cr, 0, 0, kGoOnButton.w, kGoOnButton.h, 8, kGoldGlass, state);

        const double d = pressOffset(state);
        TextLayout text(cr, "进入课堂", Font{kKaiFace, 18, true});
        const double textLeft = text.inkCentreLeft(52) + d, textTop = text.inkCentreTop(13.5) + d;
        // A pale copy one pixel lower goes down first; with the dark text over it, the caption
        // looks engraved.
        setColour(cr, 0xFFFFFF, 0.45);
        text.show(textLeft, textTop + 1);
        setColour(cr, 0x3A2200);
        text.show(textLeft, textTop);

        // An arrow pointing on.
        const double ax = 96 + d, ay = 13.5 + d;
        // The first pass lays the same pale edge one pixel below the arrow, the second the dark
        // arrow itself.
        for (int pass = 0; pass < 2; ++pass) {
            const double o = pass == 0 ? 1 : 0;
            cairo_move_to(cr, ax, ay - 5 + o);
            cairo_line_to(cr, ax + 8, ay + o);
            cairo_line_to(cr, ax, ay + 5 + o);
            cairo_close_path(cr);
            if (pass == 0)
                setColour(cr, 0xFFFFFF, 0.45);
            else
                setColour(cr, 0x3A2200);
            cairo_fill(cr);
        }
        out[static_cast<std::size_t>(i)] = canvas.raster();
    }
    return out;
}

}  // namespace velmora::media
