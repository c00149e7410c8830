/*
 * Builds the type library in memory and decides which copy of it the control answers with. The
 * builders for the control's interface and its events feed declaredMottletTypeLib, which adds the
 * classes, the page's interface and the border enum, and validates the whole. mottletTypeLib
 * prefers the copy stored in the module that holds this code and falls back on the declared one.
 * Both results are made on the first call and shared by later callers.
 */
#include "control/typelib/MottletTypeLib.h"

#include "platform/com/StdOle.h"
#include "platform/com/TypeLibRegistration.h"
#include "platform/kernel/Modules.h"
#include "platform/com/TypeLibDecl.h"

namespace mottlet {

namespace {

using namespace platform::com;
using namespace platform::com::decl;

// Used for _MottletView and _File, which are dual. The event interface sets its own flags without
// the dual one, since events go out through dispatch calls.
constexpr std::uint16_t kDualFlags = TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE |
                                     TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE;

// A property's get and let, sharing the dispatch id and the help string.
void property(TypeInfo& t, std::u16string name, DISPID id, TypeDesc type, std::u16string help) {
    // The get copies its arguments and the let moves them away, so the get has to be pushed first.
    t.funcs.push_back(propGet(name, id, type, help));
    t.funcs.push_back(propPut(std::move(name), id, std::move(type), std::move(help)));
}

// The members do not stand in the order of their dispatch ids: Autosize has the lowest property
// id, 0x68030000, yet comes near the end. Sorting this list by id would change the order of the
// interface's functions.
TypeInfo mottletViewInterface() {
    TypeInfo t = type(u"_MottletView", TypeKind::Dispatch, IID__MottletView, kDualFlags, {{u"IDispatch"}});
    // FileData is declared with a let alone, so it does not go through property(). Its Variant
    // travels by reference, as MottletView::FileData takes it.
    t.funcs.push_back(propPut(u"FileData", DISPID_FileData,
                              ParamDesc{u"", byRef(typeOf(VT_VARIANT)), PARAMFLAG_FIN | PARAMFLAG_FOUT}, {},
                              FUNCFLAG_FHIDDEN | FUNCFLAG_FNONBROWSABLE));
    property(t, u"GifFile", DISPID_GifFile, VT_BSTR, u"Sets gif File to display at designtime.");
    // Frames and the next four have a let although its body only refuses the value. An assignment
    // therefore reaches the control and brings up its message instead of failing for want of a
    // member.
    property(t, u"Frames", DISPID_Frames, VT_I4, u"Returns all frame count of Gif image.");
    property(t, u"GifVersion", DISPID_GifVersion, VT_BSTR, u"Returns Version of gif file.");
    property(t, u"GifComment", DISPID_GifComment, VT_BSTR, u"Returns comment of gif file.");
    property(t, u"GifWidth", DISPID_GifWidth, VT_I4, u"Returns Width of gif file.(Pixel)");
    property(t, u"GifHeight", DISPID_GifHeight, VT_I4, u"Returns Height of gif file.(Pixel)");
    property(t, u"Enabled", DISPID_Enabled, VT_BOOL,
             u"Returns or sets a value that determines whether a form or control can respond to "
             u"user-generated events.");
    property(t, u"Stretch", DISPID_Stretch, VT_BOOL, u"Returns/sets stretch mode.(only Autosize is False)");
    // The type is found by name: this text must match the enum that declaredMottletTypeLib adds.
    property(t, u"BorderStyle", DISPID_BorderStyle, userType(u"BorderStyleZd"),
             u"Returns/sets the border style for an object.");
    t.funcs.push_back(method(u"ReadGifFile", DISPID_ReadGifFile, {in(u"GifFileName", VT_BSTR)}, VT_BOOL,
                             u"Set gif file to display at runtime."));
    t.funcs.push_back(method(u"SaveToBmp", DISPID_SaveToBmp,
                             {in(u"GifFrame", VT_I4), in(u"BmpFileName", VT_BSTR)}, VT_BOOL,
                             u"Specify one frame image save to BMP file."));
    // Picture is not one of this library's own types; it comes from the imported stdole2.
    t.funcs.push_back(method(u"GetFrame", DISPID_GetFrame, {in(u"GifFrame", VT_I4)}, userType(u"Picture"),
                             u"Returns specify a frame image."));
    t.funcs.push_back(method(u"Clear", DISPID_Clear, {}, VT_BOOL, u"Clear GifFile."));
    property(t, u"Autosize", DISPID_Autosize, VT_BOOL,
             u"Returns or sets a value that determines whether a control is automatically resized "
             u"to display its entire contents.");
    t.funcs.push_back(method(u"ShowAboutBox", DISPID_ShowAboutBox, {}, VT_VOID, u"Show about dialog."));
    return t;
}

TypeInfo mottletViewEvents() {
    TypeInfo t = type(u"__MottletView", TypeKind::Dispatch, DIID___MottletView,
                      TYPEFLAG_FHIDDEN | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FDISPATCHABLE);
    // These agree with what the control raises: a short goes out as VT_I2, a float as VT_R4, both
    // by reference, so a handler can write to them.
    const std::vector<ParamDesc> mouse{inOut(u"Button", VT_I2), inOut(u"Shift", VT_I2), inOut(u"x", VT_R4),
                                       inOut(u"y", VT_R4)};
    const std::vector<ParamDesc> key{inOut(u"KeyCode", VT_I2), inOut(u"Shift", VT_I2)};
    t.funcs = {
        event(u"Step", DISPID_Step, {in(u"GifFrame", VT_I4)}),
        event(u"Click", DISPID_Click),
        event(u"DblClick", DISPID_DblClick),
        event(u"MouseDown", DISPID_MouseDown, mouse),
        event(u"MouseMove", DISPID_MouseMove, mouse),
        event(u"MouseUp", DISPID_MouseUp, mouse),
        event(u"KeyDown", DISPID_KeyDown, key),
        event(u"KeyUp", DISPID_KeyUp, key),
        event(u"KeyPress", DISPID_KeyPress, {inOut(u"KeyAscii", VT_I2)}),
    };
    return t;
}

}  // namespace

std::shared_ptr<const TypeLib> declaredMottletTypeLib() {
    static const std::shared_ptr<const TypeLib> lib = [] {
        auto l = std::make_shared<TypeLib>();
        l->name = u"Mottlet";
        l->guid = LIBID_Mottlet;
        l->majorVersion = 1;
        l->minorVersion = 0;
        l->lcid = LOCALE_EN_US;
        l->syskind = SysKind::Win32;
        l->flags = LIBFLAG_FCONTROL;
        l->helpString = std::u16string(u"Mottletron ") + MottletVersionText + u" animated GIF control";
        l->imports = {stdole2()};

        // Each interface is the default for its direction: _MottletView for calls into the
        // control, __MottletView, marked as source, for the events it raises.
        TypeInfo view = type(u"MottletView", TypeKind::CoClass, CLSID_MottletView, TYPEFLAG_FCONTROL,
                             {{u"_MottletView", IMPLTYPEFLAG_FDEFAULT},
                              {u"__MottletView", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}});
        TypeInfo fileIface = type(u"_File", TypeKind::Dispatch, IID__File, kDualFlags, {{u"IDispatch"}});
        TypeInfo file = type(u"File", TypeKind::CoClass, CLSID_File, 0, {{u"_File", IMPLTYPEFLAG_FDEFAULT}});
        TypeInfo border = type(u"BorderStyleZd", TypeKind::Enum, GUID_BorderStyleZd);
        border.vars = {constant(u"None", 0), constant(u"FixedSingle", 1)};

        l->types = {mottletViewInterface(), std::move(view), std::move(fileIface),
                    std::move(file),         mottletViewEvents(), std::move(border)};
        // The check runs before a pointer is handed out; from here on the library is shared as
        // const. Were it to throw, the static would stay unset and the next call would build
        // everything again.
        validateTypeLib(*l);
        return std::shared_ptr<const TypeLib>(std::move(l));
    }();
    return lib;
}

}  // namespace mottlet

namespace mottlet {

std::shared_ptr<const platform::com::TypeLib> mottletTypeLib() {
    // Hosts may keep what they were given after the library file is unloaded: the library's own
    // type library is loaded by the platform, so it outlives the library's code.
    static const std::shared_ptr<const platform::com::TypeLib> lib = [] {
        // The function's own address identifies the module that contains this code, which may be
        // the library file or a program with the control linked in.
        const std::string file = platform::kernel::moduleFileName(
            platform::kernel::moduleFromAddress(reinterpret_cast<const void*>(&mottletTypeLib)));
        std::shared_ptr<const platform::com::TypeLib> own;
        // A program's file may hold no type library, or one of its own. The GUID comparison turns
        // the second case away, so that both end at the declared library.
        if (!file.empty() && platform::com::SUCCEEDED(platform::com::LoadTypeLib(file, &own)) && own &&
            own->guid == LIBID_Mottlet)
            return own;
        return declaredMottletTypeLib();
    }();
    return lib;
}

}  // namespace mottlet
