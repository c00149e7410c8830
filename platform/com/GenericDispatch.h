#pragma once
// One IDispatch implementation for every COM class: the interface's description in the type
// library says what each member takes and returns, and a table binds each member to C++ once.
//
//   static const DispatchTable& table() {
//       static const DispatchTable t(findType(myTypeLib(), u"_MottletView"), {
//           get(u"GifFile", [](MottletView& v) { return v.GifFile(); }),
//           let(u"GifFile", [](MottletView& v, std::u16string s) { v.GifFile(s); }),
//           let(u"FileData", [](MottletView& v, Variant& bytes) { v.FileData(bytes); }),
//           method(u"ReadGifFile", &MottletView::ReadGifFile),
//       });
//       return t;
//   }
//
// Invoke converts each argument to the parameter's declared type (raising 13, 6 or 94 to the
// caller as DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW), passes a by-reference argument through so
// that the binding changes the caller's storage, converts the result to the declared type, and
// turns a RuntimeError thrown by the binding into DISP_E_EXCEPTION carrying its number. A table
// that leaves a member of the interface unbound, or binds one with C++ types that do not fit
// the declaration, throws std::logic_error when it is built.
#include <functional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/com/RuntimeError.h"
#include "platform/com/TypeLib.h"
#include "platform/com/Variant.h"

namespace platform::com {

// What the C++ side of a binding takes or returns, for the table's checks.
enum class CppType : std::uint8_t { Void, I2, I4, R4, R8, UI1, Bool, String, Bytes, Variant, Object, Enum };
struct CppArg {
    CppType type = CppType::Void;
    bool byRef = false;
};

// A member bound to C++. `call` gets the object and the arguments in their natural order,
// already of their declared types (by-reference ones as by-reference variants).
struct BoundMember {
    std::u16string name;
    INVOKEKIND kind = INVOKE_FUNC;
    std::type_index self = typeid(void);
    std::vector<CppArg> args;
    CppArg result;
    std::function<Variant(void* self, std::span<Variant> args)> call;
};

class DispatchTable {
public:
    DispatchTable(TypeInfoRef iface, std::vector<BoundMember> members);

    const TypeInfoRef& typeInfo() const { return iface_; }

    // IDispatch on `self`, which must be of the type the members were bound for.
    template <class T>
    HRESULT Invoke(T& self, DISPID member, const IID& riid, LCID lcid, std::uint16_t flags,
                   DISPPARAMS* params, Variant* result, EXCEPINFO* info, unsigned* argErr) const {
        return invokeOn(typeid(T), &self, member, riid, lcid, flags, params, result, info, argErr);
    }
    HRESULT GetIDsOfNames(const IID& riid, std::span<const std::u16string> names, LCID lcid,
                          DISPID* ids) const;
    HRESULT GetTypeInfo(unsigned index, LCID lcid, TypeInfoRef* out) const;

private:
    struct Entry {
        const FuncDesc* func = nullptr;
        const BoundMember* bound = nullptr;
    };
    HRESULT invokeOn(std::type_index type, void* self, DISPID member, const IID& riid, LCID lcid,
                     std::uint16_t flags, DISPPARAMS* params, Variant* result, EXCEPINFO* info,
                     unsigned* argErr) const;
    const Entry* find(DISPID member, std::uint16_t flags) const;

    TypeInfoRef iface_;
    std::vector<BoundMember> members_;
    std::vector<Entry> entries_;
};

// IDispatch for a class whose static dispatchTable() describes it: derive the class from
// DispatchImpl<Derived, Iface> (Iface: IDispatch or an interface based on it).
template <class Derived, class Iface = IDispatch>
class DispatchImpl : public Iface {
public:
    HRESULT GetTypeInfoCount(unsigned* count) override {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    HRESULT GetTypeInfo(unsigned index, LCID lcid, TypeInfoRef* out) override {
        return Derived::dispatchTable().GetTypeInfo(index, lcid, out);
    }
    HRESULT GetIDsOfNames(const IID& riid, std::span<const std::u16string> names, LCID lcid,
                          DISPID* ids) override {
        return Derived::dispatchTable().GetIDsOfNames(riid, names, lcid, ids);
    }
    HRESULT Invoke(DISPID member, const IID& riid, LCID lcid, std::uint16_t flags,
                   DISPPARAMS* params, Variant* result, EXCEPINFO* info, unsigned* argErr) override {
        return Derived::dispatchTable().Invoke(static_cast<Derived&>(*this), member, riid, lcid,
                                               flags, params, result, info, argErr);
    }
};

namespace detail {

template <class A>
constexpr CppArg cppArgOf() {
    using V = std::remove_cvref_t<A>;
    constexpr bool ref = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;
    CppType t = CppType::Void;
    if constexpr (std::is_same_v<V, void>) t = CppType::Void;
    else if constexpr (std::is_same_v<V, bool>) t = CppType::Bool;
    else if constexpr (std::is_same_v<V, std::int16_t>) t = CppType::I2;
    else if constexpr (std::is_same_v<V, std::int32_t>) t = CppType::I4;
    else if constexpr (std::is_same_v<V, float>) t = CppType::R4;
    else if constexpr (std::is_same_v<V, double>) t = CppType::R8;
    else if constexpr (std::is_same_v<V, std::uint8_t>) t = CppType::UI1;
    else if constexpr (std::is_same_v<V, std::u16string>) t = CppType::String;
    else if constexpr (std::is_same_v<V, ByteArray>) t = CppType::Bytes;
    else if constexpr (std::is_same_v<V, Variant>) t = CppType::Variant;
    else if constexpr (std::is_enum_v<V>) t = CppType::Enum;
    else if constexpr (requires(V v) { v.get(); v.template as<IUnknown>(); }) t = CppType::Object;
    else static_assert(sizeof(V) == 0, "a type the dispatch layer cannot pass");
    return CppArg{t, ref};
}

// An argument prepared by the table, handed to the C++ parameter type A.
template <class A>
decltype(auto) argAs(Variant& v) {
    using V = std::remove_cvref_t<A>;
    constexpr bool ref = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;
    if constexpr (ref) {
        V* p = nullptr;
        if constexpr (std::is_same_v<V, std::int16_t>) {
            p = v.refTarget<std::int16_t>();
            if (!p) p = v.refBoolTarget();
        } else {
            p = v.refTarget<V>();
        }
        if (!p) raiseError(errTypeMismatch);
        return static_cast<V&>(*p);
    } else if constexpr (std::is_same_v<V, bool>) return v.toBool();
    else if constexpr (std::is_same_v<V, std::int16_t>) return v.toI2();
    else if constexpr (std::is_same_v<V, std::int32_t>) return v.toI4();
    else if constexpr (std::is_same_v<V, float>) return v.toR4();
    else if constexpr (std::is_same_v<V, double>) return v.toR8();
    else if constexpr (std::is_same_v<V, std::uint8_t>) return v.toUI1();
    else if constexpr (std::is_same_v<V, std::u16string>) return v.toString();
    else if constexpr (std::is_same_v<V, ByteArray>) return v.toByteArray();
    else if constexpr (std::is_same_v<V, Variant>) return v.value();
    else if constexpr (std::is_enum_v<V>) return static_cast<V>(v.toI4());
    else {
        using I = std::remove_pointer_t<decltype(std::declval<V>().get())>;
        if constexpr (std::is_same_v<I, IUnknown>) return v.toUnknown();
        else if constexpr (std::is_same_v<I, IDispatch>) return v.toDispatch();
        else {
            auto u = v.toUnknown();
            V p = u ? u.template as<I>() : V();
            if (u && !p) raiseError(errTypeMismatch);
            return p;
        }
    }
}

template <class R>
Variant resultOf(R&& r) {
    using V = std::remove_cvref_t<R>;
    if constexpr (std::is_enum_v<V>) return Variant(static_cast<std::int32_t>(r));
    else return Variant(std::forward<R>(r));
}

template <class M>
struct OperatorTraits;
template <class L, class R, class Self, class... A>
struct OperatorTraits<R (L::*)(Self, A...) const> {
    using Ret = R;
    using SelfType = std::remove_reference_t<Self>;
    using Args = std::tuple<A...>;
};
template <class L, class R, class Self, class... A>
struct OperatorTraits<R (L::*)(Self, A...)> : OperatorTraits<R (L::*)(Self, A...) const> {};

template <class F>
struct BindingTraits : OperatorTraits<decltype(&F::operator())> {};
template <class R, class C, class... A>
struct BindingTraits<R (C::*)(A...)> {
    using Ret = R;
    using SelfType = C;
    using Args = std::tuple<A...>;
};
template <class R, class C, class... A>
struct BindingTraits<R (C::*)(A...) const> : BindingTraits<R (C::*)(A...)> {};

template <class F, class Self, class Args, std::size_t... I>
Variant callWith(const F& f, Self& self, std::span<Variant> args, std::index_sequence<I...>) {
    using Ret = typename BindingTraits<F>::Ret;
    if constexpr (std::is_void_v<Ret>) {
        std::invoke(f, self, argAs<std::tuple_element_t<I, Args>>(args[I])...);
        return Variant();
    } else {
        return resultOf(std::invoke(f, self, argAs<std::tuple_element_t<I, Args>>(args[I])...));
    }
}

template <class F>
BoundMember bind(std::u16string name, INVOKEKIND kind, F f) {
    using Tr = BindingTraits<F>;
    using Self = std::remove_cv_t<typename Tr::SelfType>;
    using Args = typename Tr::Args;
    constexpr std::size_t n = std::tuple_size_v<Args>;
    BoundMember m;
    m.name = std::move(name);
    m.kind = kind;
    m.self = typeid(Self);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        m.args = {cppArgOf<std::tuple_element_t<I, Args>>()...};
    }(std::make_index_sequence<n>());
    m.result = cppArgOf<typename Tr::Ret>();
    m.call = [f = std::move(f)](void* self, std::span<Variant> args) -> Variant {
        if (args.size() != n) raiseError(errWrongArgumentCount);
        return callWith<F, Self, Args>(f, *static_cast<Self*>(self), args, std::make_index_sequence<n>());
    };
    return m;
}

}  // namespace detail

// A property get, a let, a Set (putref) and a method, each from a lambda whose first parameter
// is the object (T&) or from a member function of T.
template <class F>
BoundMember get(std::u16string name, F f) { return detail::bind(std::move(name), INVOKE_PROPERTYGET, std::move(f)); }
template <class F>
BoundMember let(std::u16string name, F f) { return detail::bind(std::move(name), INVOKE_PROPERTYPUT, std::move(f)); }
template <class F>
BoundMember set(std::u16string name, F f) { return detail::bind(std::move(name), INVOKE_PROPERTYPUTREF, std::move(f)); }
template <class F>
BoundMember method(std::u16string name, F f) { return detail::bind(std::move(name), INVOKE_FUNC, std::move(f)); }

}  // namespace platform::com
