#pragma once
// The caller's side of late binding: properties and methods reached by member name or dispatch
// id through IDispatch. Arguments are given in their natural order (a by-reference argument as
// Variant::ref(x), which the callee may change). A failed call raises the run-time error it
// stands for: the callee's own numbered error, 438 for a member the object lacks, 13 for an
// argument of the wrong type, 91 for no object at all.
#include <string_view>
#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

namespace platform::com {

DISPID dispIdOf(IDispatch* object, std::u16string_view name);

// One Invoke with `flags`; returns the result (Empty when there is none).
Variant invokeMember(IDispatch* object, DISPID member, std::uint16_t flags, std::vector<Variant> args = {});

Variant getProperty(IDispatch* object, DISPID member, std::vector<Variant> args = {});
Variant getProperty(IDispatch* object, std::u16string_view name, std::vector<Variant> args = {});
void putProperty(IDispatch* object, DISPID member, Variant value, std::vector<Variant> args = {});
void putProperty(IDispatch* object, std::u16string_view name, Variant value, std::vector<Variant> args = {});
// A Set of an object-valued property (DISPATCH_PROPERTYPUTREF).
void putRefProperty(IDispatch* object, DISPID member, Variant value);
void putRefProperty(IDispatch* object, std::u16string_view name, Variant value);
Variant callMethod(IDispatch* object, DISPID member, std::vector<Variant> args = {});
Variant callMethod(IDispatch* object, std::u16string_view name, std::vector<Variant> args = {});

}  // namespace platform::com
