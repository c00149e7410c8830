#pragma once
// The road test's library: one control class, Widget, with a dual interface and one event.
#include <memory>

#include "platform/com/TypeLib.h"

namespace comroad {

using platform::com::CLSID;
using platform::com::DISPID;
using platform::com::GUID;
using platform::com::IID;
using platform::com::makeGuid;

inline constexpr GUID LIBID_ComRoad = makeGuid("{3C1D2E40-5F60-4A7B-8C9D-0E1F20304001}");
inline constexpr IID IID__Widget = makeGuid("{3C1D2E40-5F60-4A7B-8C9D-0E1F20304002}");
inline constexpr IID DIID___Widget = makeGuid("{3C1D2E40-5F60-4A7B-8C9D-0E1F20304003}");
inline constexpr CLSID CLSID_Widget = makeGuid("{3C1D2E40-5F60-4A7B-8C9D-0E1F20304004}");
inline constexpr CLSID CLSID_WidgetPage = makeGuid("{3C1D2E40-5F60-4A7B-8C9D-0E1F20304005}");

inline constexpr DISPID DISPID_Caption = 0x68030001;
inline constexpr DISPID DISPID_Add = 0x60030001;
inline constexpr DISPID DISPID_Fire = 0x60030002;
inline constexpr DISPID DISPID_Fail = 0x60030003;
inline constexpr DISPID DISPID_Ping = 1;

inline constexpr std::uint32_t kToolboxBitmap = 30000;
inline constexpr std::uint32_t kMiscStatus = 0x20191;

// Built at build time into the library's TYPELIB resource; the library itself reads that.
std::shared_ptr<const platform::com::TypeLib> widgetTypeLib();

}  // namespace comroad
