/*
 * Answers queries on type libraries and checks that a library is consistent. Lookups go from a
 * name or identifier to a `TypeInfoRef`, which pairs the description with the library that holds
 * it, so later names are resolved from that library and its imports. Member queries walk an
 * interface and its bases, nearest first, and take matches in that order. The queries report a
 * miss with an empty result, while validation throws. They rely on rules that `validateTypeLib`
 * enforces, such as a single base and a retval parameter in last place.
 */
#include "platform/com/TypeLib.h"

#include <map>
#include <set>
#include <stdexcept>

#include "platform/com/Strings.h"

namespace platform::com {

// Looks only at the last parameter, because validation allows a retval nowhere else. With
// parameters a, b and a retval the count is 2; without the retval, a and b also give 2.
std::size_t FuncDesc::argCount() const {
    if (!params.empty() && (params.back().flags & PARAMFLAG_FRETVAL)) return params.size() - 1;
    return params.size();
}

// A retval parameter is a pointer to the place for the result, so the by-reference mark is dropped
// to give the value's own type: a by-reference VT_I4 becomes plain VT_I4. Without one, the
// declared result counts, except that VT_HRESULT is a status and not a value, and so becomes
// VT_VOID.
TypeDesc FuncDesc::valueType() const {
    if (!params.empty() && (params.back().flags & PARAMFLAG_FRETVAL)) {
        TypeDesc t = params.back().type;
        t.byRef = false;
        return t;
    }
    if (result.vt != VT_HRESULT) return result;
    return typeOf(VT_VOID);
}

// The pointer refers into `types`, so it lasts only as long as the library does and that vector is
// left unchanged.
const TypeInfo* TypeLib::find(std::u16string_view n) const {
    for (const auto& t : types)
        if (equalsNoCase(t.name, n)) return &t;
    return nullptr;
}

const TypeInfo* TypeLib::find(const GUID& g) const {
    for (const auto& t : types)
        if (t.guid == g) return &t;
    return nullptr;
}

namespace {

// Depth-first search: the library's own types come before its imports, and imports are tried in
// order, so a local name hides an imported one. The starting library has depth 0 and up to eight
// levels of imports below it are searched. The result holds the library where the match was found,
// not the one where the search began.
template <class Key>
TypeInfoRef findIn(const std::shared_ptr<const TypeLib>& lib, const Key& key, int depth) {
    if (!lib || depth > 8) return {};
    if (const TypeInfo* t = lib->find(key)) return {lib, t};
    for (const auto& imported : lib->imports)
        if (auto r = findIn(imported, key, depth + 1)) return r;
    return {};
}

bool isAutomationBase(const TypeInfoRef& t) {
    return t && (t->guid == IDispatch::iid || t->guid == IUnknown::iid);
}

// Follows the first implemented type of each interface, which is its only base in a validated
// library. A description that is not an interface is returned alone, so an enumeration's constants
// can still be searched, but a coclass's interfaces are not entered. An unresolved base or an
// empty reference ends the walk.
std::vector<TypeInfoRef> chainOf(const TypeInfoRef& iface) {
    std::vector<TypeInfoRef> chain;
    TypeInfoRef t = iface;
    // The limit of 16 also ends a circular chain, such as A based on B and B based on A.
    // Validation refuses only a type that names itself as its base.
    while (t && !isAutomationBase(t) && chain.size() < 16) {
        chain.push_back(t);
        if (t->kind != TypeKind::Dispatch && t->kind != TypeKind::Interface) break;
        if (t->implTypes.empty()) break;
        t = resolve(t, t->implTypes.front().name);
    }
    return chain;
}

// The first pass wants an exact match of the default and source bits, ignoring the others. For
// `want` 1, an entry with flags 3 is passed over since it is a source interface. The second pass
// compares the source bit alone and leaves out restricted entries.
TypeInfoRef implWithFlags(const TypeInfoRef& coclass, std::uint16_t want) {
    if (!coclass || coclass->kind != TypeKind::CoClass) return {};
    const std::uint16_t mask = IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE;
    for (const auto& impl : coclass->implTypes)
        if ((impl.flags & mask) == want) return resolve(coclass, impl.name);
    // No default marked: the first interface of that direction, as hosts take it.
    for (const auto& impl : coclass->implTypes)
        if ((impl.flags & IMPLTYPEFLAG_FSOURCE) == (want & IMPLTYPEFLAG_FSOURCE) &&
            !(impl.flags & IMPLTYPEFLAG_FRESTRICTED))
            return resolve(coclass, impl.name);
    return {};
}

// Being `noreturn`, it lets callers use a value straight after the check that would have rejected
// it, as with the iterator `k` in `validateTypeLib`.
[[noreturn]] void bad(const TypeLib& lib, const std::u16string& where, const std::string& what) {
    throw std::invalid_argument("type library " + toUtf8(lib.name) +
                                (where.empty() ? "" : ", " + toUtf8(where)) + ": " + what);
}

bool knownVt(VARTYPE vt) {
    switch (vt) {
        case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_BSTR: case VT_DISPATCH:
        case VT_ERROR: case VT_BOOL: case VT_VARIANT: case VT_UNKNOWN: case VT_UI1:
        case VT_VOID: case VT_HRESULT: case VT_SAFEARRAY: case VT_USERDEFINED: return true;
        default: return false;
    }
}

// Every type name the library can reach (its own and its imports'), lower case, with its kind.
using KnownTypes = std::map<std::u16string, TypeKind>;

// Visits libraries in the same order and to the same depth as `findIn`. `emplace` keeps the first
// entry for a name, so the recorded kind is that of the type a lookup would find.
void collect(const TypeLib& lib, KnownTypes& known, int depth) {
    if (depth > 8) return;
    for (const auto& t : lib.types) known.emplace(toLowerAscii(t.name), t.kind);
    for (const auto& imported : lib.imports)
        if (imported) collect(*imported, known, depth + 1);
}

// Checks that the fields of a type agree: an element type belongs to an array alone, and a type
// name to a user-defined type alone. An array must have an element, since VT_EMPTY is not among
// the known types. A named type has to exist, but its kind is not examined here.
void checkType(const KnownTypes& known, const TypeLib& lib, const std::u16string& where, const TypeDesc& t) {
    if (!knownVt(t.vt)) bad(lib, where, "unknown type " + std::to_string(t.vt));
    if (t.vt == VT_SAFEARRAY && (!knownVt(t.element) || t.element == VT_SAFEARRAY ||
                                 t.element == VT_USERDEFINED || t.element == VT_VOID ||
                                 t.element == VT_HRESULT))
        bad(lib, where, "bad array element type");
    if (t.vt != VT_SAFEARRAY && t.element != VT_EMPTY) bad(lib, where, "element type on a non-array");
    if (t.vt == VT_USERDEFINED) {
        if (t.userType.empty()) bad(lib, where, "user-defined type without a name");
        if (!known.count(toLowerAscii(t.userType))) bad(lib, where, "unknown type " + toUtf8(t.userType));
    } else if (!t.userType.empty()) {
        bad(lib, where, "type name on a built-in type");
    }
}

}  // namespace

TypeInfoRef findType(const std::shared_ptr<const TypeLib>& lib, std::u16string_view name) {
    return findIn(lib, name, 0);
}
TypeInfoRef findType(const std::shared_ptr<const TypeLib>& lib, const GUID& guid) {
    return findIn(lib, guid, 0);
}
TypeInfoRef resolve(const TypeInfoRef& from, std::u16string_view name) { return findType(from.lib, name); }

std::vector<TypeInfoRef> interfaceChain(const TypeInfoRef& iface) { return chainOf(iface); }

TypeInfoRef defaultInterface(const TypeInfoRef& coclass) {
    return implWithFlags(coclass, IMPLTYPEFLAG_FDEFAULT);
}
TypeInfoRef defaultSourceInterface(const TypeInfoRef& coclass) {
    return implWithFlags(coclass, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
}

// Functions are searched before constants at each level, and a derived interface before its base,
// so the nearest member of that name gives the id.
std::optional<MEMBERID> memberId(const TypeInfoRef& iface, std::u16string_view name) {
    for (const auto& t : chainOf(iface)) {
        for (const auto& f : t->funcs)
            if (equalsNoCase(f.name, name)) return f.memid;
        for (const auto& v : t->vars)
            if (equalsNoCase(v.name, name)) return v.memid;
    }
    return std::nullopt;
}

// The pointer may lead into an imported library. It stays valid while the library held by `iface`
// lives, since that library owns its imports.
const FuncDesc* findFunc(const TypeInfoRef& iface, MEMBERID memid, INVOKEKIND kind) {
    for (const auto& t : chainOf(iface))
        for (const auto& f : t->funcs)
            if (f.memid == memid && f.invkind == kind) return &f;
    return nullptr;
}

std::vector<const FuncDesc*> findFuncs(const TypeInfoRef& iface, MEMBERID memid) {
    std::vector<const FuncDesc*> r;
    for (const auto& t : chainOf(iface))
        for (const auto& f : t->funcs)
            if (f.memid == memid) r.push_back(&f);
    return r;
}

// When a get and a put carry different flags, those of whichever is declared first, nearest
// interface first, are returned.
std::optional<std::uint16_t> memberFlags(const TypeInfoRef& iface, MEMBERID memid) {
    auto fs = findFuncs(iface, memid);
    if (fs.empty()) return std::nullopt;
    return fs.front()->flags;
}

std::optional<std::u16string> memberHelpString(const TypeInfoRef& iface, MEMBERID memid) {
    auto fs = findFuncs(iface, memid);
    if (fs.empty()) return std::nullopt;
    return fs.front()->helpString;
}

// Stops at the first problem found. Imported libraries are checked for presence and supply names,
// but their own contents are not validated here.
void validateTypeLib(const TypeLib& lib) {
    if (lib.name.empty()) bad(lib, {}, "no name");
    for (const auto& imported : lib.imports)
        if (!imported) bad(lib, {}, "missing imported library");
    KnownTypes known;
    collect(lib, known, 0);
    std::set<std::u16string> names;
    std::set<GUID> guids;
    for (const auto& t : lib.types) {
        if (t.name.empty()) bad(lib, {}, "a type without a name");
        if (!names.insert(toLowerAscii(t.name)).second) bad(lib, t.name, "name used twice");
        // A scoped enumeration can hold any value of its underlying byte, for instance after a
        // cast, so the range is tested.
        if (t.kind > TypeKind::Union) bad(lib, t.name, "unknown kind");
        // The null identifier may occur repeatedly, because enumerations and other types outside
        // interfaces and coclasses need none.
        if (t.guid != GUID_NULL && !guids.insert(t.guid).second) bad(lib, t.name, "identifier used twice");
        bool isIface = t.kind == TypeKind::Dispatch || t.kind == TypeKind::Interface;
        if ((isIface || t.kind == TypeKind::CoClass) && t.guid == GUID_NULL)
            bad(lib, t.name, "no identifier");
        if (!t.funcs.empty() && !isIface) bad(lib, t.name, "functions outside an interface");
        if (!t.implTypes.empty() && !isIface && t.kind != TypeKind::CoClass)
            bad(lib, t.name, "implemented types outside an interface or coclass");
        if (isIface && t.implTypes.size() > 1) bad(lib, t.name, "more than one base");
        for (const auto& impl : t.implTypes) {
            auto k = known.find(toLowerAscii(impl.name));
            if (k == known.end()) bad(lib, t.name, "unknown interface " + toUtf8(impl.name));
            if (k->second != TypeKind::Dispatch && k->second != TypeKind::Interface)
                bad(lib, t.name, toUtf8(impl.name) + " is no interface");
            if (isIface && equalsNoCase(impl.name, t.name)) bad(lib, t.name, "its own base");
        }
        // The key is the pair of id and kind, so a get and a put may share an id while two gets
        // may not. `findFunc` depends on this for a single answer within one interface.
        std::set<std::pair<MEMBERID, INVOKEKIND>> members;
        for (const auto& f : t.funcs) {
            std::u16string where = t.name + u"." + f.name;
            if (f.name.empty()) bad(lib, t.name, "a function without a name");
            if (f.invkind != INVOKE_FUNC && f.invkind != INVOKE_PROPERTYGET &&
                f.invkind != INVOKE_PROPERTYPUT && f.invkind != INVOKE_PROPERTYPUTREF)
                bad(lib, where, "unknown invoke kind");
            checkType(known, lib, where, f.result);
            for (std::size_t i = 0; i < f.params.size(); ++i) {
                const auto& p = f.params[i];
                checkType(known, lib, where, p.type);
                if (p.type.vt == VT_VOID || p.type.vt == VT_HRESULT) bad(lib, where, "void parameter");
                // `argCount` and `valueType` inspect just the last parameter, so a retval placed
                // earlier would be counted as an argument.
                if ((p.flags & PARAMFLAG_FRETVAL) &&
                    (i + 1 != f.params.size() || !(p.flags & PARAMFLAG_FOUT) || !p.type.byRef))
                    bad(lib, where, "a retval parameter must be the last, out and by reference");
            }
            // `argCount` leaves out a retval, so a put whose sole parameter is a retval is refused
            // too.
            if ((f.invkind == INVOKE_PROPERTYPUT || f.invkind == INVOKE_PROPERTYPUTREF) &&
                f.argCount() == 0)
                bad(lib, where, "a put without its value");
            if (f.invkind == INVOKE_PROPERTYGET && f.valueType().vt == VT_VOID)
                bad(lib, where, "a get without a value");
            if (!members.insert({f.memid, f.invkind}).second)
                bad(lib, where, "dispatch id and kind used twice");
        }
        for (const auto& v : t.vars) {
            if (v.name.empty()) bad(lib, t.name, "a constant without a name");
            checkType(known, lib, t.name + u"." + v.name, v.type);
        }
    }
}

}  // namespace platform::com
