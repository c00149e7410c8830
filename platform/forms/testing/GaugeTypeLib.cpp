/*
 * Builds in code the type library of the test gauge: a dual interface for its properties, a source
 * interface for its events and a coclass that ties the two together. The library is made and
 * validated on the first call, then shared as a constant object.
 */
#include "platform/forms/testing/GaugeTypeLib.h"

#include "platform/com/StdOle.h"
#include "platform/com/TypeLibDecl.h"

namespace platform::forms::testing {

std::shared_ptr<const com::TypeLib> gaugeTypeLib() {
    // The lambda runs once, on the first call; later calls just copy the shared pointer.
    static const std::shared_ptr<const com::TypeLib> lib = [] {
        using namespace com;
        using namespace com::decl;
        auto l = std::make_shared<TypeLib>();
        l->name = u"GaugeLib";
        l->guid = LIBID_GaugeLib;
        l->lcid = LOCALE_EN_US;
        l->flags = LIBFLAG_FCONTROL;
        l->imports = {stdole2()};
        TypeInfo iface = type(u"_Gauge", TypeKind::Dispatch, IID__Gauge,
                              TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE |
                                  TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE,
                              {{u"IDispatch"}});
        // The get and put of a property share one name and DISPID. Gauge::dispatchTable binds its
        // accessors by these names, so a rename has to be made in both places.
        iface.funcs = {
            propGet(u"Value", DISPID_Value, VT_I4),
            propPut(u"Value", DISPID_Value, VT_I4),
            propGet(u"Caption", DISPID_Caption, VT_BSTR),
            propPut(u"Caption", DISPID_Caption, VT_BSTR),
            propGet(u"Running", DISPID_Running, VT_BOOL),
            propPut(u"Running", DISPID_Running, VT_BOOL),
            propGet(u"Border", DISPID_Border, VT_I2),
            propPut(u"Border", DISPID_Border, VT_I2),
        };
        TypeInfo events = type(u"__Gauge", TypeKind::Dispatch, DIID___Gauge,
                               TYPEFLAG_FHIDDEN | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FDISPATCHABLE);
        // Gauge raises these events by name, with its arguments in this order. The inOut
        // parameters match the references it passes, while Changed hands over a plain value.
        events.funcs = {
            event(u"Changed", 1, {in(u"Value", VT_I4)}),
            event(u"Click", 2),
            event(u"MouseDown", 3,
                  {inOut(u"Button", VT_I2), inOut(u"Shift", VT_I2), inOut(u"x", VT_R4),
                   inOut(u"y", VT_R4)}),
            event(u"KeyPress", 4, {inOut(u"KeyAscii", VT_I2)}),
        };
        TypeInfo coclass = type(u"Gauge", TypeKind::CoClass, CLSID_Gauge, TYPEFLAG_FCONTROL,
                                {{u"_Gauge", IMPLTYPEFLAG_FDEFAULT},
                                 {u"__Gauge", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}});
        // The three locals are moved from here and must not be used afterwards.
        l->types = {std::move(iface), std::move(coclass), std::move(events)};
        validateTypeLib(*l);
        return std::shared_ptr<const TypeLib>(std::move(l));
    }();
    return lib;
}

}  // namespace platform::forms::testing
