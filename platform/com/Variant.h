#pragma once
// VARIANT: the run time's value of any type, with the conversions it makes when a value meets
// a typed place (a parameter, a property, a variable), each raising the run time's numbered
// error: 13 type mismatch, 6 overflow, 94 invalid use of Null.
//
// A by-reference variant (VT_BYREF | t) points at storage that its creator keeps alive for the
// call; a callee that writes through it changes what the caller sees afterwards.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/com/ByteArray.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Unknown.h"

namespace platform::com {

using VARTYPE = std::uint16_t;

inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_NULL = 1;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_R4 = 4;
inline constexpr VARTYPE VT_R8 = 5;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_DISPATCH = 9;
inline constexpr VARTYPE VT_ERROR = 10;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_VARIANT = 12;
inline constexpr VARTYPE VT_UNKNOWN = 13;
inline constexpr VARTYPE VT_UI1 = 17;
// Types that occur only in type descriptions, never in a variant.
inline constexpr VARTYPE VT_VOID = 24;
inline constexpr VARTYPE VT_HRESULT = 25;
inline constexpr VARTYPE VT_PTR = 26;
inline constexpr VARTYPE VT_SAFEARRAY = 27;
inline constexpr VARTYPE VT_USERDEFINED = 29;
// Modifiers.
inline constexpr VARTYPE VT_ARRAY = 0x2000;
inline constexpr VARTYPE VT_BYREF = 0x4000;
inline constexpr VARTYPE VT_TYPEMASK = 0x0FFF;

using VARIANT_BOOL = std::int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

class Variant {
public:
    Variant() = default;  // Empty
    static Variant null();

    Variant(std::int16_t v) : vt_(VT_I2), v_(v) {}
    Variant(std::int32_t v) : vt_(VT_I4), v_(v) {}
    Variant(float v) : vt_(VT_R4), v_(v) {}
    Variant(double v) : vt_(VT_R8), v_(v) {}
    Variant(bool v) : vt_(VT_BOOL), v_(static_cast<std::int16_t>(v ? VARIANT_TRUE : VARIANT_FALSE)) {}
    Variant(std::uint8_t v) : vt_(VT_UI1), v_(v) {}
    Variant(std::u16string v) : vt_(VT_BSTR), v_(std::move(v)) {}
    Variant(std::u16string_view v) : Variant(std::u16string(v)) {}
    Variant(const char16_t* v) : Variant(std::u16string(v)) {}
    Variant(const char*) = delete;  // say which code page: fromUtf8(...)
    Variant(ByteArray v) : vt_(VT_ARRAY | VT_UI1), v_(std::move(v)) {}
    Variant(ComPtr<IDispatch> v) : vt_(VT_DISPATCH), v_(std::move(v)) {}
    Variant(ComPtr<IUnknown> v) : vt_(VT_UNKNOWN), v_(std::move(v)) {}
    template <class I>
        requires(std::is_base_of_v<IUnknown, I> && !std::is_same_v<I, IUnknown> &&
                 !std::is_same_v<I, IDispatch>)
    Variant(const ComPtr<I>& v) {
        if constexpr (std::is_base_of_v<IDispatch, I>) {
            vt_ = VT_DISPATCH;
            v_ = ComPtr<IDispatch>(v.get());
        } else {
            vt_ = VT_UNKNOWN;
            v_ = ComPtr<IUnknown>(v.get());
        }
    }
    // A VARIANT_BOOL held as a Boolean, not as a 16-bit integer.
    static Variant fromBool(VARIANT_BOOL v) { return Variant(v != VARIANT_FALSE); }

    // By-reference forms: the variant points at `target`, which must outlive it.
    static Variant ref(std::int16_t& target) { return Variant(VT_BYREF | VT_I2, &target); }
    static Variant ref(std::int32_t& target) { return Variant(VT_BYREF | VT_I4, &target); }
    static Variant ref(float& target) { return Variant(VT_BYREF | VT_R4, &target); }
    static Variant ref(double& target) { return Variant(VT_BYREF | VT_R8, &target); }
    static Variant ref(std::uint8_t& target) { return Variant(VT_BYREF | VT_UI1, &target); }
    static Variant refBool(VARIANT_BOOL& target) { return Variant(VT_BYREF | VT_BOOL, &target); }
    static Variant ref(std::u16string& target) { return Variant(VT_BYREF | VT_BSTR, &target); }
    static Variant ref(ByteArray& target) { return Variant(VT_BYREF | VT_ARRAY | VT_UI1, &target); }
    static Variant ref(ComPtr<IDispatch>& target) { return Variant(VT_BYREF | VT_DISPATCH, &target); }
    static Variant ref(ComPtr<IUnknown>& target) { return Variant(VT_BYREF | VT_UNKNOWN, &target); }
    // A reference to a variant that is itself a reference refers to what that one refers to.
    static Variant ref(Variant& target) {
        return target.isByRef() ? target : Variant(VT_BYREF | VT_VARIANT, &target);
    }

    VARTYPE vt() const { return vt_; }
    bool isByRef() const { return (vt_ & VT_BYREF) != 0; }
    // The type of the value, seen through every by-reference level.
    VARTYPE valueType() const;
    bool isEmpty() const { return valueType() == VT_EMPTY; }
    bool isNull() const { return valueType() == VT_NULL; }
    bool isObject() const { return valueType() == VT_DISPATCH || valueType() == VT_UNKNOWN; }
    bool isByteArray() const { return valueType() == (VT_ARRAY | VT_UI1); }
    bool isString() const { return valueType() == VT_BSTR; }
    bool isNumeric() const;  // I2, I4, R4, R8, UI1 or BOOL

    // A copy of the value with every by-reference level resolved.
    Variant value() const;

    // The run time's conversions, through by-reference levels. Null raises 94; a value of
    // another kind 13; a number outside the target's range 6. Floating values become integers
    // rounded half to even; strings are read as numbers as the run time reads them.
    std::int16_t toI2() const;
    std::int32_t toI4() const;
    float toR4() const;
    double toR8() const;
    std::uint8_t toUI1() const;
    bool toBool() const;
    VARIANT_BOOL toVariantBool() const { return toBool() ? VARIANT_TRUE : VARIANT_FALSE; }
    std::u16string toString() const;
    ByteArray toByteArray() const;
    ComPtr<IDispatch> toDispatch() const;
    ComPtr<IUnknown> toUnknown() const;
    // The same value as type `vt` (VT_VARIANT: the value itself); raises as the conversions do.
    Variant changeType(VARTYPE vt) const;

    // For a by-reference variant: stores `v` where it points, converted to the type it points
    // at (a VARIANT target takes `v` as it is). For any other variant: assignment.
    void assignThrough(const Variant& v);

    // The storage a by-reference variant points at, when it is of exactly type T
    // (VARIANT_BOOL targets: use refBoolTarget); nullptr otherwise.
    template <class T>
    T* refTarget() const {
        if (!isByRef() || vt_ == (VT_BYREF | VT_BOOL)) return nullptr;
        auto p = std::get_if<T*>(&v_);
        return p ? *p : nullptr;
    }
    VARIANT_BOOL* refBoolTarget() const {
        return vt_ == (VT_BYREF | VT_BOOL) ? std::get<std::int16_t*>(v_) : nullptr;
    }

    // Raw access to a non-reference value of exactly that type; anything else raises 13.
    const std::u16string& bstr() const;
    const ByteArray& byteArray() const;

    // The equality a property bag uses to leave out a value equal to its default: numbers
    // (Booleans as -1 and 0) compare by value, strings exactly, arrays element by element,
    // objects by identity; Empty and Null equal only themselves; kinds never mix.
    static bool sameValue(const Variant& a, const Variant& b);

private:
    struct NullTag {
        friend bool operator==(NullTag, NullTag) { return true; }
    };
    using Storage =
        std::variant<std::monostate, NullTag, std::int16_t, std::int32_t, float, double,
                     std::uint8_t, std::u16string, ByteArray, ComPtr<IDispatch>, ComPtr<IUnknown>,
                     std::int16_t*, std::int32_t*, float*, double*, std::uint8_t*,
                     std::u16string*, ByteArray*, ComPtr<IDispatch>*, ComPtr<IUnknown>*, Variant*>;

    template <class P>
    Variant(VARTYPE vt, P* target) : vt_(vt), v_(target) {}

    VARTYPE vt_ = VT_EMPTY;
    Storage v_;
};

}  // namespace platform::com
