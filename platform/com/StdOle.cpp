/*
 * Builds the stdole type library in memory from declarations, without reading a file. Four types
 * are described as locals, adjusted, then moved into the library, which is shared read-only by all
 * callers.
 */
#include "platform/com/StdOle.h"

#include "platform/com/TypeLibDecl.h"


namespace platform::com {

std::shared_ptr<const TypeLib> stdole2() {
    // The initializer runs once, on the first call, and the language makes that hold across
    // threads too.
    static const std::shared_ptr<const TypeLib> lib = [] {
        auto l = std::make_shared<TypeLib>();
        l->name = u"stdole";
        l->guid = LIBID_stdole;
        l->majorVersion = 2;
        l->minorVersion = 0;
        l->helpString = u"OLE Automation";

        using namespace decl;
        TypeInfo unknown = type(u"IUnknown", TypeKind::Interface, IUnknown::iid, TYPEFLAG_FHIDDEN);
        TypeInfo dispatch = type(u"IDispatch", TypeKind::Interface, IDispatch::iid, 0, {{u"IUnknown"}});
        // The dispatch view of the picture: what a host reads of a picture through IDispatch.
        TypeInfo picture = type(u"Picture", TypeKind::Dispatch, IPictureDisp::iid,
                                TYPEFLAG_FDISPATCHABLE, {{u"IDispatch"}});
        // Describes a property read without parameters; only name, DISPID and result type differ
        // between the members.
        auto get = [](std::u16string n, DISPID id, VARTYPE vt) {
            return function(std::move(n), id, INVOKE_PROPERTYGET, {}, typeOf(vt));
        };
        picture.funcs = {get(u"Handle", DISPID_PICT_HANDLE, VT_I4), get(u"hPal", DISPID_PICT_HPAL, VT_I4),
                         get(u"Type", DISPID_PICT_TYPE, VT_I2), get(u"Width", DISPID_PICT_WIDTH, VT_I4),
                         get(u"Height", DISPID_PICT_HEIGHT, VT_I4)};
        TypeInfo stdPicture = type(u"StdPicture", TypeKind::CoClass, CLSID_StdPicture, 0,
                                   {{u"Picture", IMPLTYPEFLAG_FDEFAULT}});
        // Sets the types' own major version to 0, apart from the library's 2. This must come
        // before the moves below, which give the locals' contents away.
        for (auto* t : {&unknown, &dispatch, &picture, &stdPicture}) t->majorVersion = 0;

        l->types = {std::move(unknown), std::move(dispatch), std::move(picture), std::move(stdPicture)};
        return std::shared_ptr<const TypeLib>(std::move(l));
    }();
    return lib;
}

}  // namespace platform::com
