// Writes the control library's pictures into the folder named on the command line:
// toolbox.bmp, about.ico and hand.cur.
#include <exception>
#include <filesystem>
#include <iostream>

#include "control/art/ArtFile.h"
#include "control/art/BmpWriter.h"
#include "control/art/IconWriter.h"
#include "control/art/MottletArt.h"

using namespace mottlet::art;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT-FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path out = argv[1];
        writeArtFile(out / "toolbox.bmp", encodeBmp24(toolboxBitmap()));
        writeArtFile(out / "about.ico", encodeIcon(aboutIcon()));
        writeArtFile(out / "hand.cur", encodeCursor(handCursor(), kHandHotX, kHandHotY));
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
