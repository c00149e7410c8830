#pragma once
// Short forms for declaring a type library's members in C++, as a library author writes them.
#include "platform/com/TypeLib.h"

namespace platform::com::decl {

inline FuncDesc function(std::u16string name, MEMBERID id, INVOKEKIND kind,
                         std::vector<ParamDesc> params, TypeDesc result, std::u16string help = {},
                         std::uint16_t flags = 0) {
    FuncDesc f;
    f.name = std::move(name);
    f.memid = id;
    f.invkind = kind;
    f.params = std::move(params);
    f.result = std::move(result);
    f.flags = flags;
    f.helpString = std::move(help);
    return f;
}

// A type description of `kind` with its identifier, flags and, for an interface, its base or,
// for a coclass, its interfaces.
inline TypeInfo type(std::u16string name, TypeKind kind, GUID guid, std::uint16_t flags = 0,
                     std::vector<ImplType> implTypes = {}) {
    TypeInfo t;
    t.name = std::move(name);
    t.kind = kind;
    t.guid = guid;
    t.flags = flags;
    t.implTypes = std::move(implTypes);
    return t;
}

// A constant of an enumeration.
inline VarDesc constant(std::u16string name, std::int32_t value) {
    VarDesc v;
    v.name = std::move(name);
    v.value = value;
    return v;
}

// A property get of a dual interface: returns HRESULT, the value as its out, retval parameter.
inline FuncDesc propGet(std::u16string name, MEMBERID id, TypeDesc value, std::u16string help = {},
                        std::uint16_t flags = 0, std::vector<ParamDesc> params = {}) {
    params.push_back({u"", byRef(std::move(value)), PARAMFLAG_FOUT | PARAMFLAG_FRETVAL});
    return function(std::move(name), id, INVOKE_PROPERTYGET, std::move(params), typeOf(VT_HRESULT),
                    std::move(help), flags);
}

// A property let (or, with INVOKE_PROPERTYPUTREF, a Set) whose value parameter is `value`.
inline FuncDesc propPut(std::u16string name, MEMBERID id, ParamDesc value, std::u16string help = {},
                        std::uint16_t flags = 0, INVOKEKIND kind = INVOKE_PROPERTYPUT) {
    return function(std::move(name), id, kind, {std::move(value)}, typeOf(VT_HRESULT),
                    std::move(help), flags);
}
inline FuncDesc propPut(std::u16string name, MEMBERID id, TypeDesc value, std::u16string help = {},
                        std::uint16_t flags = 0) {
    return propPut(std::move(name), id, ParamDesc{u"", std::move(value), PARAMFLAG_FIN},
                   std::move(help), flags);
}

// A method of a dual interface; a result other than VT_VOID becomes its retval parameter.
inline FuncDesc method(std::u16string name, MEMBERID id, std::vector<ParamDesc> params,
                       TypeDesc result = typeOf(VT_VOID), std::u16string help = {},
                       std::uint16_t flags = 0) {
    if (result.vt != VT_VOID)
        params.push_back({u"", byRef(std::move(result)), PARAMFLAG_FOUT | PARAMFLAG_FRETVAL});
    return function(std::move(name), id, INVOKE_FUNC, std::move(params), typeOf(VT_HRESULT),
                    std::move(help), flags);
}

// An event of a source dispinterface: no result.
inline FuncDesc event(std::u16string name, MEMBERID id, std::vector<ParamDesc> params = {}) {
    return function(std::move(name), id, INVOKE_FUNC, std::move(params), typeOf(VT_VOID));
}

inline ParamDesc in(std::u16string name, TypeDesc type) {
    return {std::move(name), std::move(type), PARAMFLAG_FIN};
}
inline ParamDesc inOut(std::u16string name, TypeDesc type) {
    return {std::move(name), byRef(std::move(type)), PARAMFLAG_FIN | PARAMFLAG_FOUT};
}

}  // namespace platform::com::decl
