#pragma once
// Reads one property of form data into the type its control wants; a value of the wrong kind is
// a FormDataError naming the line.
#include <span>
#include <string>
#include <string_view>

#include "platform/forms/Color.h"
#include "platform/forms/FormData.h"
#include "platform/forms/FormSource.h"

namespace platform::forms {

class DesignReader {
public:
    DesignReader(const FormProperty& p, const FormSource& source) : p_(p), source_(source) {}

    bool is(std::string_view key) const;
    const FormProperty& property() const { return p_; }
    const FormSource& source() const { return source_; }

    float single() const;
    double real() const;
    long long integer(long long lo, long long hi) const;
    bool boolean() const;
    std::u16string text() const;
    OLE_COLOR color() const;
    com::GUID guid() const;
    // The bytes of a `file "name"` value.
    std::span<const std::uint8_t> asset() const;

    [[noreturn]] void fail(const std::string& message) const;

private:
    const FormProperty& p_;
    const FormSource& source_;
};

}  // namespace platform::forms
