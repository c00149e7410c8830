#pragma once
// What the container learns about a placed control from its type information: the properties
// a developer may browse and edit, and whether it offers an About box.
#include <string>
#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/com/TypeLib.h"
#include "platform/com/Variant.h"

namespace mottlet::container {

struct BrowsableProperty {
    std::u16string Name;
    platform::com::DISPID Id = 0;
    // The type a put takes, VT_EMPTY when the property cannot be assigned from text.
    platform::com::VARTYPE PutType = platform::com::VT_EMPTY;
};

// Properties with a get and no arguments, neither hidden, restricted nor marked non-browsable,
// in the order the interface declares them; none when the control gives no type information.
std::vector<BrowsableProperty> BrowsableProperties(platform::com::IDispatch* control);

// The control's interface has the standard About-box method (dispatch id -552).
bool HasAboutBox(platform::com::IDispatch* control);

// A value as the list shows it: "True", "12", "(No GIF)", "(object)", "(3 bytes)".
std::u16string ValueText(const platform::com::Variant& value);

// Text the developer typed, converted to the property's type by the run time's rules; raises
// type mismatch (13) and overflow (6) as those rules do.
platform::com::Variant ValueFromText(const std::u16string& text, const BrowsableProperty& property);

}  // namespace mottlet::container
