// A registry file, a form's data and a stored property set cut at every byte boundary give
// their documented error, never a crash and never a half-read result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/forms/FormsFuzz.h"
#include "fuzz/support/FuzzReplay.h"
#include "platform/com/PropertyBag.h"
#include "platform/com/Registry.h"
#include "platform/com/RuntimeError.h"
#include "platform/forms/FormData.h"
#include "tests/hardening/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace platform::com;

// A file that cannot be opened reads as an empty string, so at a cut of 0 bytes the comparison of
// contents alone would not tell a kept file from an absent one; the count of files taken before it
// does.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The loop stops one byte short of the whole text, so each round holds a real cut. The uncut text
// is read once after it, which shows that the errors come from the cutting and not from the seed.
TEST(CutInputs, ARegistryFileCutAnywhereIsDamagedKeptAsideAndStartsAgainEmpty) {
    const auto whole = fuzzsupport::readBytes(fs::path(HARDENING_FUZZ_DIR) / "registry/corpus/registry/control-library");
    const std::string text(whole.begin(), whole.end());
    // A seed that is missing or nearly empty would let the loop run few rounds or none and still
    // pass.
    ASSERT_GT(text.size(), 500u);
    hardening::ScratchFolder dir(hardening::ScratchFolder::Where::Memory);
    const std::string file = dir.file("registry");
    for (std::size_t n = 0; n < text.size(); ++n) {
        SCOPED_TRACE("cut at " + std::to_string(n));
        { std::ofstream(file, std::ios::binary | std::ios::trunc) << text.substr(0, n); }
        // The stream above is a temporary that closes at its semicolon, so the cut bytes are in
        // the file before the registry reads it.
        Registry reg(file);
        try {
            (void)reg.read();
            ADD_FAILURE() << "a cut file reads";
        } catch (const RegistryError& e) {
            EXPECT_EQ(e.result(), REGDB_E_READREGDB);
        }
        // The damaged file is kept, byte for byte, and the registry goes on without it.
        std::vector<fs::path> aside;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().starts_with("registry.damaged-")) aside.push_back(e.path());
        // An assertion that ends the test, because the next lines index the first entry.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readText(aside[0]), text.substr(0, n));
        // Must go before the next round, which again expects exactly one file put aside.
        fs::remove(aside[0]);
        EXPECT_FALSE(fs::exists(file));
        // The same object that has just failed is used on purpose: it must recover without being
        // made anew. The key it lists afterwards stands alone, so nothing half-read from the cut
        // text came along.
        reg.setValue(u"After", u"", std::uint32_t{1});
        EXPECT_EQ(reg.read().subKeyNames(u""), std::vector<std::u16string>{u"After"});
        fs::remove(file);
    }
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }
    EXPECT_TRUE(Registry(file).keyExists(u"CLSID\\{EB8EC32A-8508-11D2-BA28-0060089950F4}\\InprocServer32"));
}

TEST(CutInputs, FormDataCutAnywhereIsAnErrorNamingALineAndLoadsNothing) {
    for (const char* seed : {"hosted", "every-kind"}) {
        const auto bytes = fuzzsupport::readBytes(fs::path(HARDENING_FUZZ_DIR) / "forms/corpus/forms" / seed);
        const std::string text(bytes.begin(), bytes.end());
        const std::size_t rootEnd = text.rfind("end");
        const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        for (std::size_t n = 0; n < text.size(); ++n) {
            SCOPED_TRACE(std::string(seed) + " cut at " + std::to_string(n));
            const std::string cut = text.substr(0, n);
            // With a text of 100 bytes ending in "end" and a newline, rootEnd is 96: a cut at 99
            // still holds the whole block and must parse, one at 98 leaves "en" and must fail.
            const bool whole = n >= rootEnd + 3;  // only the last line's end is gone
            try {
                (void)platform::forms::parseFormData(cut, "cut.frm");
                EXPECT_TRUE(whole) << "a cut block parses";
            } catch (const platform::forms::FormDataError& e) {
                EXPECT_FALSE(whole);
                EXPECT_GE(e.line(), 0);
                EXPECT_LE(e.line(), lines);
                EXPECT_EQ(e.number(), 5);
            }
            // Loading: the whole form or nothing (the fuzz body checks what stays behind).
            EXPECT_EQ(platform::forms::fuzz::loadFormData(reinterpret_cast<const std::uint8_t*>(cut.data()), cut.size()),
                      whole);
        }
    }
}

TEST(CutInputs, AStoredSetCutAnywhereIsAnInvalidFileFormat) {
    auto bag = makeCom<PropertyBag>();
    std::vector<std::uint8_t> gif(64);
    // The values run 0, 7, 14 and wrap past 255, so entry 37 is 3. They are no real GIF; the set
    // only has to carry them.
    for (std::size_t i = 0; i < gif.size(); ++i) gif[i] = static_cast<std::uint8_t>(i * 7);
    writeProperty(bag.get(), u"FileData", Variant(ByteArray(gif, 0)), Variant::null());
    // Here and below the value differs from the default passed beside it, so the count of four
    // entries at the end does not depend on how a value equal to its default is stored.
    writeProperty(bag.get(), u"GifFile", Variant(u"(GIF File)"), Variant(u"(No GIF)"));
    writeProperty(bag.get(), u"Enabled", Variant(true), Variant(false));
    writeProperty(bag.get(), u"BorderStyle", Variant(std::int16_t{0}), Variant(std::int16_t{1}));
    const auto bytes = bag->toBytes();
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        try {
            (void)PropertyBag::fromBytes(std::span(bytes).first(n));
            ADD_FAILURE() << "a stored set cut at " << n << " reads";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 321) << "cut at " << n;
        }
    }
    // The counterpart to the cuts: the full bytes must read back with every entry.
    const auto again = PropertyBag::fromBytes(bytes);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->entries().size(), 4u);
}

}  // namespace
