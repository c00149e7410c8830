/*
 * Checks the variant conversions, by-reference access and default-value equality, then the byte
 * array bounds and number text they rely on. Conversions and equality run from tables whose rows
 * carry a label for the failure message, so one bad row does not hide the rest. Expected errors
 * are caught as RuntimeError and compared by number. The by-reference test is a sequence instead:
 * its later checks depend on what earlier stores left in the same variables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/com/NumberText.h"
#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"
#include "platform/com/Variant.h"

using namespace platform::com;

namespace {

// One row of the conversion table. With error 0 the conversion must succeed and match expected in
// both tag and value; any other error is the number that must be raised, and expected is then left
// Empty.
struct Conversion {
    const char* what;
    Variant from;
    VARTYPE to;
    Variant expected;  // ignored when error != 0
    int error = 0;
};

// The lower bound is a parameter so that rows can check that it survives conversion and counts in
// equality.
ByteArray bytes(std::vector<std::uint8_t> b, std::int32_t lbound = 0) { return ByteArray(std::move(b), lbound); }

// NaN lies neither below nor above a range, so it needs its own row to show that integer targets
// refuse it.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(Variant, ConvertsAsTheRunTimeDoes) {
    // The C++ type of each literal picks the source tag: 40000 is I4, 2.6f is R4, 2.5 is R8 and
    // u"12" is text. The rows at the edges of a range show that rounding comes first: 32767.5 goes
    // to the even 32768 and overflows I2, while -32768.5 goes to the even -32768 and fits.
    const Conversion cases[] = {
        // 16-bit integers: range, rounding half to even, text, Booleans.
        {"40000 to I2", Variant(40000), VT_I2, {}, errOverflow},
        {"-32768 to I2", Variant(-32768), VT_I2, Variant(std::int16_t(-32768))},
        {"32767.5 rounds out of range", Variant(32767.5), VT_I2, {}, errOverflow},
        {"-32768.5 rounds to even, in range", Variant(-32768.5), VT_I2, Variant(std::int16_t(-32768))},
        {"2.5 to even", Variant(2.5), VT_I2, Variant(std::int16_t(2))},
        {"3.5 to even", Variant(3.5), VT_I2, Variant(std::int16_t(4))},
        {"-2.5 to even", Variant(-2.5), VT_I2, Variant(std::int16_t(-2))},
        {"2.6 to nearest", Variant(2.6f), VT_I2, Variant(std::int16_t(3))},
        {"text", Variant(u"12"), VT_I2, Variant(std::int16_t(12))},
        {"text with spaces", Variant(u"  12 "), VT_I2, Variant(std::int16_t(12))},
        {"text with a half", Variant(u"2.5"), VT_I2, Variant(std::int16_t(2))},
        {"text with exponent", Variant(u"1e3"), VT_I2, Variant(std::int16_t(1000))},
        {"hex text is a 16-bit pattern", Variant(u"&HFFFF"), VT_I2, Variant(std::int16_t(-1))},
        {"octal text", Variant(u"&O17"), VT_I2, Variant(std::int16_t(15))},
        {"no number", Variant(u"abc"), VT_I2, {}, errTypeMismatch},
        {"empty text", Variant(u""), VT_I2, {}, errTypeMismatch},
        {"trailing junk", Variant(u"12a"), VT_I2, {}, errTypeMismatch},
        {"Null", Variant::null(), VT_I2, {}, errInvalidUseOfNull},
        {"Empty is 0", Variant(), VT_I2, Variant(std::int16_t(0))},
        {"True is -1", Variant(true), VT_I2, Variant(std::int16_t(-1))},
        {"byte", Variant(std::uint8_t(200)), VT_I2, Variant(std::int16_t(200))},
        {"byte array", Variant(bytes({1, 2})), VT_I2, {}, errTypeMismatch},
        {"NaN", Variant(kNaN), VT_I2, {}, errOverflow},
        // 32-bit integers.
        {"2147483647.4", Variant(2147483647.4), VT_I4, Variant(2147483647)},
        {"2147483647.5 rounds out of range", Variant(2147483647.5), VT_I4, {}, errOverflow},
        {"3000000000 as text", Variant(u"3000000000"), VT_I4, {}, errOverflow},
        {"hex text", Variant(u"&H10"), VT_I4, Variant(16)},
        {"-1.5 to even", Variant(-1.5), VT_I4, Variant(-2)},
        // Bytes.
        {"255", Variant(255), VT_UI1, Variant(std::uint8_t(255))},
        {"256", Variant(256), VT_UI1, {}, errOverflow},
        {"-1", Variant(std::int16_t(-1)), VT_UI1, {}, errOverflow},
        {"0.5 to even", Variant(0.5), VT_UI1, Variant(std::uint8_t(0))},
        {"1.5 to even", Variant(1.5), VT_UI1, Variant(std::uint8_t(2))},
        // Floating.
        {"1E39 to Single", Variant(1e39), VT_R4, {}, errOverflow},
        {"text beyond Double", Variant(u"1e400"), VT_R8, {}, errOverflow},
        {"text below Double", Variant(u"1e-400"), VT_R8, Variant(0.0)},
        {"D exponent", Variant(u"1D2"), VT_R8, Variant(100.0)},
        {"leading point", Variant(u"-.5"), VT_R8, Variant(-0.5)},
        {"True as Double", Variant(true), VT_R8, Variant(-1.0)},
        {"Null as Double", Variant::null(), VT_R8, {}, errInvalidUseOfNull},
        {"Single to Double", Variant(0.5f), VT_R8, Variant(0.5)},
        // Booleans.
        {"True text", Variant(u"True"), VT_BOOL, Variant(true)},
        {"false text", Variant(u"false"), VT_BOOL, Variant(false)},
        {" TRUE text", Variant(u" TRUE "), VT_BOOL, Variant(true)},
        {"0 text", Variant(u"0"), VT_BOOL, Variant(false)},
        {"2 text", Variant(u"2"), VT_BOOL, Variant(true)},
        {"yes text", Variant(u"yes"), VT_BOOL, {}, errTypeMismatch},
        {"0.0", Variant(0.0), VT_BOOL, Variant(false)},
        {"0.1", Variant(0.1), VT_BOOL, Variant(true)},
        {"Null to Boolean", Variant::null(), VT_BOOL, {}, errInvalidUseOfNull},
        {"Empty to Boolean", Variant(), VT_BOOL, Variant(false)},
        // Text.
        {"1.5", Variant(1.5), VT_BSTR, Variant(u"1.5")},
        {"Single 0.1", Variant(0.1f), VT_BSTR, Variant(u"0.1")},
        {"Single 1/3", Variant(1.0f / 3), VT_BSTR, Variant(u"0.3333333")},
        {"Double 1/3", Variant(1.0 / 3), VT_BSTR, Variant(u"0.333333333333333")},
        {"1E15", Variant(1e15), VT_BSTR, Variant(u"1E+15")},
        {"15 digits", Variant(123456789012345.0), VT_BSTR, Variant(u"123456789012345")},
        {"small", Variant(0.00001), VT_BSTR, Variant(u"1E-05")},
        {"0.0001", Variant(0.0001), VT_BSTR, Variant(u"0.0001")},
        {"negative 16-bit", Variant(std::int16_t(-5)), VT_BSTR, Variant(u"-5")},
        {"True", Variant(true), VT_BSTR, Variant(u"True")},
        {"False", Variant(false), VT_BSTR, Variant(u"False")},
        {"Empty text", Variant(), VT_BSTR, Variant(u"")},
        {"Null text", Variant::null(), VT_BSTR, {}, errInvalidUseOfNull},
        {"bytes to text", Variant(bytes({0x41, 0})), VT_BSTR, {}, errTypeMismatch},
        // Byte arrays.
        {"text to bytes", Variant(u"GIF89a"), VT_ARRAY | VT_UI1, {}, errTypeMismatch},
        {"number to bytes", Variant(5), VT_ARRAY | VT_UI1, {}, errTypeMismatch},
        {"Empty to bytes", Variant(), VT_ARRAY | VT_UI1, {}, errTypeMismatch},
        {"Null to bytes", Variant::null(), VT_ARRAY | VT_UI1, {}, errInvalidUseOfNull},
        {"bytes keep their bounds", Variant(bytes({7, 8}, 1)), VT_ARRAY | VT_UI1, Variant(bytes({7, 8}, 1))},
        // Objects.
        {"number to object", Variant(1), VT_DISPATCH, {}, errTypeMismatch},
        {"Null to object", Variant::null(), VT_UNKNOWN, {}, errInvalidUseOfNull},
    };
    for (const auto& c : cases) {
        // Adds the row's label to failures inside the loop body, which would otherwise all point
        // at the same lines.
        SCOPED_TRACE(c.what);
        try {
            Variant got = c.from.changeType(c.to);
            // Reached only when nothing was raised, so a row that expects an error fails here.
            EXPECT_EQ(c.error, 0) << "no error raised";
            // The tag needs its own check because sameValue takes an I2 and an I4 of equal value
            // as the same.
            EXPECT_EQ(got.vt(), c.expected.vt());
            EXPECT_TRUE(Variant::sameValue(got, c.expected));
            if (c.to == (VT_ARRAY | VT_UI1)) {
                // byteArray() raises a type mismatch if the tag is wrong; the handler below then
                // reports that as a failure of the row.
                EXPECT_EQ(got.byteArray(), c.expected.byteArray());
            }
        } catch (const RuntimeError& e) {
            // A row that expects success has error 0, so an unexpected error fails here and its
            // text is printed.
            EXPECT_EQ(e.number(), c.error) << e.what();
        }
    }
}

TEST(Variant, ByReferenceReadsAndWritesTheCallersStorage) {
    // Declared before the variant that points at it, so that it outlives the reference.
    std::int16_t key = 65;
    Variant k = Variant::ref(key);
    EXPECT_EQ(k.vt(), VT_BYREF | VT_I2);
    EXPECT_EQ(k.valueType(), VT_I2);
    EXPECT_EQ(k.toI4(), 65);
    // The Double is converted to the target's type, so key receives the 16-bit integer 0.
    k.assignThrough(Variant(0.0));
    EXPECT_EQ(key, 0);
    EXPECT_EQ(k.refTarget<std::int16_t>(), &key);
    // The requested type must match exactly; a 16-bit target is not offered as a 32-bit one.
    EXPECT_EQ(k.refTarget<std::int32_t>(), nullptr);

    try {
        // 40000 exceeds 32767, so toI2 raises before anything is written and key keeps the 0
        // stored above.
        k.assignThrough(Variant(40000));
        FAIL() << "no overflow";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errOverflow);
    }
    EXPECT_EQ(key, 0) << "a failed store leaves the target as it was";

    Variant inner(u"7");
    Variant r = Variant::ref(inner);
    // r is already a reference, so ref() returns a copy of it and rr points at inner, not at r.
    Variant rr = Variant::ref(r);
    EXPECT_EQ(rr.refTarget<Variant>(), &inner) << "a reference to a reference is flattened";
    EXPECT_EQ(r.valueType(), VT_BSTR);
    // The read passes through the reference to the text "7", which is then parsed as a number.
    EXPECT_EQ(r.toI2(), 7);
    // Unlike the typed target above, inner changes its own type here, from text to a byte array.
    r.assignThrough(Variant(bytes({1, 2, 3})));
    EXPECT_TRUE(inner.isByteArray()) << "a VARIANT target takes the value as it is";
    // r is not rebuilt after the store: it looks at inner on each read and so sees the new array.
    EXPECT_EQ(r.toByteArray().size(), 3u);

    VARIANT_BOOL flag = VARIANT_FALSE;
    // ref() on the same 16-bit storage would tag it I2; refBool is what makes it a Boolean.
    Variant b = Variant::refBool(flag);
    b.assignThrough(Variant(u"True"));
    // The text becomes True and is stored as -1, not 1.
    EXPECT_EQ(flag, VARIANT_TRUE);
    EXPECT_EQ(b.value().vt(), VT_BOOL);

    ByteArray data = bytes({9}, 5);
    Variant d = Variant::ref(data);
    // The lower bound of 5 travels with the copy that toByteArray makes.
    EXPECT_EQ(d.toByteArray().lbound(), 5);
}

// Numbers match across tags, so False equals a 16-bit 0, but text "1" does not equal the number 1.
// An empty byte array is still an array and differs from Null, and arrays with the same bytes but
// other lower bounds differ.
TEST(Variant, SameValueForStoredDefaults) {
    struct Case {
        const char* what;
        Variant a, b;
        bool same;
    } cases[] = {
        {"False and False", Variant(false), Variant(false), true},
        {"False and 0", Variant(false), Variant(std::int16_t(0)), true},
        {"I2 1 and I4 1", Variant(std::int16_t(1)), Variant(1), true},
        {"text exact", Variant(u"(No GIF)"), Variant(u"(No GIF)"), true},
        {"text case differs", Variant(u"(no gif)"), Variant(u"(No GIF)"), false},
        {"text and number", Variant(u"1"), Variant(1), false},
        {"bytes and Null", Variant(bytes({})), Variant::null(), false},
        {"Null and Null", Variant::null(), Variant::null(), true},
        {"Empty and Null", Variant(), Variant::null(), false},
        {"bytes and bytes", Variant(bytes({1})), Variant(bytes({1})), true},
        {"bytes with other bounds", Variant(bytes({1}, 1)), Variant(bytes({1})), false},
    };
    for (const auto& c : cases) EXPECT_EQ(Variant::sameValue(c.a, c.b), c.same) << c.what;
}

TEST(ByteArray, BoundsAndSubscripts) {
    // Three elements from lower bound 1 give the valid subscripts 1 to 3.
    ByteArray a = bytes({10, 20, 30}, 1);
    EXPECT_EQ(a.lbound(), 1);
    EXPECT_EQ(a.ubound(), 3);
    EXPECT_EQ(a.at(3), 30);
    // One step outside each end: 0 would be valid in an array that starts at 0, and 4 is just past
    // the last element.
    for (int bad : {0, 4}) {
        try {
            (void)a.at(bad);
            FAIL() << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), errSubscriptOutOfRange);
        }
    }
    ByteArray empty;
    // An upper bound of -1 makes a loop from 0 to ubound() run zero times.
    EXPECT_EQ(empty.ubound(), -1);
}

TEST(NumberText, IgnoresTheProcessLocale) {
    // The sign of negative zero is dropped in text.
    EXPECT_EQ(formatDouble(-0.0), u"0");
    // Doubles keep 15 significant digits: the sixteenth digit here is 6, so the final 5 rounds up
    // to 6.
    EXPECT_EQ(formatDouble(1234567890123456789.0), u"1.23456789012346E+18");
    // Singles keep seven digits, so 1.6777216 becomes 1.677722; the eight-digit whole number is
    // written with an exponent.
    EXPECT_EQ(formatSingle(16777216.0f), u"1.677722E+07");
    EXPECT_EQ(roundHalfEven(0.5), 0);
    // A result of negative zero would pass as well, since it compares equal to 0.
    EXPECT_EQ(roundHalfEven(-0.5), 0);
    EXPECT_EQ(roundHalfEven(1.5), 2);
    // Grouping commas are not accepted in number text.
    EXPECT_FALSE(parseNumber(u"1,000"));
    // This and the next two lack required digits: after the radix prefix, after the exponent
    // letter, and around the point.
    EXPECT_FALSE(parseNumber(u"&H"));
    EXPECT_FALSE(parseNumber(u"1e"));
    EXPECT_FALSE(parseNumber(u"."));
}
