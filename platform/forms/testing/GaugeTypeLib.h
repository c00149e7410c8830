/*
 * Declares the identifiers that the gauge's type library is built from, and the function that
 * hands out the shared library.
 */
#pragma once
// The test control's type library: the dual interface _Gauge, the events __Gauge, the coclass.
#include <memory>

#include "platform/com/TypeLib.h"

namespace platform::forms::testing {

inline constexpr com::GUID LIBID_GaugeLib = com::makeGuid("{3E5B2C40-7A1D-4E8F-9B21-6C0D00000001}");
inline constexpr com::IID IID__Gauge = com::makeGuid("{3E5B2C40-7A1D-4E8F-9B21-6C0D00000002}");
inline constexpr com::IID DIID___Gauge = com::makeGuid("{3E5B2C40-7A1D-4E8F-9B21-6C0D00000003}");
inline constexpr com::CLSID CLSID_Gauge = com::makeGuid("{3E5B2C40-7A1D-4E8F-9B21-6C0D00000004}");

// Each value serves both the get and the put of its property, so the four must stay distinct.
inline constexpr com::DISPID DISPID_Value = 0x68030001;
inline constexpr com::DISPID DISPID_Caption = 0x68030002;
inline constexpr com::DISPID DISPID_Running = 0x68030003;
inline constexpr com::DISPID DISPID_Border = 0x68030004;

std::shared_ptr<const com::TypeLib> gaugeTypeLib();

}  // namespace platform::forms::testing
