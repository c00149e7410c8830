/*
 * Exercises the property bag from both ends. The first test works through readProperty and
 * writeProperty as a control would, and its steps build on the entries left by the ones before, so
 * their order matters. The second takes one bag to bytes and back, then feeds fromBytes bad input
 * in two groups: damaged copies, which the length or checksum test refuses, and forged bodies with
 * a correct checksum, which get as far as the checks on single fields.
 */
#include <gtest/gtest.h>

#include "platform/com/ByteCursor.h"
#include "platform/com/ObjectInterfaces.h"
#include "platform/com/PropertyBag.h"
#include "platform/com/RuntimeError.h"

using namespace platform::com;

namespace {
// The zero byte and 0xFF show that array contents are neither cut at a zero nor treated as text.
ByteArray gifBytes() { return ByteArray(std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0xFF}); }
}  // namespace

TEST(PropertyBag, ReadsAndWritesWithDefaults) {
    auto bag = makeCom<PropertyBag>();
    // The control's own stored set, written in its order with its defaults.
    writeProperty(bag.get(), u"FileData", Variant(gifBytes()), Variant::null());
    writeProperty(bag.get(), u"GifFile", Variant(u"(GIF File)"), Variant(u"(No GIF)"));
    writeProperty(bag.get(), u"Enabled", Variant(true), Variant(false));
    writeProperty(bag.get(), u"Stretch", Variant(false), Variant(false));
    writeProperty(bag.get(), u"Autosize", Variant(false), Variant(false));
    writeProperty(bag.get(), u"BorderStyle", Variant(std::int16_t(1)), Variant(std::int16_t(1)));
    // An ASSERT rather than an EXPECT, because the lines after it index the entries and must not
    // run on a shorter list.
    ASSERT_EQ(bag->entries().size(), 3u) << "values equal to their defaults are not stored";
    EXPECT_EQ(bag->entries()[0].first, u"FileData");
    EXPECT_EQ(bag->entries()[1].first, u"GifFile");
    EXPECT_EQ(bag->entries()[2].first, u"Enabled");

    // For the stored keys the default differs from the expected value, so a lookup that wrongly
    // missed would show up as the default.
    struct Case {
        const char* what;
        std::u16string key;
        Variant defaultValue;
        Variant expected;
    } cases[] = {
        {"stored bytes", u"FileData", Variant::null(), Variant(gifBytes())},
        {"lower-case key", u"filedata", Variant::null(), Variant(gifBytes())},
        {"upper-case key", u"GIFFILE", Variant(u"(No GIF)"), Variant(u"(GIF File)")},
        {"stored Boolean keeps its type", u"enabled", Variant(false), Variant(true)},
        {"absent key gives the default", u"Stretch", Variant(false), Variant(false)},
        {"absent key, other default", u"BorderStyle", Variant(std::int16_t(1)), Variant(std::int16_t(1))},
        {"absent key, Null default", u"Nothing", Variant::null(), Variant::null()},
    };
    for (const auto& c : cases) {
        Variant got = readProperty(bag.get(), c.key, c.defaultValue);
        // The type is compared on its own, so a Boolean coming back as the integer -1 would fail
        // here.
        EXPECT_EQ(got.vt(), c.expected.vt()) << c.what;
        EXPECT_TRUE(Variant::sameValue(got, c.expected)) << c.what;
    }

    // Writing a value equal to its default takes the earlier entry away.
    writeProperty(bag.get(), u"ENABLED", Variant(false), Variant(false));
    // The entry was written as "Enabled" and removed as "ENABLED", so removal ignores case as
    // well. FileData and GifFile remain, at positions 0 and 1.
    EXPECT_EQ(bag->find(u"Enabled"), nullptr);
    // Writing again replaces in place, under the key as last written.
    writeProperty(bag.get(), u"giffile", Variant(u"(No gif)"), Variant(u"(No GIF)"));
    EXPECT_EQ(bag->entries()[1].first, u"giffile");
    // The new text differs from the default only in case. Were values compared as loosely as keys,
    // the entry would have been removed instead.
    EXPECT_EQ(bag->entries()[1].second.toString(), u"(No gif)") << "defaults compare text exactly";

    // By-reference values are stored as their values; objects cannot be stored.
    std::int32_t n = 7;
    writeProperty(bag.get(), u"Count", Variant::ref(n), Variant(0));
    // Changing n after the write shows whether the bag kept the number 7 or a reference to n.
    n = 8;
    EXPECT_EQ(readProperty(bag.get(), u"Count", Variant(0)).toI4(), 7);
    // An empty object pointer still has an object type and is refused for it. Write reports this
    // as an HRESULT, while writeProperty below raises it as a run-time error.
    EXPECT_EQ(bag->Write(u"Pic", Variant(ComPtr<IDispatch>()), Variant::null()), DISP_E_TYPEMISMATCH);
    try {
        writeProperty(bag.get(), u"Pic", Variant(ComPtr<IUnknown>()), Variant::null());
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errTypeMismatch);
    }
    EXPECT_EQ(bag->Write(u"", Variant(1), Variant(0)), E_INVALIDARG);
}

TEST(PropertyBag, SerialisesWholeAndRefusesDamage) {
    auto bag = makeCom<PropertyBag>();
    ByteArray offset(std::vector<std::uint8_t>{1, 2, 3}, 1);
    // Covers the storable types apart from Empty, which equals the default passed to Write below
    // and so would not be stored. False, 0 and the empty array must count as different from that
    // default.
    const std::pair<std::u16string, Variant> values[] = {
        {u"filedata", Variant(gifBytes())}, {u"Empty bytes", Variant(ByteArray())},
        {u"Offset", Variant(offset)},        {u"giffile", Variant(u"(GIF File) 开  始")},
        {u"enabled", Variant(true)},         {u"Off", Variant(false)},
        {u"borderstyle", Variant(std::int16_t(0))}, {u"Long", Variant(-70000)},
        {u"Single", Variant(1.5f)},          {u"Double", Variant(-0.1)},
        {u"Byte", Variant(std::uint8_t(9))}, {u"Null", Variant::null()},
    };
    // The results are not looked at here; a refused write shows in the entry count checked below.
    for (const auto& [k, v] : values) bag->Write(k, v, Variant());
    auto bytes = bag->toBytes();
    auto back = PropertyBag::fromBytes(bytes);
    ASSERT_EQ(back->entries().size(), std::size(values));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(back->entries()[i].first, values[i].first);
        EXPECT_EQ(back->entries()[i].second.vt(), values[i].second.vt()) << i;
        EXPECT_TRUE(Variant::sameValue(back->entries()[i].second, values[i].second)) << i;
    }
    EXPECT_EQ(back->find(u"offset")->toByteArray().lbound(), 1);
    // Saving the loaded bag gives identical bytes, so order, key spelling and types all survive
    // the round trip.
    EXPECT_EQ(back->toBytes(), bytes);

    // Works on a copy, so each case starts from the same good bytes.
    auto damaged = [&](std::function<void(std::vector<std::uint8_t>&)> f) {
        auto b = bytes;
        f(b);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"three bytes", {'P', 'B', 'A'}},
        {"truncated by one", damaged([](auto& b) { b.pop_back(); })},
        {"truncated by half", damaged([](auto& b) { b.resize(b.size() / 2); })},
        {"one bit flipped", damaged([](auto& b) { b[b.size() / 2] ^= 0x10; })},
        {"trailing byte", damaged([](auto& b) { b.push_back(0); })},
        {"other magic", damaged([](auto& b) { b[0] = 'X'; })},
    };
    // The first two cases are too short to hold a checksum. The others keep a stale one, so even
    // the changed magic is caught there and not by the magic test.
    for (const auto& c : cases) {
        try {
            PropertyBag::fromBytes(c.bytes);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), errInvalidFileFormat) << c.what;
        }
    }

    // Bytes whose checksum is right but whose contents lie: a count beyond the data, a length
    // beyond the data, a type that does not exist, a key twice.
    auto resealed = [](std::vector<std::uint8_t> body) {
        // Appends the checksum low byte first, as the reader expects it, so that the forged body
        // itself gets examined.
        std::uint32_t c = crc32(body);
        for (int i = 0; i < 4; ++i) body.push_back(static_cast<std::uint8_t>(c >> (8 * i)));
        return body;
    };
    // The magic, then version 1 and the zero word, each as two bytes with the low one first.
    std::vector<std::uint8_t> head = {'P', 'B', 'A', 'G', 1, 0, 0, 0};
    auto withEntries = [&](std::uint32_t count, std::vector<std::uint8_t> rest) {
        auto b = head;
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
        b.insert(b.end(), rest.begin(), rest.end());
        return resealed(b);
    };
    // A key is a 32-bit count of UTF-16 units followed by the units: here 1, then "A".
    const std::vector<std::uint8_t> keyA = {1, 0, 0, 0, 'A', 0};
    auto cat = [](std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Each case breaks one rule. In the array case, tag 0x2011 is followed by lower bound 0 and a
    // count of 65535, but only one byte of data; the repeated key is "A" and then "a".
    struct Lie {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } lies[] = {
        {"count beyond data", withEntries(0x7FFFFFFF, {})},
        {"key length beyond data", withEntries(1, {0xFF, 0xFF, 0xFF, 0x0F, 'A', 0})},
        {"unknown type", withEntries(1, cat(keyA, {0x99, 0}))},
        {"array longer than data", withEntries(1, cat(keyA, {0x11, 0x20, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 1}))},
        {"Boolean 5", withEntries(1, cat(keyA, {11, 0, 5, 0}))},
        {"key twice", withEntries(2, cat(cat(keyA, {0, 0}), {1, 0, 0, 0, 'a', 0, 0, 0}))},
        {"empty key", withEntries(1, {0, 0, 0, 0, 0, 0})},
        {"entries short of count", withEntries(2, cat(keyA, {0, 0}))},
    };
    for (const auto& c : lies) {
        try {
            PropertyBag::fromBytes(c.bytes);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), errInvalidFileFormat) << c.what;
        }
    }
    // One key "A" holding Empty, built by the same helpers. Its acceptance shows that the cases
    // above fail for their lies and not for a mistake in the framing.
    EXPECT_NO_THROW(PropertyBag::fromBytes(withEntries(1, cat(keyA, {0, 0})))) << "the well-formed neighbour";
}
