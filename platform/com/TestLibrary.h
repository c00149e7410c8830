#pragma once
// A small type library for the COM layer's own tests, shaped like a control library's: a dual
// interface with every kind of member, an event interface, an enumeration and a coclass.
#include <memory>

#include "platform/com/TypeLib.h"

namespace platform::com::testing {

inline constexpr GUID LIBID_Gadgets = makeGuid("{6D1F0A01-2B7C-4C55-9E11-3A5B00000001}");
inline constexpr IID IID__Gadget = makeGuid("{6D1F0A01-2B7C-4C55-9E11-3A5B00000002}");
inline constexpr IID DIID___Gadget = makeGuid("{6D1F0A01-2B7C-4C55-9E11-3A5B00000003}");
inline constexpr CLSID CLSID_Gadget = makeGuid("{6D1F0A01-2B7C-4C55-9E11-3A5B00000004}");
inline constexpr GUID GUID_BorderKind = makeGuid("{6D1F0A01-2B7C-4C55-9E11-3A5B00000005}");

enum class BorderKind : std::int32_t { None = 0, FixedSingle = 1 };

// Dispatch ids of _Gadget.
inline constexpr DISPID DISPID_Name = 0x68030001;
inline constexpr DISPID DISPID_Count = 0x68030002;
inline constexpr DISPID DISPID_Level = 0x68030003;
inline constexpr DISPID DISPID_Enabled = 0x68030004;
inline constexpr DISPID DISPID_Ratio = 0x68030005;
inline constexpr DISPID DISPID_Data = 0x68030006;
inline constexpr DISPID DISPID_Border = 0x68030007;
inline constexpr DISPID DISPID_Add = 0x60030001;
inline constexpr DISPID DISPID_Twice = 0x60030002;
inline constexpr DISPID DISPID_Fail = 0x60030003;
inline constexpr DISPID DISPID_Picture = 0x60030004;
// Events of __Gadget.
inline constexpr DISPID DISPID_Step = 1;
inline constexpr DISPID DISPID_KeyPress = 2;

std::shared_ptr<const TypeLib> gadgetTypeLib();

}  // namespace platform::com::testing
