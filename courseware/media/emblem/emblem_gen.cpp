// Writes the courseware's emblem GIF to the path given, for the form data to embed.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "courseware/media/emblem/EmblemArt.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: velmora_emblem_gen OUTPUT.gif\n";
        return 2;
    }
    const std::vector<std::uint8_t> gif = velmora::makeEmblemGif();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(gif.data()), static_cast<std::streamsize>(gif.size()));
    out.close();
    if (!out) {
        std::cerr << "velmora_emblem_gen: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
