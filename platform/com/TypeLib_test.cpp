/*
 * Checks the in-memory model of a type library: the lookups a host makes, and the rules
 * validateTypeLib enforces. The first test queries the shared gadget library, following a
 * user-defined type into its import. The second builds a small valid library afresh for each case,
 * breaks one thing in it and expects std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/com/StdOle.h"
#include "platform/com/TestLibrary.h"
#include "platform/com/TypeLibDecl.h"

using namespace platform::com;
using namespace platform::com::testing;

TEST(TypeLib, AnswersTheQueriesOfAHost) {
    auto lib = gadgetTypeLib();
    auto coclass = findType(lib, CLSID_Gadget);
    ASSERT_TRUE(coclass);
    EXPECT_EQ(coclass->kind, TypeKind::CoClass);
    EXPECT_EQ(defaultInterface(coclass)->guid, IID__Gadget);
    EXPECT_EQ(defaultSourceInterface(coclass)->guid, DIID___Gadget);
    EXPECT_FALSE(defaultSourceInterface(findType(lib, u"_Gadget"))) << "only a coclass has one";

    auto iface = defaultInterface(coclass);
    EXPECT_EQ(memberId(iface, u"getpicture"), DISPID_Picture);
    EXPECT_EQ(memberId(iface, u"QueryInterface"), std::nullopt) << "IDispatch's own are left out";
    EXPECT_EQ(memberFlags(iface, DISPID_Data), FUNCFLAG_FHIDDEN | FUNCFLAG_FNONBROWSABLE);
    // A member without flags answers 0, whereas an identifier that does not exist, such as 99
    // below, answers nullopt.
    EXPECT_EQ(memberFlags(iface, DISPID_Name), 0);
    EXPECT_EQ(memberHelpString(iface, DISPID_Add), u"Adds.");
    EXPECT_EQ(memberFlags(iface, 99), std::nullopt);

    // The lookup needs both identifier and invoke kind to match: Data can be put but not read, so
    // asking for its get finds nothing.
    EXPECT_EQ(findFunc(iface, DISPID_Data, INVOKE_PROPERTYGET), nullptr);
    const FuncDesc* data = findFunc(iface, DISPID_Data, INVOKE_PROPERTYPUT);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->params[0].type, byRef(typeOf(VT_VARIANT)));
    EXPECT_EQ(data->params[0].flags, PARAMFLAG_FIN | PARAMFLAG_FOUT);
    // Two entries may share an identifier as long as their invoke kinds differ.
    EXPECT_EQ(findFuncs(iface, DISPID_Name).size(), 2u);

    const FuncDesc* add = findFunc(iface, DISPID_Add, INVOKE_FUNC);
    // The trailing retval parameter is not counted as an argument; the type it points to is
    // reported by valueType instead.
    EXPECT_EQ(add->argCount(), 2u);
    EXPECT_EQ(add->valueType(), typeOf(VT_I4));
    EXPECT_EQ(add->params.back().flags, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL);

    // A user-defined type resolves through the imported stdole2.
    auto picture = resolve(iface, findFunc(iface, DISPID_Picture, INVOKE_FUNC)->valueType().userType);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->guid, IPictureDisp::iid);
    // The result carries the library the type was found in, here the import and not the gadget
    // library.
    EXPECT_EQ(picture.lib, stdole2());

    auto border = findType(lib, u"borderkind");
    ASSERT_TRUE(border);
    EXPECT_EQ(border->vars.at(1).name, u"FixedSingle");
    EXPECT_EQ(border->vars.at(1).value, 1);
}

TEST(TypeLib, ValidationNamesWhatIsWrong) {
    using namespace decl;
    // Returns a new library on each call, so damage from one case cannot reach the next.
    auto base = [] {
        TypeLib l;
        l.name = u"Broken";
        l.imports = {stdole2()};
        TypeInfo i = type(u"_I", TypeKind::Dispatch, makeGuid("{00000000-0000-0000-0000-0000000000A1}"), 0,
                          {{u"IDispatch"}});
        i.funcs = {propGet(u"P", 1, VT_I4)};
        l.types = {i};
        return l;
    };
    // The undamaged library must pass, or each case below could throw for an unrelated reason.
    EXPECT_NO_THROW(validateTypeLib(base()));
    // Each change is meant to break a single rule. The duplicate name case also alters the GUID,
    // so only "_i" against "_I" clashes, which shows that names are compared without regard to
    // case; the duplicate identifier case renames the type and keeps the GUID.
    struct Case {
        const char* what;
        std::function<void(TypeLib&)> damage;
    } cases[] = {
        {"no library name", [](TypeLib& l) { l.name.clear(); }},
        {"duplicate type name", [](TypeLib& l) { auto t = l.types[0]; t.guid.Data1 = 7; t.name = u"_i"; l.types.push_back(t); }},
        {"duplicate identifier", [](TypeLib& l) { auto t = l.types[0]; t.name = u"_J"; l.types.push_back(t); }},
        {"unknown base", [](TypeLib& l) { l.types[0].implTypes = {{u"IMissing"}}; }},
        {"unknown user type", [](TypeLib& l) { l.types[0].funcs[0] = propGet(u"P", 1, userType(u"Missing")); }},
        {"retval not last", [](TypeLib& l) { auto& f = l.types[0].funcs[0]; f.params.push_back(in(u"x", VT_I4)); }},
        {"put without value", [](TypeLib& l) { l.types[0].funcs.push_back(function(u"P", 1, INVOKE_PROPERTYPUT, {}, VT_HRESULT)); }},
        {"get without value", [](TypeLib& l) { l.types[0].funcs.push_back(function(u"Q", 2, INVOKE_PROPERTYGET, {}, VT_HRESULT)); }},
        {"dispid and kind twice", [](TypeLib& l) { l.types[0].funcs.push_back(propGet(u"Q", 1, VT_I4)); }},
        {"unknown type code", [](TypeLib& l) { l.types[0].funcs[0] = propGet(u"P", 1, VARTYPE(99)); }},
        {"bad invoke kind", [](TypeLib& l) { l.types[0].funcs[0].invkind = 3; }},
        {"interface without identifier", [](TypeLib& l) { l.types[0].guid = GUID_NULL; }},
        {"array of void", [](TypeLib& l) { l.types[0].funcs[0] = propGet(u"P", 1, arrayOf(VT_VOID)); }},
    };
    for (const auto& c : cases) {
        TypeLib l = base();
        c.damage(l);
        // The label only tells which case failed; the exception's own text is not compared.
        EXPECT_THROW(validateTypeLib(l), std::invalid_argument) << c.what;
    }
}
