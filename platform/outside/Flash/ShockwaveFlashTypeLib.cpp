/*
 * Builds the Flash control's type library in memory: a dual dispatch interface with two
 * properties, an event interface without members, and the class that joins them. The class refers
 * to both interfaces by name, so those names must stay equal to the ones the types are declared
 * with. The ids come from the same constants that hosts use to reach a property by number.
 */
#include "platform/outside/Flash/ShockwaveFlashTypeLib.h"

#include "platform/com/StdOle.h"
#include "platform/com/TypeLibDecl.h"
#include "platform/outside/Flash/ShockwaveFlashIds.h"

namespace platform::outside {

std::shared_ptr<const com::TypeLib> shockwaveFlashTypeLib() {
    using namespace com;
    using namespace com::decl;
    auto l = std::make_shared<TypeLib>();
    l->name = u"ShockwaveFlashObjects";
    l->guid = LIBID_ShockwaveFlashObjects;
    l->lcid = LOCALE_EN_US;
    l->flags = LIBFLAG_FCONTROL;
    l->helpString = u"Shockwave Flash player (plays no movie on this system)";
    // The interface below names IDispatch as its base, which this library does not define; the
    // standard OLE library does.
    l->imports = {stdole2()};

    TypeInfo iface = type(u"IShockwaveFlash", TypeKind::Dispatch, IID_IShockwaveFlash,
                          TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE |
                              TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE,
                          {{u"IDispatch"}});
    // The get and the put of a property share one dispatch id; COM tells them apart by the kind of
    // call.
    iface.funcs = {
        propGet(u"Movie", DISPID_ShockwaveFlash_Movie, VT_BSTR, u"The movie's path."),
        propPut(u"Movie", DISPID_ShockwaveFlash_Movie, VT_BSTR, u"The movie's path."),
        propGet(u"Playing", DISPID_ShockwaveFlash_Playing, VT_BOOL, u"The playing flag."),
        propPut(u"Playing", DISPID_ShockwaveFlash_Playing, VT_BOOL, u"The playing flag."),
    };
    TypeInfo events =
        type(u"_IShockwaveFlashEvents", TypeKind::Dispatch, DIID__IShockwaveFlashEvents,
             TYPEFLAG_FHIDDEN | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FDISPATCHABLE);
    TypeInfo coclass =
        type(u"ShockwaveFlash", TypeKind::CoClass, CLSID_ShockwaveFlash,
             TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL,
             {{u"IShockwaveFlash", IMPLTYPEFLAG_FDEFAULT},
              {u"_IShockwaveFlashEvents", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}});
    l->types = {std::move(iface), std::move(coclass), std::move(events)};
    return l;
}

}  // namespace platform::outside
