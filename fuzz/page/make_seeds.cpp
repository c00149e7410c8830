// Writes the seed inputs of the page fuzz target, made with the test GIF builder:
//   page_fuzz_seeds fuzz/page/corpus
#include <filesystem>
#include <fstream>

#include "tests/support/GifBuilder.h"

using namespace testsupport;

namespace {

void write(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// Takes the corpus directory, to which it adds page, the name the replay test passes to
// replayKept.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "page";
    std::filesystem::create_directories(dir);

    const ImageBlock small = ImageBlock::filled(8, 4, 1, 2);
    ImageBlock local = small;
    // Four entries, enough for the four colours of code size 2.
    local.local({{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}});
    write(dir / "one-image",
          GifBuilder().screen(8, 4).globalTable(grey(4)).image(small).trailer().bytes());
    // Comments on both sides of the first image put text in more than one place. The 0x42
    // extension holds 0x2C and 0x3B, GIF's image and trailer bytes, so its data must be skipped by
    // length, not searched.
    write(dir / "blocks", GifBuilder("GIF87a")
                              .screen(12, 8)
                              .globalTable(grey(16))
                              .loop(0)
                              .comment("first", {2, 3})
                              .plainText("text")
                              .extension(0x42, {{0x2C, 1}, {0x3B}})
                              .graphicControl(10)
                              .image(small)
                              .raw({0x00, 0x07})
                              .comment("second")
                              .graphicControl(5)
                              .image(local)
                              .trailer()
                              .bytes());
    // Complete up to its trailer, but with no image to count.
    write(dir / "no-images", GifBuilder().screen(4, 4).comment("only a comment").trailer().bytes());
    // No trailer is added, so the stream breaks off.
    write(
        dir / "cut",
        GifBuilder().screen(8, 4).globalTable(grey(4)).image(small).comment("gone").truncated(30));
    return 0;
}
