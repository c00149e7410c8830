/*
 * Checks GUID text, string conversion, run-time errors and the reference-counted object base. The
 * object test uses a small chain of interfaces and a count of live instances to see which queries
 * succeed and when the object is deleted.
 */
#include <gtest/gtest.h>

#include "platform/com/Guid.h"
#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"
#include "platform/com/Unknown.h"

using namespace platform::com;

TEST(Guid, ParsesAndFormatsTheRegistryForm) {
    constexpr GUID g = makeGuid("{EB8EC32A-8508-11D2-BA28-0060089950F4}");
    EXPECT_EQ(g.Data1, 0xEB8EC32Au);
    EXPECT_EQ(g.Data2, 0x8508);
    EXPECT_EQ(g.Data4[7], 0xF4);
    EXPECT_EQ(formatGuid(g), "{EB8EC32A-8508-11D2-BA28-0060089950F4}");
    EXPECT_EQ(parseGuid("{eb8ec32a-8508-11d2-ba28-0060089950f4}"), g);
    EXPECT_EQ(parseGuid("EB8EC32A-8508-11D2-BA28-0060089950F4"), g);
    // Each text breaks one rule: empty, a digit short, an underscore for a hyphen, G as a hex
    // digit, round brackets for braces.
    for (const char* bad : {"", "{EB8EC32A-8508-11D2-BA28-0060089950F}", "{EB8EC32A_8508-11D2-BA28-0060089950F4}",
                            "{EB8EC32A-8508-11D2-BA28-0060089950G4}", "(EB8EC32A-8508-11D2-BA28-0060089950F4)"})
        EXPECT_FALSE(parseGuid(bad)) << bad;
}

TEST(Strings, Utf8RoundTripsAndMarksBadBytes) {
    std::u16string s = u"开  始 ΔS=常数 \U0001F600";
    EXPECT_EQ(fromUtf8(toUtf8(s)), s);
    // The byte FF never occurs in UTF-8, so it becomes U+FFFD and the b after it survives. The
    // literal is split because b would otherwise be read as part of the hex escape.
    EXPECT_EQ(fromUtf8("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_TRUE(equalsNoCase(u"FileData", u"filedata"));
    EXPECT_FALSE(equalsNoCase(u"FileData", u"filedat"));
}

TEST(RuntimeError, CarriesNumberAndDescription) {
    try {
        raiseError(13);
        // Reached only if raiseError returns instead of throwing.
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 13);
        EXPECT_EQ(e.description(), u"Type mismatch");
    }
}

namespace {
struct IFoo : IUnknown {
    static constexpr IID iid = makeGuid("{11111111-0000-0000-0000-000000000001}");
    using Base = IUnknown;
    virtual int foo() = 0;
};
// Adds no method; its Base alias leads a query on from IBar to IFoo.
struct IBar : IFoo {
    static constexpr IID iid = makeGuid("{11111111-0000-0000-0000-000000000002}");
    using Base = IFoo;
};
// Obj does not implement this one, so asking for it must give an empty pointer.
struct IOther : IUnknown {
    static constexpr IID iid = makeGuid("{11111111-0000-0000-0000-000000000003}");
};
struct Obj : ComObject<IBar> {
    static inline int alive = 0;
    Obj() { ++alive; }
    ~Obj() override { --alive; }
    int foo() override { return 7; }
};
}  // namespace

TEST(ComObject, QueryInterfaceWalksBasesAndReleaseDeletes) {
    {
        ComPtr<IBar> bar = makeCom<Obj>();
        EXPECT_EQ(Obj::alive, 1);
        EXPECT_EQ(bar.as<IFoo>()->foo(), 7);
        EXPECT_TRUE(bar.as<IUnknown>());
        EXPECT_FALSE(bar.as<IOther>());
    }
    // The temporaries from as have released their references, so the end of bar's scope drops the
    // last one.
    EXPECT_EQ(Obj::alive, 0);
}
