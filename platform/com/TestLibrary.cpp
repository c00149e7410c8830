/*
 * Builds one sample type library in memory and hands the same shared, read-only object to every
 * caller. The descriptions are put together with the `decl` helpers, refer to each other by name
 * only, and are moved into the library before it is validated. Validation therefore sees the
 * finished set, and nothing changes after it.
 */
#include "platform/com/TestLibrary.h"

#include "platform/com/StdOle.h"
#include "platform/com/TypeLibDecl.h"

namespace platform::com::testing {

std::shared_ptr<const TypeLib> gadgetTypeLib() {
    // The lambda runs on the first call only, and the language makes that initialisation
    // thread-safe. If validation throws, the static stays uninitialised and the next call tries
    // again.
    static const std::shared_ptr<const TypeLib> lib = [] {
        using namespace decl;
        auto l = std::make_shared<TypeLib>();
        l->name = u"Gadgets";
        l->guid = LIBID_Gadgets;
        l->lcid = LOCALE_EN_US;
        l->flags = LIBFLAG_FCONTROL;
        l->helpString = u"Gadgets 1.0";
        // `IDispatch` and `Picture` are named below but not described here, so they have to be
        // found through this import or validation fails.
        l->imports = {stdole2()};

        TypeInfo gadget = type(u"_Gadget", TypeKind::Dispatch, IID__Gadget,
                               TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE |
                                   TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE,
                               {{u"IDispatch"}});
        // A property's get and put share a dispatch id and differ in invoke kind, which keeps each
        // pair unique. `Data` has a put and no get.
        gadget.funcs = {
            propPut(u"Data", DISPID_Data, inOut(u"New_Data", VT_VARIANT), {},
                    FUNCFLAG_FHIDDEN | FUNCFLAG_FNONBROWSABLE),
            propGet(u"Name", DISPID_Name, VT_BSTR, u"The gadget's name."),
            propPut(u"Name", DISPID_Name, VT_BSTR, u"The gadget's name."),
            propGet(u"Count", DISPID_Count, VT_I4),
            propPut(u"Count", DISPID_Count, VT_I4),
            propGet(u"Level", DISPID_Level, VT_I2),
            propPut(u"Level", DISPID_Level, VT_I2),
            propGet(u"Enabled", DISPID_Enabled, VT_BOOL),
            propPut(u"Enabled", DISPID_Enabled, VT_BOOL),
            propGet(u"Ratio", DISPID_Ratio, VT_R4),
            propPut(u"Ratio", DISPID_Ratio, VT_R4),
            propGet(u"Border", DISPID_Border, userType(u"BorderKind")),
            propPut(u"Border", DISPID_Border, userType(u"BorderKind")),
            method(u"Add", DISPID_Add, {in(u"a", VT_I4), in(u"b", VT_I4)}, VT_I4, u"Adds."),
            method(u"Twice", DISPID_Twice, {inOut(u"x", VT_I2)}),
            method(u"Fail", DISPID_Fail, {in(u"number", VT_I4)}),
            method(u"GetPicture", DISPID_Picture, {}, userType(u"Picture")),
            method(u"ShowAboutBox", DISPID_ABOUTBOX, {}),
        };

        TypeInfo events = type(u"__Gadget", TypeKind::Dispatch, DIID___Gadget,
                               TYPEFLAG_FHIDDEN | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FDISPATCHABLE);
        events.funcs = {event(u"Step", DISPID_Step, {in(u"Frame", VT_I4)}),
                        event(u"KeyPress", DISPID_KeyPress, {inOut(u"KeyAscii", VT_I2)})};

        // Both entries are marked default. The source flag tells them apart: flags 1 lead to
        // `_Gadget`, flags 3 to `__Gadget`.
        TypeInfo coclass = type(u"Gadget", TypeKind::CoClass, CLSID_Gadget, TYPEFLAG_FCONTROL,
                                {{u"_Gadget", IMPLTYPEFLAG_FDEFAULT},
                                 {u"__Gadget", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}});

        TypeInfo border = type(u"BorderKind", TypeKind::Enum, GUID_BorderKind);
        // The values match the C++ `BorderKind` enumeration and must change with it.
        border.vars = {constant(u"None", 0), constant(u"FixedSingle", 1)};

        l->types = {std::move(gadget), std::move(coclass), std::move(events), std::move(border)};
        validateTypeLib(*l);
        return std::shared_ptr<const TypeLib>(std::move(l));
    }();
    return lib;
}

}  // namespace platform::com::testing
