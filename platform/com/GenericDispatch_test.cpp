/*
 * Checks that calls made through IDispatch reach plain C++ members with their arguments converted,
 * and that failures come back as COM results or numbered errors. Gadget is the object under test:
 * its table ties names to lambdas and a member function, and its public fields let a test see what
 * a binding stored. Some tests use the late-bound helpers, which turn a failed HRESULT into a
 * RuntimeError, while others call Invoke or GetIDsOfNames directly to see the HRESULT itself. The
 * last two build tables by hand to test what construction accepts and how an empty interface
 * answers.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/com/DispatchError.h"
#include "platform/com/GenericDispatch.h"
#include "platform/com/LateBound.h"
#include "platform/com/StdOle.h"
#include "platform/com/Strings.h"
#include "platform/com/TestLibrary.h"
#include "platform/com/TypeLibDecl.h"

using namespace platform::com;
using namespace platform::com::testing;

namespace {

// A class bound once through its type library description.
class Gadget : public ComObject<DispatchImpl<Gadget>> {
public:
    std::u16string mName = u"g";
    std::int32_t mCount = 0;
    std::int16_t mLevel = 0;
    bool mEnabled = false;
    float mRatio = 0;
    BorderKind mBorder = BorderKind::FixedSingle;
    Variant mData;
    // Counts runs of ShowAboutBox, which returns nothing, so a test can tell that the call
    // arrived.
    int aboutShown = 0;

    std::int32_t Add(std::int32_t a, std::int32_t b) {
        // The sum is formed in 64 bits before the comparison: INT32_MAX + 1 gives 2147483648 and
        // raises, where a 32-bit sum would already have overflowed.
        if (static_cast<std::int64_t>(a) + b > INT32_MAX) raiseError(errOverflow);
        return a + b;
    }

    static const DispatchTable& dispatchTable() {
        // Built on the first call and shared by all Gadget objects, since each binding receives
        // its object as a parameter. Construction checks the whole list against _Gadget, so a
        // binding that is dropped or given unfitting types still compiles and throws
        // std::logic_error on first use.
        static const DispatchTable table(findType(gadgetTypeLib(), u"_Gadget"), {
            let(u"Data", [](Gadget& g, Variant& v) {
                // The value must be stored before the next line overwrites v; in the other order
                // mData would hold "taken" instead of what the caller passed.
                g.mData = v.value();
                v = Variant(u"taken");  // a by-reference argument changes the caller's variable
            }),
            get(u"Name", [](Gadget& g) { return g.mName; }),
            let(u"Name", [](Gadget& g, std::u16string s) { g.mName = std::move(s); }),
            get(u"Count", [](Gadget& g) { return g.mCount; }),
            let(u"Count", [](Gadget& g, std::int32_t n) { g.mCount = n; }),
            get(u"Level", [](Gadget& g) { return g.mLevel; }),
            let(u"Level", [](Gadget& g, std::int16_t n) { g.mLevel = n; }),
            get(u"Enabled", [](Gadget& g) { return g.mEnabled; }),
            let(u"Enabled", [](Gadget& g, bool b) { g.mEnabled = b; }),
            get(u"Ratio", [](Gadget& g) { return g.mRatio; }),
            let(u"Ratio", [](Gadget& g, float r) { g.mRatio = r; }),
            get(u"Border", [](Gadget& g) { return g.mBorder; }),
            let(u"Border", [](Gadget& g, BorderKind b) {
                // An enumeration argument is converted to a 32-bit number and then cast, with no
                // check that the number names an enumerator. A put of 5 therefore arrives here as
                // BorderKind(5), and this test is what rejects it.
                if (b != BorderKind::None && b != BorderKind::FixedSingle) raiseError(errInvalidPropertyValue);
                g.mBorder = b;
            }),
            method(u"Add", &Gadget::Add),
            method(u"Twice", [](Gadget&, std::int16_t& x) { x = static_cast<std::int16_t>(x * 2); }),
            method(u"Fail", [](Gadget&, std::int32_t n) { raiseError(n, u"failed on purpose"); }),
            method(u"GetPicture", [](Gadget&) { return ComPtr<IPictureDisp>(); }),
            method(u"ShowAboutBox", [](Gadget& g) { ++g.aboutShown; }),
        });
        return table;
    }
};

// Runs f and returns the number of the RuntimeError it threw, or 0 when it threw none. Exceptions
// of other types pass through to the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace

TEST(GenericDispatch, NamesToDispatchIdsWithoutRegardToCase) {
    ComPtr<IDispatch> g = makeCom<Gadget>();
    struct Case {
        std::u16string name;
        HRESULT hr;
        DISPID id;
    } cases[] = {
        {u"Name", S_OK, DISPID_Name},
        {u"NAME", S_OK, DISPID_Name},
        {u"twice", S_OK, DISPID_Twice},
        {u"ShowAboutBox", S_OK, DISPID_ABOUTBOX},
        {u"Data", S_OK, DISPID_Data},
        {u"Nothing", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
        {u"Nam", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
        {u"", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
    };
    for (const auto& c : cases) {
        // Starts at a value that no case expects, so a failed lookup passes only if it really
        // writes DISPID_UNKNOWN.
        DISPID id = 12345;
        const std::u16string names[] = {c.name};
        EXPECT_EQ(g->GetIDsOfNames(IID_NULL, names, LOCALE_USER_DEFAULT, &id), c.hr) << toUtf8(c.name);
        EXPECT_EQ(id, c.id) << toUtf8(c.name);
    }
    // Named arguments are not offered.
    const std::u16string two[] = {u"Add", u"a"};
    DISPID ids[2];
    EXPECT_EQ(g->GetIDsOfNames(IID_NULL, two, 0, ids), DISP_E_UNKNOWNNAME);
    // The call as a whole fails, yet the name that was found keeps its id; only the unknown one is
    // marked.
    EXPECT_EQ(ids[0], DISPID_Add);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    // The interface id argument must be IID_NULL. Another one is refused with its own result, even
    // though "Add" is a known name.
    EXPECT_EQ(g->GetIDsOfNames(IID__Gadget, two, 0, ids), DISP_E_UNKNOWNINTERFACE);
}

TEST(GenericDispatch, GetsPutsAndCallsWithTheirNumberedErrors) {
    auto obj = makeCom<Gadget>();
    IDispatch* g = obj.get();
    // One call with its expected outcome. An error of 0 means that the call must return
    // `expected`; otherwise it must throw that number, and `expected` is not looked at.
    struct Case {
        const char* what;
        std::function<Variant()> call;
        Variant expected;
        int error = 0;
    } cases[] = {
        {"put then get a string", [&] { putProperty(g, u"Name", Variant(u"kite")); return getProperty(g, u"name"); }, Variant(u"kite")},
        {"a number put to a string", [&] { putProperty(g, u"Name", Variant(12)); return getProperty(g, DISPID_Name); }, Variant(u"12")},
        {"text to a 32-bit property", [&] { putProperty(g, u"Count", Variant(u" 41 ")); return getProperty(g, u"Count"); }, Variant(41)},
        {"half to even on the way in", [&] { putProperty(g, u"Level", Variant(2.5)); return getProperty(g, u"Level"); }, Variant(std::int16_t(2))},
        {"16-bit overflow", [&] { putProperty(g, u"Level", Variant(40000)); return Variant(); }, {}, errOverflow},
        {"text no number", [&] { putProperty(g, u"Count", Variant(u"many")); return Variant(); }, {}, errTypeMismatch},
        {"Null to a typed property", [&] { putProperty(g, u"Count", Variant::null()); return Variant(); }, {}, errTypeMismatch},
        {"Boolean comes back as VT_BOOL True", [&] { putProperty(g, u"Enabled", Variant(1)); return getProperty(g, u"Enabled"); }, Variant(true)},
        {"Single", [&] { putProperty(g, u"Ratio", Variant(u"0.25")); return getProperty(g, u"Ratio"); }, Variant(0.25f)},
        {"enumeration travels as 32-bit", [&] { putProperty(g, u"Border", Variant(std::int16_t(0))); return getProperty(g, u"Border"); }, Variant(0)},
        {"binding's own error", [&] { putProperty(g, u"Border", Variant(5)); return Variant(); }, {}, errInvalidPropertyValue},
        {"method with result", [&] { return callMethod(g, u"Add", {Variant(2), Variant(u"3")}); }, Variant(5)},
        {"method by dispid", [&] { return callMethod(g, DISPID_Add, {Variant(std::int16_t(-2)), Variant(2.5)}); }, Variant(0)},
        {"error raised inside a method", [&] { return callMethod(g, u"Add", {Variant(INT32_MAX), Variant(1)}); }, {}, errOverflow},
        {"numbered error passes through", [&] { return callMethod(g, u"Fail", {Variant(9)}); }, {}, errSubscriptOutOfRange},
        {"any number passes through", [&] { return callMethod(g, u"Fail", {Variant(1004)}); }, {}, 1004},
        {"object result", [&] { return callMethod(g, u"GetPicture"); }, Variant(ComPtr<IDispatch>())},
        {"about box by the standard id", [&] { callMethod(g, DISPID_ABOUTBOX); return Variant(obj->aboutShown); }, Variant(1)},
        {"get of a put-only property", [&] { return getProperty(g, u"Data"); }, {}, errMemberNotFound},
        {"put of a method", [&] { putProperty(g, DISPID_Add, Variant(1)); return Variant(); }, {}, errMemberNotFound},
        {"method called as a get", [&] { return getProperty(g, DISPID_Add, {Variant(1), Variant(2)}); }, {}, errMemberNotFound},
        {"unknown name", [&] { return getProperty(g, u"Frames"); }, {}, errMemberNotFound},
        {"unknown dispid", [&] { return getProperty(g, DISPID(77)); }, {}, errMemberNotFound},
        {"too few arguments", [&] { return callMethod(g, u"Add", {Variant(1)}); }, {}, errWrongArgumentCount},
        {"too many arguments", [&] { return getProperty(g, u"Name", {Variant(1)}); }, {}, errWrongArgumentCount},
        {"no object", [&] { return getProperty(nullptr, u"Name"); }, {}, errObjectVariableNotSet},
    };
    // The cases share one Gadget and run in order, so values put by one case are still there for
    // the next. The about box case expects a count of 1, which holds only while no other case here
    // shows it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Variant got = c.call();
            // Reached only when nothing was thrown, so a case that expects an error fails here.
            EXPECT_EQ(c.error, 0) << "no error raised";
            // The variant type is compared as well as the value, because the result must have the
            // declared type: text " 41 " put to Count has to come back as a 32-bit 41, not as a
            // string.
            EXPECT_EQ(got.vt(), c.expected.vt());
            EXPECT_TRUE(Variant::sameValue(got, c.expected));
        } catch (const RuntimeError& e) {
            // An unexpected error in a case that should succeed is compared with 0 and fails, with
            // the error's text in the output.
            EXPECT_EQ(e.number(), c.error) << e.what();
        }
    }
}

TEST(GenericDispatch, ByReferenceArgumentsReachTheCaller) {
    auto obj = makeCom<Gadget>();
    std::int16_t x = 21;
    // Twice takes std::int16_t&, the same type as x, so the binding writes 42 into x itself.
    callMethod(obj.get(), u"Twice", {Variant::ref(x)});
    EXPECT_EQ(x, 42) << "passed straight through";

    // A reference of another type is copied in and back out, converted.
    std::int32_t wide = 1000;
    callMethod(obj.get(), u"Twice", {Variant::ref(wide)});
    EXPECT_EQ(wide, 2000);
    // Here the reference is to a whole Variant that holds a 16-bit value. The result must be
    // written into that Variant and leave its type as VT_I2.
    Variant v(std::int16_t(3));
    callMethod(obj.get(), u"Twice", {Variant::ref(v)});
    EXPECT_EQ(v.vt(), VT_I2);
    EXPECT_EQ(v.toI2(), 6);
    // A value has nowhere to go back to, but the call works.
    EXPECT_NO_THROW(callMethod(obj.get(), u"Twice", {Variant(std::int16_t(5))}));
    // The copy back into a reference too narrow for the result is the run time's overflow.
    std::uint8_t small = 200;
    // Doubling 200 gives 400, which fits the binding's 16-bit parameter, so Twice itself succeeds.
    // Only the copy back fails, as 400 is above the 255 that small can hold, and small must then
    // keep its old value.
    EXPECT_EQ(errorOf([&] { callMethod(obj.get(), u"Twice", {Variant::ref(small)}); }), errOverflow);
    EXPECT_EQ(small, 200);

    // A VARIANT by reference: the let sees the caller's variant and may change it.
    ByteArray bytes(std::vector<std::uint8_t>{0x47, 0x49, 0x46}, 0);
    Variant data(bytes);
    putProperty(obj.get(), u"Data", Variant::ref(data));
    // The stored copy must be independent of the caller's variable, which the same let has already
    // replaced with text.
    EXPECT_EQ(obj->mData.toByteArray(), bytes);
    EXPECT_EQ(data.toString(), u"taken");
    // Passed by value, the argument is a temporary, so the let's overwrite has no variable of the
    // caller to reach and the put still succeeds.
    putProperty(obj.get(), u"Data", Variant(bytes));
    EXPECT_EQ(obj->mData.toByteArray(), bytes);
}

TEST(GenericDispatch, InvokeReportsTheStandardResults) {
    auto obj = makeCom<Gadget>();
    IDispatch* g = obj.get();
    Variant args[2] = {Variant(2), Variant(u"x")};  // Add("x", 2): the second argument is rgvarg[0]
    // A put marks the new value as a named argument with this id. The cases below use it for a put
    // by reference, and also on a method, where a named argument is refused.
    DISPID put = DISPID_PROPERTYPUT;
    struct Case {
        const char* what;
        DISPID member;
        std::uint16_t flags;
        DISPPARAMS params;
        HRESULT hr;
        // The default ~0u means that Invoke must leave the caller's argErr alone. Only the type
        // mismatch sets it, to an index into rgvarg: "x" is the first argument of Add but sits at
        // rgvarg[1], so 1 is expected.
        unsigned argErr = ~0u;
    } cases[] = {
        {"type mismatch names the argument", DISPID_Add, DISPATCH_METHOD, {args, nullptr, 2, 0}, DISP_E_TYPEMISMATCH, 1},
        {"a put without its named argument", DISPID_Count, DISPATCH_PROPERTYPUT, {args, nullptr, 1, 0}, DISP_E_PARAMNOTFOUND},
        {"named arguments on a method", DISPID_Add, DISPATCH_METHOD, {args, &put, 2, 1}, DISP_E_NONAMEDARGS},
        {"wrong count", DISPID_Add, DISPATCH_METHOD, {args, nullptr, 1, 0}, DISP_E_BADPARAMCOUNT},
        {"method and get asked together", DISPID_Name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {nullptr, nullptr, 0, 0}, S_OK},
        {"no such kind", DISPID_Name, DISPATCH_PROPERTYPUTREF, {args, &put, 1, 1}, DISP_E_MEMBERNOTFOUND},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Variant result;
        EXCEPINFO info;
        // Reset for each case, so an index written by an earlier call cannot hide a missing or
        // unwanted write.
        unsigned argErr = ~0u;
        EXPECT_EQ(g->Invoke(c.member, IID_NULL, 0, c.flags, &c.params, &result, &info, &argErr), c.hr);
        EXPECT_EQ(argErr, c.argErr);
    }

    // A run-time error travels as DISP_E_EXCEPTION with its number, description and source.
    Variant n(380);
    DISPPARAMS p{&n, nullptr, 1, 0};
    EXCEPINFO info;
    // The result and argErr pointers may be null; the error details still arrive through info.
    EXPECT_EQ(g->Invoke(DISPID_Fail, IID_NULL, 0, DISPATCH_METHOD, &p, nullptr, &info, nullptr), DISP_E_EXCEPTION);
    // The number is carried in the low 16 bits: 0x800A0000 + 380 (0x17C) = 0x800A017C. The cast
    // avoids comparing a signed HRESULT with an unsigned constant.
    EXPECT_EQ(static_cast<std::uint32_t>(info.scode), 0x800A017Cu);
    EXPECT_EQ(info.bstrDescription, u"failed on purpose");
    EXPECT_EQ(info.bstrSource, u"Gadgets");
    // Turns the filled EXCEPINFO back into a RuntimeError, as a late-bound caller would see it,
    // and checks that nothing was lost on the round trip.
    RuntimeError again = errorFromDispatch(DISP_E_EXCEPTION, &info);
    EXPECT_EQ(again.number(), 380);
    EXPECT_EQ(again.description(), u"failed on purpose");

    TypeInfoRef ti;
    EXPECT_EQ(g->GetTypeInfo(0, 0, &ti), S_OK);
    EXPECT_EQ(ti->name, u"_Gadget");
}

TEST(GenericDispatch, ATableMustBindEveryMemberWithFittingTypes) {
    auto iface = findType(gadgetTypeLib(), u"__Gadget");
    // The lambdas taking a Sink are never run. Their signatures alone decide whether a table is
    // accepted.
    struct Sink {};
    // These two fit the declaration exactly, Step by value and KeyPress by reference. Each table
    // below gets its own copies, so they can be reused with one thing changed at a time.
    auto step = method(u"Step", [](Sink&, std::int32_t) {});
    auto key = method(u"KeyPress", [](Sink&, std::int16_t&) {});
    EXPECT_NO_THROW(DispatchTable(iface, {step, key}));
    EXPECT_THROW(DispatchTable(iface, {step}), std::logic_error) << "KeyPress unbound";
    // A binding for a name that the interface does not declare is refused, just as a missing one
    // is.
    EXPECT_THROW(DispatchTable(iface, {step, key, method(u"Extra", [](Sink&) {})}), std::logic_error);
    EXPECT_THROW(DispatchTable(iface, {method(u"Step", [](Sink&, std::u16string) {}), key}), std::logic_error);
    EXPECT_THROW(DispatchTable(iface, {method(u"Step", [](Sink&, std::int32_t&) {}), key}), std::logic_error)
        << "by reference where the declaration passes by value";
    // The parameter count has to match too: KeyPress is bound here without its argument.
    EXPECT_THROW(DispatchTable(iface, {step, method(u"KeyPress", [](Sink&) {})}), std::logic_error);
    EXPECT_THROW(DispatchTable(iface, {step, key, key}), std::logic_error) << "bound twice";
}

TEST(GenericDispatch, AnInterfaceWithoutMembersAnswersMemberNotFound) {
    using namespace decl;
    auto lib = std::make_shared<TypeLib>();
    lib->name = u"Pages";
    lib->imports = {stdole2()};
    lib->types = {type(u"_File", TypeKind::Dispatch, makeGuid("{6D1F0A01-2B7C-4C55-9E11-3A5B000000E1}"),
                       TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE, {{u"IDispatch"}})};
    struct Page {};
    // With no members declared, an empty binding list is complete and construction does not throw.
    DispatchTable table(findType(lib, u"_File"), {});
    Page page;
    DISPPARAMS none;
    EXPECT_EQ(table.Invoke(page, DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, nullptr, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
    DISPID id = 0;
    const std::u16string names[] = {u"Caption"};
    EXPECT_EQ(table.GetIDsOfNames(IID_NULL, names, 0, &id), DISP_E_UNKNOWNNAME);
}
