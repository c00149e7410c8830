/*
 * Converts a tagged value to another type and reads or writes through by-reference variants. The
 * public conversions return the stored payload when the tag already fits; otherwise they go
 * through numberOf, which resolves references, parses text and asks objects for their default
 * member, and integer targets then pass through wholeIn for rounding and range. changeType and
 * assignThrough choose among these conversions by target tag, so both follow the same rules. vt_
 * and v_ have to change together, because std::get throws when the payload is not the alternative
 * the tag promises.
 */
#include "platform/com/Variant.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/com/DispatchError.h"
#include "platform/com/NumberText.h"
#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"

namespace platform::com {

namespace {

// A number on its way from one type to another: whole numbers stay exact.
struct Number {
    // Selects the field that counts: i when true, d when false.
    bool whole = true;
    std::int64_t i = 0;
    double d = 0;
    double asDouble() const { return whole ? static_cast<double>(i) : d; }
};

// The value of an object in a typed place is its default member's.
Variant defaultValueOf(const ComPtr<IDispatch>& d) {
    // Checked first because Invoke is called through the pointer.
    if (!d) raiseError(errObjectVariableNotSet);
    DISPPARAMS none;
    Variant result;
    EXCEPINFO info;
    // Both flags are passed so that the default member may be a method or a property.
    HRESULT h = d->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT,
                          DISPATCH_METHOD | DISPATCH_PROPERTYGET, &none, &result, &info, nullptr);
    if (FAILED(h)) raiseDispatchError(h, &info);
    // An object as the default value is refused, so the recursive calls in numberOf and toString
    // go one level deep at most.
    if (result.valueType() == VT_DISPATCH) raiseError(errTypeMismatch);
    return result.value();
}

Number numberOf(const Variant& value) {
    // value() strips the by-reference levels, so the cases below need only plain tags.
    const Variant v = value.value();
    switch (v.vt()) {
        // Empty counts as the whole number 0.
        case VT_EMPTY: return {};
        case VT_NULL: raiseError(errInvalidUseOfNull);
        case VT_I2:
        case VT_I4:
        case VT_UI1:
        // toI4 reads these four tags straight from storage and does not come back here. True
        // arrives as -1.
        case VT_BOOL: return {true, v.toI4(), 0};
        case VT_R4:
        case VT_R8: return {false, 0, v.toR8()};
        case VT_BSTR: {
            auto n = parseNumber(v.bstr());
            if (!n) raiseError(errTypeMismatch);
            // Text with a radix prefix is taken as whole and skips rounding. Decimal text stays
            // floating, so "2.5" is still rounded by wholeIn.
            if (n->radix) return {true, static_cast<std::int64_t>(n->value), 0};
            return {false, 0, n->value};
        }
        case VT_DISPATCH: return numberOf(defaultValueOf(v.toDispatch()));
        default: raiseError(errTypeMismatch);
    }
}

// Both bounds are inclusive. Floating input is rounded before it is compared: with the 32-bit
// bounds 2147483647.4 becomes 2147483647 and fits, while 2147483647.5 becomes 2147483648 and
// overflows.
std::int64_t wholeIn(const Number& n, std::int64_t lo, std::int64_t hi) {
    if (n.whole) {
        if (n.i < lo || n.i > hi) raiseError(errOverflow);
        return n.i;
    }
    // NaN compares false with both bounds, so without this test it would reach the cast, whose
    // result would be undefined.
    if (std::isnan(n.d)) raiseError(errOverflow);
    double r = roundHalfEven(n.d);
    // The callers' bounds need at most 32 bits, which a double holds exactly.
    if (r < static_cast<double>(lo) || r > static_cast<double>(hi)) raiseError(errOverflow);
    return static_cast<std::int64_t>(r);
}

}  // namespace

Variant Variant::null() {
    Variant v;
    v.vt_ = VT_NULL;
    v.v_ = NullTag{};
    return v;
}

VARTYPE Variant::valueType() const {
    if (vt_ == (VT_BYREF | VT_VARIANT)) return std::get<Variant*>(v_)->valueType();
    // Clears only the reference bit, so a referenced byte array still reports VT_ARRAY | VT_UI1.
    return static_cast<VARTYPE>(vt_ & ~VT_BYREF);
}

bool Variant::isNumeric() const {
    switch (valueType()) {
        case VT_I2:
        case VT_I4:
        case VT_R4:
        case VT_R8:
        case VT_UI1:
        case VT_BOOL: return true;
        default: return false;
    }
}

// The result is a snapshot: later changes to the referenced storage do not show in it.
Variant Variant::value() const {
    if (!isByRef()) return *this;
    switch (vt_ & ~VT_BYREF) {
        case VT_I2: return Variant(*std::get<std::int16_t*>(v_));
        // Booleans and 16-bit integers share a storage type, so fromBool is needed to keep the
        // Boolean tag. It also turns any non-zero value into -1.
        case VT_BOOL: return fromBool(*std::get<std::int16_t*>(v_));
        case VT_I4: return Variant(*std::get<std::int32_t*>(v_));
        case VT_R4: return Variant(*std::get<float*>(v_));
        case VT_R8: return Variant(*std::get<double*>(v_));
        case VT_UI1: return Variant(*std::get<std::uint8_t*>(v_));
        case VT_BSTR: return Variant(*std::get<std::u16string*>(v_));
        case VT_ARRAY | VT_UI1: return Variant(*std::get<ByteArray*>(v_));
        case VT_DISPATCH: return Variant(*std::get<ComPtr<IDispatch>*>(v_));
        case VT_UNKNOWN: return Variant(*std::get<ComPtr<IUnknown>*>(v_));
        case VT_VARIANT: return std::get<Variant*>(v_)->value();
        default: raiseError(errTypeMismatch);
    }
}

std::int16_t Variant::toI2() const {
    // By-reference tags carry an extra bit and do not match here; they take the path through
    // numberOf.
    if (vt_ == VT_I2 || vt_ == VT_BOOL) return std::get<std::int16_t>(v_);
    return static_cast<std::int16_t>(wholeIn(numberOf(*this), INT16_MIN, INT16_MAX));
}

// numberOf calls back for I2, BOOL, I4 and UI1, so these must be answered from storage here, or
// the two would recurse without end.
std::int32_t Variant::toI4() const {
    switch (vt_) {
        case VT_I2:
        case VT_BOOL: return std::get<std::int16_t>(v_);
        case VT_I4: return std::get<std::int32_t>(v_);
        case VT_UI1: return std::get<std::uint8_t>(v_);
        default: return static_cast<std::int32_t>(wholeIn(numberOf(*this), INT32_MIN, INT32_MAX));
    }
}

std::uint8_t Variant::toUI1() const {
    if (vt_ == VT_UI1) return std::get<std::uint8_t>(v_);
    // True is -1 as a number and therefore overflows a byte.
    return static_cast<std::uint8_t>(wholeIn(numberOf(*this), 0, 255));
}

// R8 and R4 must be read directly for the same reason as the integer tags in toI4.
double Variant::toR8() const {
    switch (vt_) {
        case VT_R8: return std::get<double>(v_);
        case VT_R4: return std::get<float>(v_);
        default: return numberOf(*this).asDouble();
    }
}

float Variant::toR4() const {
    if (vt_ == VT_R4) return std::get<float>(v_);
    double d = toR8();
    // Only finite values can overflow; infinities and NaN pass on as they are.
    if (std::isfinite(d) && std::abs(d) > FLT_MAX) raiseError(errOverflow);
    return static_cast<float>(d);
}

bool Variant::toBool() const {
    const Variant v = value();
    if (v.vt() == VT_BSTR) {
        // The view borrows the string in v, which lives until the function returns. Only spaces
        // are trimmed.
        std::u16string_view s = v.bstr();
        while (!s.empty() && s.front() == u' ') s.remove_prefix(1);
        while (!s.empty() && s.back() == u' ') s.remove_suffix(1);
        if (equalsNoCase(s, u"True")) return true;
        if (equalsNoCase(s, u"False")) return false;
    }
    // Text that is neither word must be a number: "2" gives True, "yes" raises a type mismatch.
    Number n = numberOf(v);
    // There is no rounding first, so 0.1 is True.
    return n.whole ? n.i != 0 : n.d != 0;
}

std::u16string Variant::toString() const {
    const Variant v = value();
    switch (v.vt()) {
        case VT_EMPTY: return {};
        case VT_NULL: raiseError(errInvalidUseOfNull);
        case VT_I2:
        case VT_I4:
        case VT_UI1: return formatInteger(v.toI4());
        case VT_BOOL: return v.toBool() ? u"True" : u"False";
        case VT_R4: return formatSingle(v.toR4());
        case VT_R8: return formatDouble(v.toR8());
        case VT_BSTR: return v.bstr();
        case VT_DISPATCH: return defaultValueOf(v.toDispatch()).toString();
        default: raiseError(errTypeMismatch);
    }
}

ByteArray Variant::toByteArray() const {
    const Variant v = value();
    if (v.vt() == (VT_ARRAY | VT_UI1)) return v.byteArray();
    if (v.vt() == VT_NULL) raiseError(errInvalidUseOfNull);
    raiseError(errTypeMismatch);
}

ComPtr<IDispatch> Variant::toDispatch() const {
    if (vt_ == VT_DISPATCH) return std::get<ComPtr<IDispatch>>(v_);
    const Variant v = value();
    if (v.vt() == VT_DISPATCH) return v.toDispatch();
    if (v.vt() == VT_UNKNOWN) {
        const auto& u = std::get<ComPtr<IUnknown>>(v.v_);
        // A null object converts to a null IDispatch; only a live object that lacks the interface
        // is an error.
        if (!u) return nullptr;
        auto d = u.as<IDispatch>();
        if (!d) raiseError(errTypeMismatch);
        return d;
    }
    if (v.vt() == VT_NULL) raiseError(errInvalidUseOfNull);
    raiseError(errTypeMismatch);
}

ComPtr<IUnknown> Variant::toUnknown() const {
    const Variant v = value();
    if (v.vt() == VT_UNKNOWN) return std::get<ComPtr<IUnknown>>(v.v_);
    // A plain upcast that takes its own reference, without QueryInterface.
    if (v.vt() == VT_DISPATCH) return ComPtr<IUnknown>(std::get<ComPtr<IDispatch>>(v.v_).get());
    if (v.vt() == VT_NULL) raiseError(errInvalidUseOfNull);
    raiseError(errTypeMismatch);
}

Variant Variant::changeType(VARTYPE vt) const {
    switch (vt) {
        case VT_VARIANT: return value();
        // Empty and Null can be reached only from themselves.
        case VT_EMPTY:
            if (valueType() == VT_EMPTY) return {};
            raiseError(errTypeMismatch);
        case VT_NULL:
            if (valueType() == VT_NULL) return null();
            raiseError(errTypeMismatch);
        case VT_I2: return Variant(toI2());
        case VT_I4: return Variant(toI4());
        case VT_R4: return Variant(toR4());
        case VT_R8: return Variant(toR8());
        case VT_UI1: return Variant(toUI1());
        case VT_BOOL: return Variant(toBool());
        case VT_BSTR: return Variant(toString());
        case VT_ARRAY | VT_UI1: return Variant(toByteArray());
        case VT_DISPATCH: return Variant(toDispatch());
        case VT_UNKNOWN: return Variant(toUnknown());
        default: raiseError(errTypeMismatch);
    }
}

// The conversion finishes before the store, so one that raises leaves the target unchanged.
void Variant::assignThrough(const Variant& v) {
    if (!isByRef()) {
        *this = v;
        return;
    }
    switch (vt_ & ~VT_BYREF) {
        case VT_I2: *std::get<std::int16_t*>(v_) = v.toI2(); break;
        // Writes exactly -1 or 0, whatever number v held.
        case VT_BOOL: *std::get<std::int16_t*>(v_) = v.toVariantBool(); break;
        case VT_I4: *std::get<std::int32_t*>(v_) = v.toI4(); break;
        case VT_R4: *std::get<float*>(v_) = v.toR4(); break;
        case VT_R8: *std::get<double*>(v_) = v.toR8(); break;
        case VT_UI1: *std::get<std::uint8_t*>(v_) = v.toUI1(); break;
        case VT_BSTR: *std::get<std::u16string*>(v_) = v.toString(); break;
        case VT_ARRAY | VT_UI1: *std::get<ByteArray*>(v_) = v.toByteArray(); break;
        case VT_DISPATCH: *std::get<ComPtr<IDispatch>*>(v_) = v.toDispatch(); break;
        case VT_UNKNOWN: *std::get<ComPtr<IUnknown>*>(v_) = v.toUnknown(); break;
        case VT_VARIANT: {
            Variant* target = std::get<Variant*>(v_);
            // ref() flattens references when it makes them, but the target may have become one
            // since, so it is followed again.
            if (target->isByRef()) target->assignThrough(v);
            else *target = v.value();
            break;
        }
        default: raiseError(errTypeMismatch);
    }
}

const std::u16string& Variant::bstr() const {
    // A by-reference string is refused too; callers resolve it with value() first.
    if (vt_ != VT_BSTR) raiseError(errTypeMismatch);
    return std::get<std::u16string>(v_);
}

const ByteArray& Variant::byteArray() const {
    if (vt_ != (VT_ARRAY | VT_UI1)) raiseError(errTypeMismatch);
    return std::get<ByteArray>(v_);
}

bool Variant::sameValue(const Variant& a0, const Variant& b0) {
    const Variant a = a0.value(), b = b0.value();
    // Differing numeric tags meet as doubles, which hold each 32-bit integer and Single exactly.
    // NaN equals nothing, itself included.
    if (a.isNumeric() && b.isNumeric()) return a.toR8() == b.toR8();
    if (a.vt() != b.vt()) return false;
    switch (a.vt()) {
        case VT_EMPTY:
        case VT_NULL: return true;
        case VT_BSTR: return a.bstr() == b.bstr();
        case VT_ARRAY | VT_UI1: return a.byteArray() == b.byteArray();
        case VT_DISPATCH:
        // Interface pointers to one object can differ, so both sides are asked for IUnknown, which
        // COM requires to be the same pointer each time. Two null objects compare equal.
        case VT_UNKNOWN: return a.toUnknown().as<IUnknown>() == b.toUnknown().as<IUnknown>();
        default: return false;
    }
}

}  // namespace platform::com
