// Shows the generated pictures in place, as a class will see them: the intro screen and the
// demonstration screen in three moments of the lesson, with captions, marks, chart and texts
// drawn the way the forms lay them out. For judging the pictures, not shipped.
//   velmora_art_preview ART-FOLDER OUTPUT-FOLDER
#include <cmath>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "control/art/ArtFile.h"
#include "control/art/Canvas.h"
#include "control/art/FileProbe.h"
#include "control/art/TextLayout.h"
#include "courseware/media/pictures/PanelLayout.h"

using namespace mottlet::art;
using namespace velmora::media;
namespace fs = std::filesystem;

namespace {

// Set by main before the first picture is loaded; every load depends on it.
fs::path gArt;

// Takes a name relative to the art folder, with its subfolder, such as demo/ball.jpg.
Raster load(const std::string& name) {
    return decodePicture(readArtFile(gArt / name));
}

// Form colours are 0x00BBGGRR.
std::uint32_t bgr(std::uint32_t c) {
    // Swaps the outer two bytes and keeps the middle one: 0xFF8080 becomes 0x8080FF. Greys come
    // out unchanged.
    return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

// Twips to panel pixels.
double tp(double twips) {
    // Keeps the fraction, unlike px, so chart positions are not cut to whole pixels before they
    // are computed with.
    return twips / 15.0;
}

// x and y place the layout itself, not its ink. A wrap of 0 leaves the text on one line; other
// widths are in pixels.
void label(cairo_t* cr, const std::string& text, const Font& font, std::uint32_t colour, double x,
           double y, double wrap = 0) {
    TextLayout t(cr, text, font);
    if (wrap > 0) t.wrapAt(wrap);
    setColour(cr, colour);
    t.show(x, y);
}

void line(cairo_t* cr, double x1, double y1, double x2, double y2, std::uint32_t colour,
          double width, bool dotted = false) {
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    if (dotted) {
        const double dash[] = {1, 2};
        cairo_set_dash(cr, dash, 2, 0);
    }
    // A line of odd width is moved half a pixel across its direction so that it fills whole
    // pixels: a vertical one at x = 100 and width 1 covers 100 to 101 instead of straddling two
    // columns. Even widths and slanted lines stay where they are.
    const double o = std::fmod(width, 2) == 1 ? 0.5 : 0;
    cairo_move_to(cr, x1 + (x1 == x2 ? o : 0), y1 + (y1 == y2 ? o : 0));
    cairo_line_to(cr, x2 + (x1 == x2 ? o : 0), y2 + (y1 == y2 ? o : 0));
    cairo_stroke(cr);
    // The dash pattern would otherwise stay in the context and break up later solid lines.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Selects the stage of the lesson to draw, and with it which button looks hovered or pressed.
enum class Moment { Fall, Analysis, Texts };

// Takes the number of ticks fallen, ten to the second, and gives the top of the ball in pixels.
// Tick 0 gives 50, and tick 40 gives (750 + 3.36 * 1600) / 15 = 408.4.
double ballTop(int n) {
    return tp(750 + 3.36 * n * n);
}

// Draws on a canvas of the panel's own size, so all positions are relative to the panel, and
// copies the result to cr at the end. What is drawn later lies on top.
void drawPanel(cairo_t* cr, Moment moment) {
    Canvas panel(kPanelWidth, kPanelHeight);
    cairo_t* p = panel.cr();
    panel.paint(load("demo/panel.jpg"));

    // Separator lines of the form.
    line(p, tp(7920), tp(2205), tp(9450), tp(2205), bgr(0x808080), 1);
    // White one pixel below the grey makes the pair look like a groove; 2205 and 2220 twips are
    // rows 147 and 148.
    line(p, tp(7950), tp(2220), tp(9435), tp(2220), bgr(0xFFFFFF), 1);
    line(p, tp(7935), tp(3570), tp(9465), tp(3570), bgr(0x808080), 1);
    line(p, tp(7935), tp(3585), tp(9420), tp(3585), bgr(0xFFFFFF), 1);

    // Buttons with their captions over the faces.
    const char* captions[] = {"落叶知秋", "跳水运动", "轻重物下落", "实验探究", "定  义",
                              "条  件",   "问  题",   "开  始",     "分  析",   "复  位"};
    const Raster normal = load("demo/button_normal.bmp"), hover = load("demo/button_hover.bmp"),
                 pressed = load("demo/button_pressed.bmp");
    // These are indexes into captions, and -1 matches no button.
    const int hovered = moment == Moment::Texts ? 6 : -1,
              down = moment == Moment::Analysis ? 8 : -1;
    for (int i = 0; i < 10; ++i) {
        std::string caption = captions[i];
        // While the ball falls, the start button offers a pause instead.
        if (i == 7 && moment == Moment::Fall) caption = "暂  停";
        const Raster& face = i == hovered ? hover : i == down ? pressed : normal;
        panel.paint(face, kButtonLeft, kButtonTops[i]);
        TextLayout t(p, caption, Font{kSongFace, 14, true});
        const double d = i == down ? 1 : 0;
        setColour(p, 0xFFFFFF);
        // The pressed button's caption moves by one pixel along with its sunken face.
        t.show(kButtonLeft + (kButtonWidth - t.logical().width) / 2 + d,
               kButtonTops[i] + (kButtonHeight - t.logical().height) / 2 + d);
    }
    panel.paint(load("demo/sound_normal.bmp"), kSoundButton.x, kSoundButton.y);
    panel.paint(load(moment == Moment::Fall ? "demo/exit_hover.bmp" : "demo/exit_normal.bmp"),
                kExitButton.x, kExitButton.y);

    // The bottom strip: the emblem's first frame when it has been built, else a stand-in.
    const fs::path emblem = gArt.parent_path() / "emblem.gif";
    // The emblem is looked for beside the art folder, not in it: out/art leads to out/emblem.gif.
    if (fs::exists(emblem)) {
        panel.paint(decodePicture(readArtFile(emblem)), kEmblem.x, kEmblem.y);
    } else {
        setColour(p, 0x808890);
        cairo_rectangle(p, kEmblem.x, kEmblem.y, kEmblem.w, kEmblem.h);
        cairo_fill(p);
        label(p, "GIF", Font{kSansFace, 9, true}, 0x202020, kEmblem.x + 6, kEmblem.y + 3);
    }
    panel.paint(load("demo/title.jpg"), kTitleStrip.x, kTitleStrip.y);
    label(p, "10:24:36", Font{kSansFace, 12}, 0x000000, kClock.x, kClock.y);

    // Start line and stopwatch.
    line(p, tp(840), tp(930), tp(5100), tp(930), bgr(0xC0C0C0), 1);
    const Raster ball = load("demo/ball.jpg");
    // Tick 43 is just past the last mark at tick 40: the ball's top is then at 464.2, so its lower
    // part runs off the panel, which ends at 480.
    const int lastTick = moment == Moment::Texts ? 0 : moment == Moment::Fall ? 40 : 43;
    const std::string watch = moment == Moment::Texts ? "0s" : "4.0s";
    label(p, watch, Font{kSongFace, 14, true}, 0xFFFFFF, kStopwatch.x + 2, kStopwatch.y + 2);
    cairo_rectangle(p, kStopwatch.x + 0.5, kStopwatch.y + 0.5, kStopwatch.w - 1, kStopwatch.h - 1);
    setColour(p, 0x000000);
    cairo_set_line_width(p, 1);
    cairo_stroke(p);

    // Entry k - 1 belongs to segment Sk, in the fall and in the chart alike, so the two can be
    // matched by colour.
    const std::uint32_t segmentColours[] = {bgr(0x7E98FC), bgr(0xA7EAEF), bgr(0xE6B1E7),
                                            bgr(0xEFD994)};
    if (moment != Moment::Texts) {
        // The first mark is taken at tick 1, only 0.2 pixels below rest, so after rounding it
        // shares the rest position. The tops are about 50.2, 72.4, 139.6, 251.6 and 408.4.
        const int ticks[] = {1, 10, 20, 30, 40};
        double tickY[5];
        for (int k = 0; k < 5; ++k) {
            const double top = ballTop(ticks[k]);
            panel.paint(ball, kBallAtRest.x, std::round(top));
            label(p, std::to_string(k) + "s", Font{kSongFace, 16, true}, 0xC0C0C0, kTimeLabelLeft,
                  top);
            // Half the ball's 24 pixels, so the ticks and segments run from centre to centre.
            tickY[k] = top + 12;
            line(p, kTickLeft, std::round(tickY[k]), kTickRight, std::round(tickY[k]),
                 bgr(0xFF8080), 1);
        }
        if (moment == Moment::Fall) {
            for (int k = 1; k <= 4; ++k) {
                // Shortening both ends keeps the segment off the tick lines.
                const double y1 = tickY[k - 1] + 2, y2 = tickY[k] - 1;
                line(p, kSegmentX, y1, kSegmentX, y2, segmentColours[k - 1], 5);
                TextLayout s(p, "S" + std::to_string(k), Font{kSansFace, 14, true});
                setColour(p, segmentColours[k - 1]);
                s.show(kSegmentLabelLeft, (y1 + y2) / 2 - s.logical().height / 2);
            }
        } else {
            // The chart as the analysis leaves it: segments hung from one top in 1 : 3 : 5 : 7.
            line(p, tp(2715), tp(945), tp(2715), tp(3990), 0xFFFFFF, 4);
            line(p, tp(5085), tp(930), tp(3045), tp(945), 0xFFFFFF, 2);
            // l is the length of the longest segment, about 155.2 pixels; the others are 1/7, 3/7
            // and 5/7 of it, or about 22.2, 66.5 and 110.8.
            const double top = tp(963.36), l = tp(2327.64);
            double bottoms[4];
            for (int k = 1; k <= 4; ++k) {
                const double x = tp(3045 + k / 5.0 * 2040);
                bottoms[k - 1] = top + l * (2 * k - 1) / 7;
                line(p, x, top, x, bottoms[k - 1], segmentColours[k - 1], 5);
                TextLayout s(p, "S" + std::to_string(k), Font{kSansFace, 14, true});
                setColour(p, segmentColours[k - 1]);
                s.show(x + tp(100), (top + bottoms[k - 1]) / 2 - s.logical().height / 2);
                line(p, tp(3000), bottoms[k - 1], tp(k == 1 ? 4845 : 4900), bottoms[k - 1],
                     bgr(0xFFFF80), 1, true);
            }
            const double mx = tp(3045 + 3 / 5.0 * 2040);
            // The red bar hangs below S3 and reaches down to the level of S4, so it shows their
            // difference, 2/7 of l or about 44 pixels before the ends are trimmed.
            line(p, mx, bottoms[2] + 2, mx, bottoms[3] - 1, bgr(0x0000FF), 5);
            TextLayout ds(p, "ΔS=常数", Font{kKaiFace, 19, true});
            setColour(p, bgr(0x2B35FD));
            ds.show(mx - tp(100) - ds.logical().width - 40, bottoms[3] - 1 + tp(1040) - 60);
            label(p, "    Velmora是", Font{kKaiFace, 21, true}, bgr(0xE0E0E0), tp(2400), tp(5280));
            label(p, "匀加速运动。", Font{kKaiFace, 21, true}, bgr(0x80FFFF), tp(5550), tp(5280));
        }
    }
    // The moving ball comes after the marks so that it covers them; with the texts it is the only
    // ball, at rest.
    panel.paint(ball, kBallAtRest.x, std::round(ballTop(lastTick)));

    if (moment == Moment::Texts) {
        const Font text{kKaiFace, 24, true};
        label(p, "定义：物体只在重力作用下从静止开始下落的运动叫做Velmora。", text, bgr(0xC0E0FF),
              tp(825), tp(1710), tp(6465));
        label(p, "条件：没有空气阻力或空气阻力可以忽略不计。", text, bgr(0xC0E0FF), tp(825),
              tp(2580), tp(6510));
        label(p, "    Velmo是匀变速直线运动吗？", text, bgr(0xC0C0FF), tp(30), tp(3615), tp(7275));
    }
    // Centres the panel of 640 x 480 on the screen of 800 x 600, leaving 80 pixels at each side
    // and 60 above and below.
    cairo_set_source_surface(cr, cairo_get_target(p), 80, 60);
    cairo_paint(cr);
}

void writeScreen(const fs::path& path, Moment moment) {
    Canvas screen(800, 600);
    setColour(screen.cr(), 0x000000);
    cairo_paint(screen.cr());
    drawPanel(screen.cr(), moment);
    cairo_surface_write_to_png(cairo_get_target(screen.cr()), path.c_str());
}

// face is the middle of a file name: hover loads intro/go_on_hover.bmp.
void writeIntro(const fs::path& path, const char* face) {
    Canvas screen(800, 600);
    setColour(screen.cr(), 0x000000);
    cairo_paint(screen.cr());
    screen.paint(load("intro/intro.bmp"), -1, 152);
    // The button uses the same origin as the picture, plus its own place in it, which comes to
    // (79, 416). Its corners contain a piece of the picture, so moving one without the other would
    // make them show.
    screen.paint(load(std::string("intro/go_on_") + face + ".bmp"), -1 + kGoOnButton.x,
                 152 + kGoOnButton.y);
    cairo_surface_write_to_png(cairo_get_target(screen.cr()), path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // Wrong usage returns 2, and a failure while drawing returns 1.
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " ART-FOLDER OUTPUT-FOLDER\n";
        return 2;
    }
    try {
        gArt = argv[1];
        const fs::path out = argv[2];
        // An existing folder is accepted. This has to come before the first picture, since writing
        // a PNG does not create folders.
        fs::create_directories(out);
        writeIntro(out / "intro.png", "normal");
        writeIntro(out / "intro_hover.png", "hover");
        writeScreen(out / "demo_fall.png", Moment::Fall);
        writeScreen(out / "demo_analysis.png", Moment::Analysis);
        writeScreen(out / "demo_texts.png", Moment::Texts);
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
