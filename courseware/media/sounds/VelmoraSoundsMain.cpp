// Writes the courseware's sounds into the folder named on the command line: 1.wav and drip.wav.
#include <exception>
#include <filesystem>
#include <iostream>

#include "control/art/ArtFile.h"
#include "control/art/WavWriter.h"
#include "courseware/media/sounds/VelmoraSounds.h"

using namespace mottlet::art;
using namespace velmora::media;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT-FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path out = argv[1];
        writeArtFile(out / "1.wav", encodeWav(introChime(), kSampleRate));
        writeArtFile(out / "drip.wav", encodeWav(drip(), kSampleRate));
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
