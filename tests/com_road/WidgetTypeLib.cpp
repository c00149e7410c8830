/*
 * Builds the library's description in memory: a dual interface, an event interface and a coclass
 * that lists both as defaults, the second marked as a source. The coclass refers to them by name,
 * so renaming an interface means changing its entry there too. Each call makes a new library
 * object and hands the caller shared ownership.
 */
#include "tests/com_road/WidgetTypeLib.h"

#include "platform/com/StdOle.h"
#include "platform/com/TypeLibDecl.h"

namespace comroad {

std::shared_ptr<const platform::com::TypeLib> widgetTypeLib() {
    using namespace platform::com;
    using namespace platform::com::decl;
    auto l = std::make_shared<TypeLib>();
    l->name = u"ComRoad";
    l->guid = LIBID_ComRoad;
    l->lcid = LOCALE_EN_US;
    l->flags = LIBFLAG_FCONTROL;
    l->helpString = u"The COM road's test control";
    l->imports = {stdole2()};

    TypeInfo widget = type(u"_Widget", TypeKind::Dispatch, IID__Widget,
                           TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE |
                               TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE,
                           {{u"IDispatch"}});
    // Caption's get and put share one DISPID; the kind of call tells them apart.
    widget.funcs = {
        propGet(u"Caption", DISPID_Caption, VT_BSTR, u"The widget's caption."),
        propPut(u"Caption", DISPID_Caption, VT_BSTR, u"The widget's caption."),
        method(u"Add", DISPID_Add, {in(u"a", VT_I4), in(u"b", VT_I4)}, VT_I4),
        method(u"Fire", DISPID_Fire, {in(u"Value", VT_I4)}, VT_I2, u"Raises Ping; returns its answer."),
        method(u"Fail", DISPID_Fail, {in(u"Number", VT_I4)}),
    };
    TypeInfo events = type(u"__Widget", TypeKind::Dispatch, DIID___Widget,
                           TYPEFLAG_FHIDDEN | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FDISPATCHABLE);
    // Answer is a 16-bit in/out argument, matching the std::int16_t that Widget::Fire lends to the
    // handler.
    events.funcs = {event(u"Ping", DISPID_Ping, {in(u"Value", VT_I4), inOut(u"Answer", VT_I2)})};
    TypeInfo coclass = type(u"Widget", TypeKind::CoClass, CLSID_Widget, TYPEFLAG_FCONTROL,
                            {{u"_Widget", IMPLTYPEFLAG_FDEFAULT},
                             {u"__Widget", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}});
    // The locals are moved from here, so any further change to a type belongs above this line.
    l->types = {std::move(widget), std::move(coclass), std::move(events)};
    return l;
}

}  // namespace comroad
