/*
 * Builds the button's type library in memory: a dual interface with two properties, an event
 * interface with one event, and the class that joins them. The identifiers come from the shared
 * header, so the library and the class registration agree. Each call builds a fresh library and
 * hands it out as const.
 */
#include "platform/outside/AresButton/AresButtonTypeLib.h"

#include "platform/com/StdOle.h"
#include "platform/com/TypeLibDecl.h"
#include "platform/outside/AresButton/AresButtonIds.h"

namespace platform::outside {

std::shared_ptr<const com::TypeLib> aresButtonTypeLib() {
    using namespace com;
    using namespace com::decl;
    auto l = std::make_shared<TypeLib>();
    l->name = u"ARESBUTTONLib";
    l->guid = LIBID_ARESBUTTONLib;
    l->lcid = LOCALE_EN_US;
    l->flags = LIBFLAG_FCONTROL;
    l->helpString = u"AresButton picture button";
    // The interface below names IDispatch as its base, which stdole2 supplies.
    l->imports = {stdole2()};

    TypeInfo iface = type(u"_AresButton", TypeKind::Dispatch, IID__AresButton,
                          TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE |
                              TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE,
                          {{u"IDispatch"}});
    // A property is a get and a put under one dispatch id; the kind of call tells them apart.
    iface.funcs = {
        propGet(u"Text", DISPID_AresButton_Text, VT_BSTR, u"The caption drawn over the faces."),
        propPut(u"Text", DISPID_AresButton_Text, VT_BSTR, u"The caption drawn over the faces."),
        propGet(u"Enabled", DISPID_AresButton_Enabled, VT_BOOL,
                u"Whether the button takes input and raises Click."),
        propPut(u"Enabled", DISPID_AresButton_Enabled, VT_BOOL,
                u"Whether the button takes input and raises Click."),
    };
    TypeInfo events = type(u"__AresButton", TypeKind::Dispatch, DIID___AresButton,
                           TYPEFLAG_FHIDDEN | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FDISPATCHABLE);
    events.funcs = {event(u"Click", DISPID_AresButton_Click)};
    // Both entries are defaults, one for each direction: calls into the control, and, with the
    // source flag, events out of it.
    TypeInfo coclass = type(u"AresButton", TypeKind::CoClass, CLSID_AresButton,
                            TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL,
                            {{u"_AresButton", IMPLTYPEFLAG_FDEFAULT},
                             {u"__AresButton", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}});
    l->types = {std::move(iface), std::move(coclass), std::move(events)};
    return l;
}

}  // namespace platform::outside
