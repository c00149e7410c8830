#pragma once
// The bag a user control's ReadProperties and WriteProperties receive: read with a key and a
// default, write with a key, a value and a default (a value equal to its default is not kept).
// Keys are matched without regard to case.
#include <string_view>

#include "platform/com/PropertyBag.h"
#include "platform/com/Variant.h"

namespace platform::forms {

class PropertyBag {
public:
    explicit PropertyBag(com::IPropertyBag* bag) : bag_(bag) {}

    com::Variant ReadProperty(std::u16string_view key,
                              const com::Variant& defaultValue = com::Variant()) const {
        return com::readProperty(bag_, key, defaultValue);
    }
    void WriteProperty(std::u16string_view key, const com::Variant& value,
                       const com::Variant& defaultValue = com::Variant()) {
        com::writeProperty(bag_, key, value, defaultValue);
    }
    com::IPropertyBag* bag() const { return bag_; }

private:
    com::IPropertyBag* bag_;
};

}  // namespace platform::forms
