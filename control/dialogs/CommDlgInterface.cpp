// The description of CommDlg's dual interface, from which its IDispatch is served.
#include "control/dialogs/CommDlg.h"
#include "platform/com/StdOle.h"
#include "platform/com/TypeLibDecl.h"

namespace mottlet {

using namespace platform::com;

namespace {

// Describes the interface once, on the first call, and hands out the same library afterwards. The
// entries follow the order of ICommDlg's virtual functions, because the description of a dual
// interface also stands for its vtable: a property moved or added in one place has to move in the
// other.
std::shared_ptr<const TypeLib> commDlgLib() {
    static const std::shared_ptr<const TypeLib> lib = [] {
        using namespace decl;
        auto l = std::make_shared<TypeLib>();
        l->name = u"CommDlg";
        // Differs from ICommDlg::iid in its last digit: the library and its interface need
        // identifiers of their own.
        l->guid = makeGuid("{2EB5CD63-8D1D-4F36-BD1B-A782AFF1B06F}");
        // IDispatch, named as the base below, comes from this import.
        l->imports = {stdole2()};
        TypeInfo t = type(u"_CommDlg", TypeKind::Dispatch, ICommDlg::iid,
                          TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE |
                              TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE,
                          {{u"IDispatch"}});
        // The id is raised before each use, so Bold gets 0x68030001 and Underline, the twentieth
        // member, 0x68030014. Inserting a property shifts the ids of those after it, which matters
        // to a caller that kept an id instead of asking for it by name.
        MEMBERID id = 0x68030000;
        // Get and put share one id, and the kind of call selects between them. The put's parameter
        // is in-out because ICommDlg takes its arguments by reference.
        auto property = [&](const char16_t* name, VARTYPE vt, const char16_t* param) {
            ++id;
            t.funcs.push_back(propGet(name, id, vt));
            t.funcs.push_back(propPut(name, id, inOut(param, vt)));
        };
        property(u"Bold", VT_BOOL, u"bBold");
        property(u"DefaultExt", VT_BSTR, u"sDefExt");
        property(u"DialogTitle", VT_BSTR, u"sTitle");
        property(u"FileName", VT_BSTR, u"sFileName");
        property(u"FileTitle", VT_BSTR, u"sTitle");
        property(u"Filter", VT_BSTR, u"sFilter");
        property(u"FilterIndex", VT_I4, u"lIndex");
        property(u"flags", VT_I4, u"lFlags");
        property(u"FontName", VT_BSTR, u"sName");
        property(u"FontSize", VT_I4, u"lSize");
        property(u"HelpCommand", VT_I4, u"lCommand");
        property(u"HelpFile", VT_BSTR, u"sFile");
        property(u"HelpKey", VT_BSTR, u"sKey");
        property(u"InitDir", VT_BSTR, u"sDir");
        // Action can only be assigned, so it uses up one id, 0x6803000F, without a get.
        t.funcs.push_back(propPut(u"Action", ++id, inOut(u"mAction", VT_I2)));
        property(u"Italic", VT_BOOL, u"BItalic");
        property(u"Owner", VT_I4, u"lOwner");
        property(u"RGBResult", VT_I4, u"lValue");
        property(u"StrikeThru", VT_BOOL, u"bStrikethru");
        property(u"Underline", VT_BOOL, u"bUnderline");
        // Hands t over, so this has to follow the last property: the lambda above adds to t by
        // reference.
        l->types = {std::move(t)};
        validateTypeLib(*l);
        // Returning a pointer to const means the library can be changed only while it is being
        // built here.
        return std::shared_ptr<const TypeLib>(std::move(l));
    }();
    return lib;
}

}  // namespace

// Ties each described member to the C++ call that serves it, by the names used in commDlgLib.
// Booleans travel as 16-bit values in which true is -1, so a put tests for non-zero rather than
// comparing with 1. A string put counts as an assignment even when the text is empty: the dialogs
// then no longer get a null pointer, although the get returns an empty string in both cases.
const DispatchTable& CommDlg::dispatchTable() {
    using S = std::u16string;
    using I = std::int32_t;
    using B = std::int16_t;  // a Boolean by reference
    static const DispatchTable table(
        findType(commDlgLib(), u"_CommDlg"),
        {
            get(u"Bold", [](CommDlg& c) { return c.Bold(); }),
            let(u"Bold", [](CommDlg& c, B& v) { c.Bold(v != 0); }),
            get(u"DefaultExt", [](CommDlg& c) { return c.DefaultExt(); }),
            let(u"DefaultExt", [](CommDlg& c, S& v) { c.DefaultExt(v); }),
            get(u"DialogTitle", [](CommDlg& c) { return c.DialogTitle(); }),
            let(u"DialogTitle", [](CommDlg& c, S& v) { c.DialogTitle(v); }),
            get(u"FileName", [](CommDlg& c) { return c.FileName(); }),
            let(u"FileName", [](CommDlg& c, S& v) { c.FileName(v); }),
            get(u"FileTitle", [](CommDlg& c) { return c.FileTitle(); }),
            let(u"FileTitle", [](CommDlg& c, S& v) { c.FileTitle(v); }),
            get(u"Filter", [](CommDlg& c) { return c.Filter(); }),
            let(u"Filter", [](CommDlg& c, S& v) { c.Filter(v); }),
            get(u"FilterIndex", [](CommDlg& c) { return c.FilterIndex(); }),
            let(u"FilterIndex", [](CommDlg& c, I& v) { c.FilterIndex(v); }),
            get(u"flags", [](CommDlg& c) { return c.flags(); }),
            let(u"flags", [](CommDlg& c, I& v) { c.flags(v); }),
            get(u"FontName", [](CommDlg& c) { return c.FontName(); }),
            let(u"FontName", [](CommDlg& c, S& v) { c.FontName(v); }),
            get(u"FontSize", [](CommDlg& c) { return c.FontSize(); }),
            let(u"FontSize", [](CommDlg& c, I& v) { c.FontSize(v); }),
            get(u"HelpCommand", [](CommDlg& c) { return c.HelpCommand(); }),
            let(u"HelpCommand", [](CommDlg& c, I& v) { c.HelpCommand(v); }),
            get(u"HelpFile", [](CommDlg& c) { return c.HelpFile(); }),
            let(u"HelpFile", [](CommDlg& c, S& v) { c.HelpFile(v); }),
            get(u"HelpKey", [](CommDlg& c) { return c.HelpKey(); }),
            let(u"HelpKey", [](CommDlg& c, S& v) { c.HelpKey(v); }),
            get(u"InitDir", [](CommDlg& c) { return c.InitDir(); }),
            let(u"InitDir", [](CommDlg& c, S& v) { c.InitDir(v); }),
            let(u"Action", [](CommDlg& c, std::int16_t& v) { c.Action(v); }),
            get(u"Italic", [](CommDlg& c) { return c.Italic(); }),
            let(u"Italic", [](CommDlg& c, B& v) { c.Italic(v != 0); }),
            get(u"Owner", [](CommDlg& c) { return c.Owner(); }),
            let(u"Owner", [](CommDlg& c, I& v) { c.Owner(v); }),
            get(u"RGBResult", [](CommDlg& c) { return c.RGBResult(); }),
            let(u"RGBResult", [](CommDlg& c, I& v) { c.RGBResult(v); }),
            get(u"StrikeThru", [](CommDlg& c) { return c.StrikeThru(); }),
            let(u"StrikeThru", [](CommDlg& c, B& v) { c.StrikeThru(v != 0); }),
            get(u"Underline", [](CommDlg& c) { return c.Underline(); }),
            let(u"Underline", [](CommDlg& c, B& v) { c.Underline(v != 0); }),
        });
    return table;
}

}  // namespace mottlet
