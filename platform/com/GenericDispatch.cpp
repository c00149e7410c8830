/*
 * Answers IDispatch calls from a table that pairs each function of a described interface with a
 * C++ member. The constructor checks the pairs once and throws logic_error on a mismatch, so
 * invokeOn can rely on their argument counts and types. A call goes through find, the conversion
 * of each argument to its declared type, the bound member, the write-back of copied by-reference
 * arguments and the conversion of the result. Run-time errors and standard exceptions raised on
 * that way leave as HRESULTs.
 */
#include "platform/com/GenericDispatch.h"

#include <new>
#include <stdexcept>

#include "platform/com/DispatchError.h"
#include "platform/com/Strings.h"

namespace platform::com {

namespace {

// What a declared type travels as in a variant.
struct Passing {
    VARTYPE vt = VT_EMPTY;
    bool isEnum = false;
};

// Reduces a declared type to the variant type it travels as: an enumeration becomes VT_I4 with
// isEnum set, and an object type becomes VT_DISPATCH or VT_UNKNOWN. A user type that cannot be
// resolved, or is of another kind, gives VT_EMPTY, which `fits` refuses, so the table is rejected
// when it is built and not during a call.
Passing passingOf(const TypeInfoRef& iface, const TypeDesc& t) {
    switch (t.vt) {
        case VT_USERDEFINED: {
            auto r = resolve(iface, t.userType);
            if (!r) return {};
            if (r->kind == TypeKind::Enum) return {VT_I4, true};
            if (r->kind == TypeKind::Dispatch || r->kind == TypeKind::CoClass) return {VT_DISPATCH};
            if (r->kind == TypeKind::Interface) return {VT_UNKNOWN};
            return {};
        }
        case VT_SAFEARRAY: return {static_cast<VARTYPE>(VT_ARRAY | t.element)};
        case VT_HRESULT: return {VT_VOID};
        default: return {t.vt};
    }
}

// Types have to match exactly, with no widening, because a by-reference argument is written in
// place and needs the same width on both sides. By reference, a boolean may also be bound as a
// 16-bit integer, the form in which a variant stores it.
bool fits(const Passing& p, CppType c, bool cppByRef) {
    switch (p.vt) {
        case VT_I2: return c == CppType::I2;
        case VT_BOOL: return c == CppType::Bool || (cppByRef && c == CppType::I2);
        case VT_I4: return c == CppType::I4 || (p.isEnum && c == CppType::Enum);
        case VT_R4: return c == CppType::R4;
        case VT_R8: return c == CppType::R8;
        case VT_UI1: return c == CppType::UI1;
        case VT_BSTR: return c == CppType::String;
        case VT_ARRAY | VT_UI1: return c == CppType::Bytes;
        case VT_VARIANT: return c == CppType::Variant;
        case VT_DISPATCH:
        case VT_UNKNOWN: return c == CppType::Object;
        default: return false;
    }
}

// Throws logic_error and not RuntimeError, as a wrong binding is a mistake in the program and no
// result a caller could act on.
[[noreturn]] void misbound(const TypeInfoRef& iface, std::u16string_view member, const std::string& what) {
    throw std::logic_error("dispatch table of " + toUtf8(iface ? iface->name : u"?") + "." +
                           toUtf8(member) + ": " + what);
}

// Storage for a by-reference argument that has to be passed as a copy: the caller gave a value,
// or a reference of another type.
struct Slot {
    // Serves VT_BOOL as well as VT_I2; bind marks the reference with refBool to keep the two
    // apart.
    std::int16_t i2 = 0;
    std::int32_t i4 = 0;
    float r4 = 0;
    double r8 = 0;
    std::uint8_t ui1 = 0;
    std::u16string str;
    ByteArray bytes;
    ComPtr<IDispatch> disp;
    ComPtr<IUnknown> unk;
    Variant var;

    // Converts `value` into the field for `vt` and returns a reference to that field. The Slot
    // must therefore stay where it is for as long as the returned variant is used. A value that
    // cannot be converted raises a RuntimeError, which invokeOn reports for that argument.
    Variant bind(VARTYPE vt, const Variant& value) {
        switch (vt) {
            case VT_I2: i2 = value.toI2(); return Variant::ref(i2);
            case VT_BOOL: i2 = value.toVariantBool(); return Variant::refBool(i2);
            case VT_I4: i4 = value.toI4(); return Variant::ref(i4);
            case VT_R4: r4 = value.toR4(); return Variant::ref(r4);
            case VT_R8: r8 = value.toR8(); return Variant::ref(r8);
            case VT_UI1: ui1 = value.toUI1(); return Variant::ref(ui1);
            case VT_BSTR: str = value.toString(); return Variant::ref(str);
            case VT_ARRAY | VT_UI1: bytes = value.toByteArray(); return Variant::ref(bytes);
            case VT_DISPATCH: disp = value.toDispatch(); return Variant::ref(disp);
            case VT_UNKNOWN: unk = value.toUnknown(); return Variant::ref(unk);
            case VT_VARIANT: var = value.value(); return Variant::ref(var);
            default: raiseError(errTypeMismatch);
        }
    }
};

// rgIndex is the place in rgvarg, where the last argument comes first, and not the natural
// position. For the first of three arguments, *argErr becomes 2. Errors other than a type
// mismatch, Null or an overflow are reported through EXCEPINFO, without an argument index.
HRESULT argumentFailure(const RuntimeError& e, unsigned rgIndex, unsigned* argErr, EXCEPINFO* info) {
    switch (e.number()) {
        case errTypeMismatch:
        case errInvalidUseOfNull:
            if (argErr) *argErr = rgIndex;
            return DISP_E_TYPEMISMATCH;
        case errOverflow:
            if (argErr) *argErr = rgIndex;
            return DISP_E_OVERFLOW;
        default: return exceptionResult(e, info);
    }
}

}  // namespace

DispatchTable::DispatchTable(TypeInfoRef iface, std::vector<BoundMember> members)
    : iface_(std::move(iface)), members_(std::move(members)) {
    if (!iface_) throw std::logic_error("dispatch table without an interface description");
    if (iface_->kind != TypeKind::Dispatch && iface_->kind != TypeKind::Interface)
        misbound(iface_, u"", "not an interface");
    std::vector<bool> used(members_.size(), false);
    for (const auto& t : interfaceChain(iface_)) {
        for (const auto& f : t->funcs) {
            const BoundMember* bound = nullptr;
            // Goes on after a match, so that a second binding of the same function is noticed. The
            // kind is compared along with the name because a property's get and put share one
            // name.
            for (std::size_t i = 0; i < members_.size(); ++i) {
                if (members_[i].kind == f.invkind && equalsNoCase(members_[i].name, f.name)) {
                    if (bound) misbound(iface_, f.name, "bound twice");
                    bound = &members_[i];
                    used[i] = true;
                }
            }
            if (!bound) misbound(iface_, f.name, "not bound");
            // invokeOn receives the object as an untyped pointer, so one table must serve one
            // class. front() exists here, since a match has been found.
            if (bound->self != members_.front().self) misbound(iface_, f.name, "bound for another class");
            if (bound->args.size() != f.argCount())
                misbound(iface_, f.name, "takes " + std::to_string(bound->args.size()) +
                                             " arguments, declared with " + std::to_string(f.argCount()));
            for (std::size_t i = 0; i < bound->args.size(); ++i) {
                const TypeDesc& declared = f.params[i].type;
                // Resolved against `t`, the interface in the chain that declares the function,
                // because its user types are references made from there.
                Passing p = passingOf(t, declared);
                if (!fits(p, bound->args[i].type, bound->args[i].byRef))
                    misbound(iface_, f.name, "argument " + std::to_string(i + 1) + " is of another type");
                // A C++ reference needs a by-reference declaration, or its store would be lost to
                // the caller. The opposite is allowed: a member may take by value what is declared
                // by reference.
                if (bound->args[i].byRef && !declared.byRef)
                    misbound(iface_, f.name, "argument " + std::to_string(i + 1) + " is declared by value");
            }
            TypeDesc value = f.valueType();
            if ((value.vt == VT_VOID) != (bound->result.type == CppType::Void))
                misbound(iface_, f.name, "result does not match the declaration");
            if (value.vt != VT_VOID && !fits(passingOf(t, value), bound->result.type, false))
                misbound(iface_, f.name, "result is of another type");
            // Entries point into members_ and into the description's function list, so neither may
            // change once the table is built.
            entries_.push_back({&f, bound});
        }
    }
    // Catches a misspelled name, or a member bound under the wrong kind, which the loop above
    // never looks up.
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (!used[i]) misbound(iface_, members_[i].name, "not a member of the interface");
}

// Tries the kinds in a fixed order: put, put by reference, method, get. A caller that sends
// DISPATCH_METHOD | DISPATCH_PROPERTYGET gets the method if there is one and the property
// otherwise; a kind that was not asked for is never chosen.
const DispatchTable::Entry* DispatchTable::find(DISPID member, std::uint16_t flags) const {
    auto lookup = [&](INVOKEKIND kind) -> const Entry* {
        for (const auto& e : entries_)
            if (e.func->memid == member && e.func->invkind == kind) return &e;
        return nullptr;
    };
    const Entry* e = nullptr;
    if (flags & DISPATCH_PROPERTYPUT) e = lookup(INVOKE_PROPERTYPUT);
    if (!e && (flags & DISPATCH_PROPERTYPUTREF)) e = lookup(INVOKE_PROPERTYPUTREF);
    if (!e && (flags & DISPATCH_METHOD)) e = lookup(INVOKE_FUNC);
    if (!e && (flags & DISPATCH_PROPERTYGET)) e = lookup(INVOKE_PROPERTYGET);
    return e;
}

HRESULT DispatchTable::GetIDsOfNames(const IID& riid, std::span<const std::u16string> names, LCID,
                                     DISPID* ids) const {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!ids) return E_POINTER;
    if (names.empty()) return E_INVALIDARG;
    HRESULT h = S_OK;
    // Filled in before the lookup, so that no id is left unset on failure. Two names of which the
    // first is a member give its id, then DISPID_UNKNOWN, and the call still returns
    // DISP_E_UNKNOWNNAME.
    for (std::size_t i = 0; i < names.size(); ++i) ids[i] = DISPID_UNKNOWN;
    if (auto id = memberId(iface_, names[0])) ids[0] = *id;
    else h = DISP_E_UNKNOWNNAME;
    // Named arguments are not offered: any further name is unknown.
    if (names.size() > 1) h = DISP_E_UNKNOWNNAME;
    return h;
}

HRESULT DispatchTable::GetTypeInfo(unsigned index, LCID, TypeInfoRef* out) const {
    if (!out) return E_POINTER;
    if (index != 0) return DISP_E_BADINDEX;
    *out = iface_;
    return S_OK;
}

HRESULT DispatchTable::invokeOn(std::type_index type, void* self, DISPID member, const IID& riid,
                                LCID, std::uint16_t flags, DISPPARAMS* params, Variant* result,
                                EXCEPINFO* info, unsigned* argErr) const {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    if (!params) return E_POINTER;
    if (params->cArgs && !params->rgvarg) return E_POINTER;
    if (params->cNamedArgs > params->cArgs || (params->cNamedArgs && !params->rgdispidNamedArgs))
        return E_INVALIDARG;
    const Entry* e = find(member, flags);
    if (!e) return DISP_E_MEMBERNOTFOUND;
    // Must come before the call, which would otherwise treat `self` as an object of the wrong
    // class.
    if (type != e->bound->self) return E_UNEXPECTED;
    const FuncDesc& f = *e->func;
    const bool isPut = f.invkind == INVOKE_PROPERTYPUT || f.invkind == INVOKE_PROPERTYPUTREF;

    // The arguments in their natural order, each with its place in rgvarg.
    const unsigned count = params->cArgs;
    std::vector<unsigned> place;
    if (isPut) {
        // The value is the one named argument, at rgvarg[0]. As cNamedArgs is 1 and no larger than
        // cArgs, that element exists.
        if (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_PARAMNOTFOUND;
        // Indexes first, value last: with three arguments `place` becomes 2, 1, 0. Testing before
        // the decrement keeps the unsigned counter from wrapping inside the loop.
        for (unsigned i = count; i-- > 1;) place.push_back(i);
        place.push_back(0);
    } else {
        if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
        for (unsigned i = count; i-- > 0;) place.push_back(i);
    }
    // The count has to be exact; an argument cannot be left out, even at the end.
    if (place.size() != f.argCount()) return DISP_E_BADPARAMCOUNT;

    try {
        // Sized in advance because `prepared` will refer into these slots, and growing the vector
        // would move them.
        std::vector<Slot> slots(place.size());
        std::vector<Variant> prepared(place.size());
        std::vector<bool> copyBack(place.size(), false);
        for (std::size_t i = 0; i < place.size(); ++i) {
            const Variant& given = params->rgvarg[place[i]];
            const TypeDesc& declared = f.params[i].type;
            const VARTYPE vt = passingOf(iface_, declared).vt;
            try {
                if (!declared.byRef) {
                    prepared[i] = given.changeType(vt);
                } else if (given.vt() == (VT_BYREF | vt)) {
                    // A reference of the declared type goes through as it is, so the member writes
                    // straight into the caller's storage.
                    prepared[i] = given;
                } else {
                    prepared[i] = slots[i].bind(vt, given);
                    // A plain value has nowhere to write back to. A reference to a 32-bit integer
                    // given for a 16-bit argument does: the member works on slots[i].i2, and the
                    // outcome is assigned through the caller's reference after the call.
                    copyBack[i] = given.isByRef();
                }
            } catch (const RuntimeError& err) {
                return argumentFailure(err, place[i], argErr, info);
            }
        }

        Variant value = e->bound->call(self, prepared);

        // Reached only when the member returns normally. If it throws, copied arguments keep the
        // caller's old values, while references passed straight through keep whatever was already
        // stored.
        for (std::size_t i = 0; i < place.size(); ++i)
            if (copyBack[i]) params->rgvarg[place[i]].assignThrough(prepared[i].value());

        // The caller may pass no result, in which case the value is dropped. Otherwise it is
        // converted to the declared type, which turns an enumeration into VT_I4.
        if (result) {
            const TypeDesc declared = f.valueType();
            if (declared.vt == VT_VOID) *result = Variant();
            else *result = value.changeType(passingOf(iface_, declared).vt);
        }
        return S_OK;
    } catch (const RuntimeError& err) {
        // An error that names no source is given the library's name, so that the caller can tell
        // where it came from.
        if (err.source().empty() && iface_.lib)
            return exceptionResult(RuntimeError(err.number(), err.description(), iface_.lib->name), info);
        return exceptionResult(err, info);
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler has to stand before the general
        // one. It also builds no description, which would need memory.
        return E_OUTOFMEMORY;
    } catch (const std::exception& err) {
        // Other standard exceptions become an automation error with their text as the description.
        return exceptionResult(RuntimeError(errAutomation, fromUtf8(err.what())), info);
    }
}

}  // namespace platform::com
