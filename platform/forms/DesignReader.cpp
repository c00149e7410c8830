/*
 * Turns one parsed form-data property into the C++ type a control asks for, checking the value's
 * kind first. The numeric readers all go through real(), so an untyped number and a typed i2, i4,
 * ui1, r4 or r8 value are accepted alike. Every mismatch ends in fail(), which throws with the
 * source's name, the line and the key, so no reader returns a substitute value.
 */
#include "platform/forms/DesignReader.h"

#include <cmath>
#include <limits>

#include "platform/com/Strings.h"

namespace platform::forms {

bool DesignReader::is(std::string_view key) const {
    return com::equalsNoCase(com::fromUtf8(p_.key), com::fromUtf8(key));
}

void DesignReader::fail(const std::string& message) const {
    throw FormDataError(std::string(source_.name), p_.line, p_.key + ": " + message);
}

double DesignReader::real() const {
    switch (p_.value.kind) {
        case ValueKind::Number:
        case ValueKind::I2:
        case ValueKind::I4:
        case ValueKind::UI1:
        case ValueKind::R4:
        case ValueKind::R8: return p_.value.number;
        default: fail("expected a number");
    }
}

// The range is tested before the cast because converting a double beyond float's range is
// undefined.
float DesignReader::single() const {
    double v = real();
    if (std::fabs(v) > std::numeric_limits<float>::max()) fail("number out of range");
    return static_cast<float>(v);
}

// Both bounds are inclusive, and 2.5 is refused because it differs from its floor, 2.
long long DesignReader::integer(long long lo, long long hi) const {
    double v = real();
    if (v != std::floor(v) || v < static_cast<double>(lo) || v > static_cast<double>(hi))
        fail("expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<long long>(v);
}

bool DesignReader::boolean() const {
    if (p_.value.kind == ValueKind::Boolean || p_.value.kind == ValueKind::Bool)
        return p_.value.boolean;
    // Only an untyped number may stand for a truth value, and only as 0, 1 or -1; a typed i2 -1 is
    // refused.
    if (p_.value.kind == ValueKind::Number && (p_.value.number == 0 || p_.value.number == -1 ||
                                               p_.value.number == 1))
        return p_.value.number != 0;
    fail("expected True or False");
}

std::u16string DesignReader::text() const {
    if (p_.value.kind == ValueKind::String || p_.value.kind == ValueKind::Str) return p_.value.text;
    fail("expected a string");
}

// Going through long long keeps colours with the top bit set positive: 0x80000005 arrives as
// 2147483653 and passes the range check.
OLE_COLOR DesignReader::color() const {
    return static_cast<OLE_COLOR>(integer(0, 0xFFFFFFFFll));
}

com::GUID DesignReader::guid() const {
    if (p_.value.kind != ValueKind::Guid) fail("expected a {GUID}");
    return p_.value.guid;
}

// The span owns nothing, so the asset's bytes must outlive its use.
std::span<const std::uint8_t> DesignReader::asset() const {
    if (p_.value.kind != ValueKind::File) fail("expected file \"name\"");
    const FormAsset* a = source_.asset(p_.value.file);
    if (!a) fail("the form data has no asset named \"" + p_.value.file + "\"");
    return a->bytes;
}

}  // namespace platform::forms
