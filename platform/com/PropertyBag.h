#pragma once
// Property bags: where a control keeps its stored properties in its host's data. Read with a key
// and a default gives the stored value or the default; Write with a key, a value and a default
// stores the value unless it equals the default. Keys are matched without regard to case.
//
// PropertyBag is the host's bag: it keeps its entries in write order and turns into bytes (for
// form data) and back. Damaged bytes give error 321 and no bag at all.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

namespace platform::com {

struct IPropertyBag : IUnknown {
    static constexpr IID iid = makeGuid("{55272A00-42CB-11CE-8135-00AA004BB851}");
    using Base = IUnknown;
    // *value = the stored value, or `defaultValue` when `key` is absent.
    virtual HRESULT Read(std::u16string_view key, const Variant& defaultValue, Variant* value) = 0;
    // Stores `value` under `key`; a value equal to `defaultValue` (Variant::sameValue) is not
    // stored, and an entry stored before under that key goes. A value that cannot be stored
    // (an object) gives DISP_E_TYPEMISMATCH.
    virtual HRESULT Write(std::u16string_view key, const Variant& value, const Variant& defaultValue) = 0;
};

// The run time's ReadProperty and WriteProperty: a failure is raised as its run-time error.
Variant readProperty(IPropertyBag* bag, std::u16string_view key, const Variant& defaultValue);
void writeProperty(IPropertyBag* bag, std::u16string_view key, const Variant& value,
                   const Variant& defaultValue);

class PropertyBag : public ComObject<IPropertyBag> {
public:
    using Entry = std::pair<std::u16string, Variant>;

    HRESULT Read(std::u16string_view key, const Variant& defaultValue, Variant* value) override;
    HRESULT Write(std::u16string_view key, const Variant& value, const Variant& defaultValue) override;

    // What is stored, in the order it was first written.
    const std::vector<Entry>& entries() const { return entries_; }
    const Variant* find(std::u16string_view key) const;
    void clear() { entries_.clear(); }

    std::vector<std::uint8_t> toBytes() const;
    // A whole bag from bytes that toBytes made; anything else (truncated, damaged, trailing
    // bytes) raises error 321 "Invalid file format".
    static ComPtr<PropertyBag> fromBytes(std::span<const std::uint8_t> bytes);

private:
    std::vector<Entry> entries_;
};

// The value types a bag keeps: Empty, Null, I2, I4, R4, R8, BOOL, UI1, BSTR, arrays of UI1.
bool storableInBag(const Variant& v);

}  // namespace platform::com
