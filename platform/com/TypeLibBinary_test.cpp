/*
 * Takes the binary form of a type library through saving, loading, damage and import lookup, and
 * then checks the registry entries made for a library. The damage tests depend on the last four
 * bytes being a checksum of all the bytes before them: without resealing, a changed buffer would
 * be turned away before its contents were parsed. The tests that touch the registry declare a
 * TestRegistry first, and it has to stay in scope while they run.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/com/ByteCursor.h"
#include "platform/com/Registry.h"
#include "platform/com/StdOle.h"
#include "platform/com/TestLibrary.h"
#include "platform/com/TestRegistry.h"
#include "platform/com/TypeLibBinary.h"
#include "platform/com/TypeLibDecl.h"
#include "platform/com/TypeLibRegistration.h"

using namespace platform::com;
using namespace platform::com::testing;

namespace {

// Cuts off the last four bytes and appends the CRC of what remains, low byte first, so 0x11223344
// is stored as 44 33 22 11. The min keeps the erase inside a buffer shorter than four bytes.
std::vector<std::uint8_t> reseal(std::vector<std::uint8_t> b) {
    b.erase(b.end() - std::min<std::ptrdiff_t>(4, std::ssize(b)), b.end());
    std::uint32_t c = crc32(b);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(c >> (8 * i)));
    return b;
}

}  // namespace

TEST(TypeLibBinary, RoundTripsEverything) {
    auto bytes = saveTypeLib(*gadgetTypeLib());
    auto back = loadTypeLibBytes(bytes);
    EXPECT_EQ(back->types, gadgetTypeLib()->types);
    EXPECT_EQ(back->name, u"Gadgets");
    EXPECT_EQ(back->flags, LIBFLAG_FCONTROL);
    EXPECT_EQ(back->lcid, LOCALE_EN_US);
    ASSERT_EQ(back->imports.size(), 1u);
    EXPECT_EQ(back->imports[0], stdole2()) << "stdole2 resolves to the platform's own";
    // Saving the loaded copy must give identical bytes, which also covers written fields that are
    // not compared one by one above.
    EXPECT_EQ(saveTypeLib(*back), bytes);
}

TEST(TypeLibBinary, DamagedBytesGiveAnErrorNeverACrash) {
    const auto bytes = saveTypeLib(*gadgetTypeLib());
    // Every truncation.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        // The lengths run from zero to one byte short of the whole. An exception of another type
        // is not caught here and fails the test.
        try {
            loadTypeLibBytes(std::span(bytes).first(n));
            ADD_FAILURE() << "accepted " << n << " bytes";
        } catch (const TypeLibError& e) {
            EXPECT_EQ(e.result(), TYPE_E_INVDATAREAD);
        }
    }
    // Changes that the checksum catches.
    auto flipped = bytes;
    flipped[flipped.size() / 2] ^= 1;
    EXPECT_THROW(loadTypeLibBytes(flipped), TypeLibError);
    // Changes past a correct checksum: the parser and the checks must hold on their own.
    std::mt19937 rng(1234);
    // Some changed buffers may load, since a drawn byte can equal the one it replaces or land
    // where another value is also valid.
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        auto b = bytes;
        int changes = 1 + static_cast<int>(rng() % 4);
        for (int k = 0; k < changes; ++k) {
            // Keeps the first eight bytes and the four checksum bytes out of reach: with 100 bytes
            // the offset is 8 to 95. The buffer must be longer than 12 bytes for the remainder to
            // make sense.
            std::size_t at = 8 + rng() % (b.size() - 12);
            b[at] = static_cast<std::uint8_t>(rng() % 3 == 0 ? 0xFF : rng());
        }
        try {
            auto lib = loadTypeLibBytes(reseal(b));
            ++accepted;
            // Whatever the loader accepts must also pass the validation used for libraries built
            // in memory.
            EXPECT_NO_THROW(validateTypeLib(*lib));
        } catch (const TypeLibError& e) {
            // A change inside an import's identifier or version can leave the bytes well formed
            // but the import impossible to find, so both results are right.
            EXPECT_TRUE(e.result() == TYPE_E_INVDATAREAD || e.result() == TYPE_E_LIBNOTREGISTERED) << e.what();
        }
    }
    // Guards against a loader that accepts everything, which the loop alone would not notice.
    EXPECT_LT(accepted, 3000);
}

TEST(TypeLibBinary, ImportsMustBeFound) {
    TestRegistry registry;
    using namespace decl;
    auto other = std::make_shared<TypeLib>();
    other->name = u"Other";
    other->guid = makeGuid("{6D1F0A01-2B7C-4C55-9E11-3A5B000000F1}");
    other->types = {type(u"IThing", TypeKind::Dispatch, makeGuid("{6D1F0A01-2B7C-4C55-9E11-3A5B000000F2}"))};
    TypeLib lib;
    lib.name = u"User";
    lib.imports = {other};
    TypeInfo t = type(u"_User", TypeKind::Dispatch, makeGuid("{6D1F0A01-2B7C-4C55-9E11-3A5B000000F3}"));
    t.funcs = {propGet(u"Thing", 1, userType(u"IThing"))};
    lib.types = {t};
    auto bytes = saveTypeLib(lib);
    try {
        loadTypeLibBytes(bytes);
        FAIL();
    } catch (const TypeLibError& e) {
        EXPECT_EQ(e.result(), TYPE_E_LIBNOTREGISTERED);
    }
    // The caller's resolver replaces the registry lookup, so the same bytes now load. It matches
    // on the identifier alone and ignores the version.
    auto loaded = loadTypeLibBytes(bytes, [&](const GUID& id, std::uint16_t, std::uint16_t) {
        return id == other->guid ? std::shared_ptr<const TypeLib>(other) : nullptr;
    });
    // IThing is declared only in Other, so the search has to continue into the imports.
    EXPECT_TRUE(findType(loaded, u"IThing"));
}

TEST(TypeLibRegistration, RegistersUnderTypeLibAndInterfaceAndRemovesAllOfIt) {
    TestRegistry registry;
    Registry reg(registry.file());
    // An unrelated key is there beforehand, so the final comparison also shows that removal leaves
    // other entries alone.
    reg.setValue(u"CLSID\\{00000000-0000-0000-0000-000000000001}", u"", std::u16string(u"someone else's"));
    const auto before = reg.read().serialize();

    const std::string path = "/opt/gadgets/Gadgets.ocx";
    ASSERT_EQ(RegisterTypeLib(*gadgetTypeLib(), path), S_OK);
    const std::u16string base = u"TypeLib\\{6D1F0A01-2B7C-4C55-9E11-3A5B00000001}\\1.0";
    EXPECT_EQ(reg.queryString(base), u"Gadgets 1.0");
    EXPECT_EQ(reg.queryString(base + u"\\409\\win32"), u"/opt/gadgets/Gadgets.ocx");
    EXPECT_EQ(reg.queryString(base + u"\\FLAGS"), u"2");
    EXPECT_EQ(reg.queryString(base + u"\\HELPDIR"), u"/opt/gadgets");
    const std::u16string iface = u"Interface\\{6D1F0A01-2B7C-4C55-9E11-3A5B00000002}";
    EXPECT_EQ(reg.queryString(iface), u"_Gadget");
    EXPECT_EQ(reg.queryString(iface + u"\\ProxyStubClsid32"), u"{00020424-0000-0000-C000-000000000046}");
    EXPECT_EQ(reg.queryString(iface + u"\\TypeLib"), u"{6D1F0A01-2B7C-4C55-9E11-3A5B00000001}");
    EXPECT_EQ(reg.queryString(iface + u"\\TypeLib", u"Version"), u"1.0");
    EXPECT_EQ(reg.queryString(u"Interface\\{6D1F0A01-2B7C-4C55-9E11-3A5B00000003}\\ProxyStubClsid32"),
              u"{00020420-0000-0000-C000-000000000046}");

    std::string found;
    EXPECT_EQ(QueryPathOfRegTypeLib(LIBID_Gadgets, 1, 0, LOCALE_EN_US, &found), S_OK);
    EXPECT_EQ(found, path);
    std::shared_ptr<const TypeLib> lib;
    EXPECT_EQ(LoadRegTypeLib(LIBID_Gadgets, 2, 0, 0, &lib), TYPE_E_LIBNOTREGISTERED);
    // The library is registered under locale 409 but asked for with locale 0, so the path is found
    // through the list of registered locales and only opening the file fails.
    EXPECT_EQ(LoadRegTypeLib(LIBID_Gadgets, 1, 0, 0, &lib), TYPE_E_CANTLOADLIBRARY) << "the file is not there";

    EXPECT_EQ(UnRegisterTypeLib(LIBID_Gadgets, 1, 0, 0, SysKind::Win32), S_OK);
    EXPECT_EQ(reg.read().serialize(), before) << "exactly what was written is gone";
    EXPECT_EQ(UnRegisterTypeLib(LIBID_Gadgets, 1, 0, 0, SysKind::Win32), TYPE_E_LIBNOTREGISTERED);
}
