#pragma once
// The type library: what a COM library tells its hosts about its classes, interfaces, events
// and enumerations, and the queries a host makes of it (a coclass's default and default-source
// interfaces, names to dispatch ids, a member's flags and help string).
//
// A library and its type descriptions are immutable once built; TypeInfoRef keeps the library
// that holds a description alive.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"
#include "platform/com/Variant.h"

namespace platform::com {

enum class TypeKind : std::uint8_t {
    Enum = 0,
    Record = 1,
    Module = 2,
    Interface = 3,
    Dispatch = 4,  // a dispinterface, or the dispatch view of a dual interface
    CoClass = 5,
    Alias = 6,
    Union = 7,
};

enum class SysKind : std::uint8_t { Win16 = 0, Win32 = 1, Mac = 2, Win64 = 3 };

using INVOKEKIND = std::uint8_t;
inline constexpr INVOKEKIND INVOKE_FUNC = 1;
inline constexpr INVOKEKIND INVOKE_PROPERTYGET = 2;
inline constexpr INVOKEKIND INVOKE_PROPERTYPUT = 4;
inline constexpr INVOKEKIND INVOKE_PROPERTYPUTREF = 8;

inline constexpr std::uint16_t LIBFLAG_FRESTRICTED = 0x1;
inline constexpr std::uint16_t LIBFLAG_FCONTROL = 0x2;
inline constexpr std::uint16_t LIBFLAG_FHIDDEN = 0x4;
inline constexpr std::uint16_t LIBFLAG_FHASDISKIMAGE = 0x8;

inline constexpr std::uint16_t TYPEFLAG_FAPPOBJECT = 0x1;
inline constexpr std::uint16_t TYPEFLAG_FCANCREATE = 0x2;
inline constexpr std::uint16_t TYPEFLAG_FLICENSED = 0x4;
inline constexpr std::uint16_t TYPEFLAG_FPREDECLID = 0x8;
inline constexpr std::uint16_t TYPEFLAG_FHIDDEN = 0x10;
inline constexpr std::uint16_t TYPEFLAG_FCONTROL = 0x20;
inline constexpr std::uint16_t TYPEFLAG_FDUAL = 0x40;
inline constexpr std::uint16_t TYPEFLAG_FNONEXTENSIBLE = 0x80;
inline constexpr std::uint16_t TYPEFLAG_FOLEAUTOMATION = 0x100;
inline constexpr std::uint16_t TYPEFLAG_FRESTRICTED = 0x200;
inline constexpr std::uint16_t TYPEFLAG_FAGGREGATABLE = 0x400;
inline constexpr std::uint16_t TYPEFLAG_FREPLACEABLE = 0x800;
inline constexpr std::uint16_t TYPEFLAG_FDISPATCHABLE = 0x1000;
inline constexpr std::uint16_t TYPEFLAG_FREVERSEBIND = 0x2000;
inline constexpr std::uint16_t TYPEFLAG_FPROXY = 0x4000;

inline constexpr std::uint16_t FUNCFLAG_FRESTRICTED = 0x1;
inline constexpr std::uint16_t FUNCFLAG_FSOURCE = 0x2;
inline constexpr std::uint16_t FUNCFLAG_FBINDABLE = 0x4;
inline constexpr std::uint16_t FUNCFLAG_FREQUESTEDIT = 0x8;
inline constexpr std::uint16_t FUNCFLAG_FDISPLAYBIND = 0x10;
inline constexpr std::uint16_t FUNCFLAG_FDEFAULTBIND = 0x20;
inline constexpr std::uint16_t FUNCFLAG_FHIDDEN = 0x40;
inline constexpr std::uint16_t FUNCFLAG_FUSESGETLASTERROR = 0x80;
inline constexpr std::uint16_t FUNCFLAG_FDEFAULTCOLLELEM = 0x100;
inline constexpr std::uint16_t FUNCFLAG_FUIDEFAULT = 0x200;
inline constexpr std::uint16_t FUNCFLAG_FNONBROWSABLE = 0x400;
inline constexpr std::uint16_t FUNCFLAG_FREPLACEABLE = 0x800;
inline constexpr std::uint16_t FUNCFLAG_FIMMEDIATEBIND = 0x1000;

inline constexpr std::uint16_t PARAMFLAG_NONE = 0x0;
inline constexpr std::uint16_t PARAMFLAG_FIN = 0x1;
inline constexpr std::uint16_t PARAMFLAG_FOUT = 0x2;
inline constexpr std::uint16_t PARAMFLAG_FLCID = 0x4;
inline constexpr std::uint16_t PARAMFLAG_FRETVAL = 0x8;
inline constexpr std::uint16_t PARAMFLAG_FOPT = 0x10;
inline constexpr std::uint16_t PARAMFLAG_FHASDEFAULT = 0x20;

inline constexpr std::uint16_t IMPLTYPEFLAG_FDEFAULT = 0x1;
inline constexpr std::uint16_t IMPLTYPEFLAG_FSOURCE = 0x2;
inline constexpr std::uint16_t IMPLTYPEFLAG_FRESTRICTED = 0x4;
inline constexpr std::uint16_t IMPLTYPEFLAG_FDEFAULTVTABLE = 0x8;

// The type of a parameter, a result or a constant.
struct TypeDesc {
    VARTYPE vt = VT_EMPTY;      // VT_I2 ... VT_UI1, VT_VARIANT, VT_VOID, VT_HRESULT,
                                // VT_SAFEARRAY (of `element`), VT_USERDEFINED (`userType`)
    bool byRef = false;         // passed by reference (a pointer to the type)
    VARTYPE element = VT_EMPTY; // VT_SAFEARRAY only
    std::u16string userType;    // VT_USERDEFINED only: an interface, coclass or enumeration
                                // of this library or of one it imports ("Picture")

    TypeDesc() = default;
    TypeDesc(VARTYPE type) : vt(type) {}

    friend bool operator==(const TypeDesc&, const TypeDesc&) = default;
};
inline TypeDesc typeOf(VARTYPE vt) { return TypeDesc(vt); }
inline TypeDesc userType(std::u16string name) {
    TypeDesc t(VT_USERDEFINED);
    t.userType = std::move(name);
    return t;
}
inline TypeDesc arrayOf(VARTYPE element) {
    TypeDesc t(VT_SAFEARRAY);
    t.element = element;
    return t;
}
inline TypeDesc byRef(TypeDesc t) {
    t.byRef = true;
    return t;
}

struct ParamDesc {
    std::u16string name;  // may be empty, as a property let's value is
    TypeDesc type;
    std::uint16_t flags = PARAMFLAG_FIN;

    friend bool operator==(const ParamDesc&, const ParamDesc&) = default;
};

struct FuncDesc {
    std::u16string name;
    MEMBERID memid = 0;
    INVOKEKIND invkind = INVOKE_FUNC;
    std::vector<ParamDesc> params;  // in order; an out, retval parameter comes last
    TypeDesc result = typeOf(VT_HRESULT);    // VT_HRESULT in a dual interface, VT_VOID for an event
    std::uint16_t flags = 0;
    std::u16string helpString;
    std::uint32_t helpContext = 0;

    // The arguments a caller passes: the parameters before an out, retval one.
    std::size_t argCount() const;
    // The type of what a get or a method returns: its retval parameter's type, or VT_VOID.
    TypeDesc valueType() const;

    friend bool operator==(const FuncDesc&, const FuncDesc&) = default;
};

// A constant of an enumeration.
struct VarDesc {
    std::u16string name;
    MEMBERID memid = 0;
    TypeDesc type = typeOf(VT_I4);
    std::int32_t value = 0;
    std::uint16_t flags = 0;
    std::u16string helpString;
    std::uint32_t helpContext = 0;

    friend bool operator==(const VarDesc&, const VarDesc&) = default;
};

// A coclass's interface, or an interface's base, by name.
struct ImplType {
    std::u16string name;
    std::uint16_t flags = 0;

    friend bool operator==(const ImplType&, const ImplType&) = default;
};

struct TypeInfo {
    std::u16string name;
    GUID guid;
    TypeKind kind = TypeKind::Dispatch;
    std::uint16_t flags = 0;
    std::uint16_t majorVersion = 1;
    std::uint16_t minorVersion = 0;
    std::u16string helpString;
    std::uint32_t helpContext = 0;
    std::vector<ImplType> implTypes;
    std::vector<FuncDesc> funcs;
    std::vector<VarDesc> vars;

    friend bool operator==(const TypeInfo&, const TypeInfo&) = default;
};

struct TypeLib {
    std::u16string name;
    GUID guid;
    std::uint16_t majorVersion = 1;
    std::uint16_t minorVersion = 0;
    LCID lcid = 0;
    SysKind syskind = SysKind::Win32;
    std::uint16_t flags = 0;
    std::u16string helpString;
    std::u16string helpFile;
    std::uint32_t helpContext = 0;
    std::vector<std::shared_ptr<const TypeLib>> imports;  // stdole2 and the like
    std::vector<TypeInfo> types;

    // This library's own descriptions, by name (letter case ignored) or identifier.
    const TypeInfo* find(std::u16string_view name) const;
    const TypeInfo* find(const GUID& guid) const;
};

// A type description together with the library that holds it.
struct TypeInfoRef {
    std::shared_ptr<const TypeLib> lib;
    const TypeInfo* info = nullptr;

    explicit operator bool() const { return info != nullptr; }
    const TypeInfo* operator->() const { return info; }
    const TypeInfo& operator*() const { return *info; }
};

// A description of `lib` or of a library it imports, by name or identifier.
TypeInfoRef findType(const std::shared_ptr<const TypeLib>& lib, std::u16string_view name);
TypeInfoRef findType(const std::shared_ptr<const TypeLib>& lib, const GUID& guid);
// The description a user-defined type or an implemented type names, seen from `from`.
TypeInfoRef resolve(const TypeInfoRef& from, std::u16string_view name);

// A coclass's interfaces: the default one, and the default among its source interfaces.
TypeInfoRef defaultInterface(const TypeInfoRef& coclass);
TypeInfoRef defaultSourceInterface(const TypeInfoRef& coclass);

// The interface and its bases, the interface first, IDispatch and IUnknown left out.
std::vector<TypeInfoRef> interfaceChain(const TypeInfoRef& iface);

// Members of an interface, its own and its bases' (IDispatch's and IUnknown's excepted).
std::optional<MEMBERID> memberId(const TypeInfoRef& iface, std::u16string_view name);
// The function for a dispatch id and kind (a get, put, putref or method), or nullptr.
const FuncDesc* findFunc(const TypeInfoRef& iface, MEMBERID memid, INVOKEKIND kind);
// Every function of the interface with that dispatch id (a property's get and let).
std::vector<const FuncDesc*> findFuncs(const TypeInfoRef& iface, MEMBERID memid);
// A member's flags and help string, from the first of its functions; nothing if none.
std::optional<std::uint16_t> memberFlags(const TypeInfoRef& iface, MEMBERID memid);
std::optional<std::u16string> memberHelpString(const TypeInfoRef& iface, MEMBERID memid);

// Checks that a library is whole and consistent: names and identifiers present and unique,
// every named type resolvable, parameters well formed (at most one retval, and last; a put
// with its value). Throws std::invalid_argument saying what is wrong.
void validateTypeLib(const TypeLib& lib);

}  // namespace platform::com
