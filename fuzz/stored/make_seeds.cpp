// Writes the seed inputs of the stored set fuzz target with the platform's bag writer: stored
// sets of the control as a host keeps them (checksum left off, see StoredFuzz.h).
//   stored_fuzz_seeds fuzz/stored/corpus
#include <filesystem>
#include <fstream>
#include <string>

#include "courseware/media/emblem/EmblemArt.h"
#include "fuzz/stored/StoredFuzz.h"
#include "platform/com/PropertyBag.h"
#include "tests/support/GifBuilder.h"

using namespace platform::com;

namespace {

// One key and value of a set, written to the bag in list order.
struct Entry {
    std::u16string key;
    Variant value;
};

// The bag writer makes the bytes and withoutChecksum drops the last four, because readStoredSet
// appends a CRC-32 to every input. A seed that kept its own would end in two.
void write(const std::filesystem::path& file, const std::vector<Entry>& entries) {
    auto bag = makeCom<PropertyBag>();
    for (const auto& e : entries) writeProperty(bag.get(), e.key, e.value, Variant());
    const auto bytes = mottlet::fuzz::withoutChecksum(bag->toBytes());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Variant bytesOf(std::vector<std::uint8_t> b, std::int32_t lowerBound = 0) { return Variant(ByteArray(std::move(b), lowerBound)); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    // replayKept looks for this target's seeds in corpus/stored, so the subdirectory has to carry
    // that name.
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "stored";
    std::filesystem::create_directories(dir);
    using namespace testsupport;
    const auto emblem = velmora::makeEmblemGif();
    // The second image is 3 by 2 on a 6 by 4 screen, so it covers only part of the first. 0 and
    // 65535 are the two ends of a 16-bit field.
    const auto twoFrames = GifBuilder().screen(6, 4).globalTable(grey(4)).loop(0).graphicControl(0)
                               .image(ImageBlock::filled(6, 4, 1, 2)).graphicControl(65535)
                               .image(ImageBlock::filled(3, 2, 2, 2).at(2, 1)).comment("two").trailer().bytes();

    // The courseware's instance: every key in lower case.
    write(dir / "emblem", {{u"filedata", bytesOf(emblem)}, {u"giffile", Variant(u"(GIF File)")},
                           {u"enabled", Variant(true)}, {u"autosize", Variant(true)},
                           {u"borderstyle", Variant(std::int16_t{0})}});
    // The same keys in mixed case, with Stretch added.
    write(dir / "every-key", {{u"FileData", bytesOf(twoFrames)}, {u"GifFile", Variant(u"(GIF File)")},
                              {u"Enabled", Variant(true)}, {u"Stretch", Variant(true)}, {u"Autosize", Variant(false)},
                              {u"BorderStyle", Variant(std::int16_t{1})}});
    // An array of no bytes: hugeScreen needs ten to judge a size, so this set still reaches the
    // control.
    write(dir / "no-gif", {{u"FileData", bytesOf({})}, {u"GifFile", Variant(u"(No GIF)")}});
    write(dir / "border-5", {{u"FileData", bytesOf(twoFrames)}, {u"BorderStyle", Variant(std::int16_t{5})}});
    // With lower bound 1 the first byte has index 1, and index 0 is outside the array.
    write(dir / "lower-bound", {{u"FileData", bytesOf(twoFrames, 1)}, {u"Enabled", Variant(true)}});
    // A negative lower bound, and values whose types differ from those in the sets above, such as
    // text for Autosize.
    write(dir / "other-types", {{u"FileData", bytesOf(twoFrames, -2)}, {u"GifFile", Variant(std::int32_t{7})},
                                {u"Autosize", Variant(u"True")}, {u"Stretch", Variant(2.5)},
                                {u"Enabled", Variant(std::uint8_t{1})}, {u"BorderStyle", Variant(0.0f)}});
    // Keeps the first 900 bytes, so the emblem must be at least that long for the range to be
    // valid.
    write(dir / "cut-gif", {{u"FileData", bytesOf(std::vector<std::uint8_t>(emblem.begin(), emblem.begin() + 900))},
                            {u"Enabled", Variant(true)}, {u"Autosize", Variant(true)}});
    // Text where bytes belong: hugeScreen lets it through, and the control has to load it without
    // failing.
    write(dir / "not-bytes", {{u"FileData", Variant(u"GIF89a")}, {u"Enabled", Variant::null()}});
    return 0;
}
