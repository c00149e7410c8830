// Writes the seed inputs of the GIF fuzz targets, made with the test GIF builder:
//   gif_fuzz_seeds fuzz/gif/corpus
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/GifBenchFrames.h"
#include "tests/support/GifBuilder.h"

using namespace testsupport;

namespace {

void write(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Inverts the size choice of decodeAgainstReference for m from 2 to 8: size 8 is stored as 6, and
// 2 + 6 % 7 gives 8 again. A larger m would wrap, 9 coming back as 2.
Bytes withCodeSize(int m, const Bytes& data) {
    Bytes out(data.size() + 1);
    out[0] = static_cast<std::uint8_t>(m - 2);  // the fuzz body's code for size m
    std::copy(data.begin(), data.end(), out.begin() + 1);
    return out;
}

// Pixels run in threes and each row shifts by one: with 4 colours, x = 4, y = 1 gives 1 + 1 = 2.
// Values stay below colours, which may be 256 at most to fit a byte.
std::vector<std::uint8_t> gradient(int w, int h, int colours) {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px.push_back(static_cast<std::uint8_t>((x / 3 + y) % colours));
    return px;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path root = argv[1];
    std::filesystem::create_directories(root / "gif");
    std::filesystem::create_directories(root / "gif_lzw");

    ImageBlock small = ImageBlock::filled(8, 4, 1, 2);
    small.pixels = gradient(8, 4, 4);
    write(root / "gif" / "one-image", GifBuilder().screen(8, 4).globalTable(grey(4)).image(small).trailer().bytes());
    ImageBlock local = small;
    local.at(2, 1).local({{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}});
    // The 0x42 extension holds 0x2C and 0x3B, the bytes that start an image and end a GIF, so a
    // walk that does not skip its data by length goes astray. Two graphic controls in a row
    // precede the second image.
    write(root / "gif" / "blocks",
          GifBuilder("GIF87a").screen(12, 8, 3).globalTable(grey(16)).loop(0).comment("seed", {2, 2})
              .plainText("text").extension(0x42, {{0x2C, 1}, {0x3B}}).graphicControl(10).image(small)
              .raw({0, 0}).graphicControl(5).graphicControl(7).image(local).trailer().bytes());
    ImageBlock noGlobal = small;
    write(root / "gif" / "no-table", GifBuilder().screen(8, 4).image(noGlobal).trailer().bytes());
    ImageBlock clears = ImageBlock::filled(40, 20, 0, 5);
    clears.pixels = gradient(40, 20, 32);
    clears.lzw = {.clearEvery = 9, .trailingClears = 2};
    clears.extraFlags = 0x40;
    write(root / "gif" / "clears-split",
          GifBuilder().screen(40, 20).globalTable(grey(32)).image(clears.split({1, 7, 30})).trailer().bytes());
    for (int m : {2, 8}) {
        ImageBlock im = ImageBlock::filled(16, 16, 1, m);
        im.pixels = gradient(16, 16, 1 << m);
        write(root / "gif" / ("code-size-" + std::to_string(m)),
              GifBuilder().screen(16, 16).globalTable(grey(1 << m)).image(im).image(im.at(3, 3)).trailer().bytes());
    }
    write(root / "gif" / "cut", GifBuilder().screen(8, 4).globalTable(grey(4)).image(small).truncated(40));

    // Keeps the seeds small, and cuts the name at its slash so that it stays one file name.
    for (const BenchFrame& f : benchFrames())
        if (f.width * f.height <= 1024) write(root / "gif_lzw" / f.name.substr(0, f.name.find('/')) .append("-m" + std::to_string(f.minCodeSize)),
                                                withCodeSize(f.minCodeSize, lzwEncode(f.pixels, f.minCodeSize)));
    write(root / "gif_lzw" / "example", withCodeSize(2, {0x8C, 0x8F, 0x05}));
    // No clear code is sent even if the 12,000 pixels fill the code table.
    write(root / "gif_lzw" / "full-table",
          withCodeSize(3, lzwEncode(gradient(120, 100, 8), 3, {.clearWhenFull = false})));
    // With code size 2, 4 clears, 5 ends and 6 is the first free code, so the 7 after the first 1
    // names an entry not made yet.
    write(root / "gif_lzw" / "self-loop", withCodeSize(2, packCodes({{4, 3}, {1, 3}, {7, 3}, {1, 3}, {7, 4}, {5, 4}})));
    return 0;
}
