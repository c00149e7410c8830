/*
 * Checks that resources can be read straight from a library file, that damaged files are refused
 * in a controlled way, and that the packed table format survives a round trip. The first two tests
 * start from the prebuilt test module. One compares its contents with known values, and the other
 * writes altered copies of its bytes into a scratch folder and reads them back. The last test
 * works in memory on packResources and unpackResources alone. The damage test also goes through
 * LoadTypeLib, so both the exception and the result-code side are covered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/com/ByteCursor.h"
#include "platform/com/Resources.h"
#include "platform/com/StdOle.h"
#include "platform/com/TestLibrary.h"
#include "platform/com/TestRegistry.h"
#include "platform/com/TypeLibBinary.h"
#include "platform/com/TypeLibRegistration.h"
#include "platform/com/VersionInfo.h"

using namespace platform::com;
using namespace platform::com::testing;
namespace fs = std::filesystem;

namespace {

const std::string kModule = PLATFORM_COM_TEST_MODULE;
const std::string kBitmap = PLATFORM_COM_TEST_BITMAP;

std::vector<std::uint8_t> readFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& p, const std::vector<std::uint8_t>& b) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Gives the offset of the first match, or npos when there is none, which callers must check before
// using it as an index. Bytes are compared with plain chars, so the text searched for should be
// ASCII.
std::size_t find(const std::vector<std::uint8_t>& b, std::string_view what) {
    auto it = std::search(b.begin(), b.end(), what.begin(), what.end());
    return it == b.end() ? std::string::npos : static_cast<std::size_t>(it - b.begin());
}

// Overwrites eight bytes in place, lowest byte first, as a little-endian ELF file stores them:
// 0x7FFFFFFFFFFF0000 becomes 00 00 FF FF FF FF FF 7F. Nothing is range-checked, so at + 8 must not
// pass the end of the buffer.
void put64(std::vector<std::uint8_t>& b, std::size_t at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// The same for two bytes: 0xFFFE at 0x3C puts FE at 0x3C and FF at 0x3D.
void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

TEST(Resources, ReadFromTheLibraryFileWithoutLoadingIt) {
    auto all = readResources(kModule);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].type, ResourceType::TypeLib);
    EXPECT_EQ(all[0].id, 1u);

    // The bitmap must come back byte for byte as the source file. The two lookups after it change
    // only the id or only the type, so both have to match.
    auto bmp = findResource(kModule, ResourceType::Bitmap, 30000);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(*bmp, readFile(kBitmap));
    EXPECT_FALSE(findResource(kModule, ResourceType::Bitmap, 30001));
    EXPECT_FALSE(findResource(kModule, ResourceType::Icon, 30000));

    auto version = readVersionInfo(kModule);
    ASSERT_TRUE(version);
    // The numeric version and the version text are checked separately: the four numbers are 1, 0,
    // 0, 503 while the text reads 1.00.0503.
    EXPECT_EQ(version->fileVersion, (std::array<std::uint16_t, 4>{1, 0, 0, 503}));
    EXPECT_EQ(version->find(u"fileversion"), u"1.00.0503");
    EXPECT_EQ(version->find(u"OLESelfRegister"), u"") << "present, with an empty value";
    EXPECT_EQ(version->find(u"Comments"), std::nullopt);

    std::shared_ptr<const TypeLib> lib;
    ASSERT_EQ(LoadTypeLib(kModule, &lib), S_OK);
    EXPECT_EQ(lib->types, gadgetTypeLib()->types);
    std::shared_ptr<const TypeLib> again;
    LoadTypeLib(kModule, &again);
    // Compares pointers, not contents: a second load of the same path has to hand out the same
    // object.
    EXPECT_EQ(lib, again) << "one library per file";
    EXPECT_EQ(LoadTypeLib(kModule, &again, 2), TYPE_E_CANTLOADLIBRARY);

    // A program without resources has none; a file that is no library is told apart.
    EXPECT_TRUE(readResources("/proc/self/exe").empty());
    TestRegistry scratch;
    fs::path text = scratch.dir() / "notes.ocx";
    // 200 bytes are more than a 64-byte ELF header, so the file is not merely too short to be
    // looked at.
    writeFile(text, std::vector<std::uint8_t>(200, 'x'));
    struct Case {
        const char* what;
        std::string path;
        ModuleFileError::Reason reason;
    } cases[] = {
        {"no such file", (scratch.dir() / "missing.ocx").string(), ModuleFileError::Reason::NoSuchFile},
        {"text file", text.string(), ModuleFileError::Reason::NotAModule},
        {"a folder", scratch.dir().string(), ModuleFileError::Reason::NotAModule},
    };
    for (const auto& c : cases) {
        try {
            readResources(c.path);
            // Reached only when readResources returns normally. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << c.what;
        } catch (const ModuleFileError& e) {
            EXPECT_EQ(e.reason(), c.reason) << c.what;
        }
        // LoadTypeLib folds all three reasons into one result code; only the exception tells them
        // apart.
        EXPECT_EQ(LoadTypeLib(c.path, &lib), TYPE_E_CANTLOADLIBRARY) << c.what;
    }
}

TEST(Resources, ADamagedFileGivesAnErrorNeverACrash) {
    const auto good = readFile(kModule);
    // The cases below write at fixed offsets within the first 0x40 bytes, the size of a 64-bit ELF
    // header, so the file must be longer than that.
    ASSERT_GT(good.size(), 0x40u);
    const std::size_t table = find(good, "PRSC");
    ASSERT_NE(table, std::string::npos);
    TestRegistry scratch;
    const fs::path file = scratch.dir() / "damaged.ocx";

    // Each case edits its own copy, so damage never adds up from one case to the next.
    auto damaged = [&](std::function<void(std::vector<std::uint8_t>&)> f) {
        auto b = good;
        f(b);
        return b;
    };
    // In the 64-bit ELF header, 0x28 holds the offset of the section table, 0x3A the size of one
    // entry (normally 64, here 8), 0x3C the number of entries and 0x3E the index of the section
    // holding the names. The last two cases flip bits inside the resource table; XOR with a
    // nonzero mask is certain to change the byte.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"cut in the middle", damaged([](auto& b) { b.resize(b.size() / 2); })},
        {"cut before the section table", damaged([](auto& b) { b.erase(b.end() - 100, b.end()); })},
        {"section table beyond the end", damaged([](auto& b) { put64(b, 0x28, 0x7FFFFFFFFFFF0000ull); })},
        {"section count beyond the file", damaged([](auto& b) { put16(b, 0x3C, 0xFFFE); })},
        {"names index out of range", damaged([](auto& b) { put16(b, 0x3E, 0xFFF0); })},
        {"short section headers", damaged([](auto& b) { put16(b, 0x3A, 8); })},
        {"resource table damaged", damaged([&](auto& b) { b[table + 20] ^= 0x55; })},
        {"resource table's size wrong", damaged([&](auto& b) { b[table + 9] ^= 0x7F; })},
    };
    for (const auto& c : cases) {
        // The same path is reused. Opening the stream truncates the file, so a short case keeps no
        // tail from a longer one.
        writeFile(file, c.bytes);
        try {
            readResources(file.string());
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ModuleFileError& e) {
            EXPECT_EQ(e.reason(), ModuleFileError::Reason::Damaged) << c.what << ": " << e.what();
        }
        std::shared_ptr<const TypeLib> lib;
        EXPECT_TRUE(FAILED(LoadTypeLib(file.string(), &lib))) << c.what;
    }

    // Random damage to the headers and the resources: an error or a whole result, nothing else.
    std::mt19937 rng(99);
    // The fixed seed repeats the same 400 files on each run, so a failure can be reproduced.
    for (int i = 0; i < 400; ++i) {
        auto b = good;
        for (int k = 0; k < 3; ++k) {
            // About half of the writes land in the ELF header, the others in the first 64 bytes of
            // the resource table.
            std::size_t at = (rng() % 2) ? rng() % 0x40 : table + rng() % 64;
            // The random byte may equal the old one, so a file can stay intact; that is why a
            // successful read is accepted here.
            b[at] = static_cast<std::uint8_t>(rng());
        }
        // One file in four is also cut at a random length, possibly down to nothing.
        if (i % 4 == 0) b.erase(b.begin() + static_cast<std::ptrdiff_t>(rng() % b.size()), b.end());
        writeFile(file, b);
        try {
            // A type library that gets through is parsed as well. An exception of any type other
            // than the two caught leaves the test body and fails it.
            for (const auto& r : readResources(file.string()))
                if (r.type == ResourceType::TypeLib) (void)loadTypeLibBytes(r.data);
        } catch (const ModuleFileError&) {
        } catch (const TypeLibError&) {
        }
    }
}

TEST(Resources, TablesPackAndUnpack) {
    // The second resource has no data, so a zero-length entry must not upset the reading of the
    // table.
    std::vector<Resource> rs = {{ResourceType::Icon, 1, {0, 0, 1, 0, 9}}, {ResourceType::Bitmap, 7, {}}};
    auto packed = packResources(rs);
    // Linker padding between the tables of two objects is skipped.
    std::vector<std::uint8_t> section(5, 0);
    section.insert(section.end(), packed.begin(), packed.end());
    section.insert(section.end(), 3, 0);
    auto back = unpackResources(section);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].data, rs[0].data);
    EXPECT_EQ(back[1].id, 7u);
    // Both tables are whole on their own; it is the repeated type and id that must be refused.
    auto twice = packed;
    twice.insert(twice.end(), packed.begin(), packed.end());
    EXPECT_THROW(unpackResources(twice), FormatError) << "the same resource twice";
}
