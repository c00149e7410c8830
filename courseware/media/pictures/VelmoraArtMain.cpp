// Writes the courseware's pictures into the folder named on the command line:
//   intro/intro.bmp, intro/go_on_{normal,hover,pressed}.bmp,
//   demo/panel.jpg, demo/ball.jpg, demo/title.jpg, demo/form2.ico,
//   demo/{button,sound,exit}_{normal,hover,pressed}.bmp
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "control/art/ArtFile.h"
#include "control/art/BmpWriter.h"
#include "control/art/IconWriter.h"
#include "control/art/JpegWriter.h"
#include "courseware/media/pictures/VelmoraArt.h"

using namespace mottlet::art;
using namespace velmora::media;

namespace {

// Used for the panel and the title strip, which the tests allow to differ by a few levels per
// channel where they meet.
constexpr int kJpegQuality = 95;
// The ball's corners must come back as the lane's colour: it gets the finest quantisation.
constexpr int kBallQuality = 100;

// Pairs faces with kFaceNames by index, so an array must hold normal, hover and pressed in that
// order. The stem "sound" gives sound_normal.bmp, sound_hover.bmp and sound_pressed.bmp.
void writeFaces(const std::filesystem::path& folder, const std::string& stem,
                const std::array<Raster, 3>& faces) {
    for (std::size_t i = 0; i < faces.size(); ++i)
        writeArtFile(folder / (stem + "_" + kFaceNames[i] + ".bmp"), encodeBmp24(faces[i]));
}

}  // namespace

int main(int argc, char** argv) {
    // A wrong argument count exits with 2 and a failure while drawing or writing with 1, so a
    // caller can tell them apart.
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT-FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path out = argv[1];
        // Drawn once and used twice: the go-on faces must be cut from the same pixels that are
        // written as intro.bmp, or their corners would no longer match it.
        const Raster intro = introPicture();
        writeArtFile(out / "intro" / "intro.bmp", encodeBmp24(intro));
        writeFaces(out / "intro", "go_on", goOnButtonFaces(intro));

        const std::filesystem::path demo = out / "demo";
        writeArtFile(demo / "panel.jpg", encodeJpeg(panelBackground(), kJpegQuality));
        writeArtFile(demo / "ball.jpg", encodeJpeg(ballPicture(), kBallQuality));
        writeArtFile(demo / "title.jpg", encodeJpeg(titleStrip(), kJpegQuality));
        writeFaces(demo, "button", panelButtonFaces());
        writeFaces(demo, "sound", soundButtonFaces());
        writeFaces(demo, "exit", exitButtonFaces());
        const IndexedImage icon = formIcon();
        // The encoder takes a span of images; this one covers the single icon, so the file gets
        // one entry.
        writeArtFile(demo / "form2.ico", encodeIcon(std::span(&icon, 1)));
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
