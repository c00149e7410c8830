#pragma once
// The four exports of an in-process COM library, as C functions found by name:
//
//   HRESULT DllGetClassObject(const GUID* rclsid, const GUID* riid, void** ppv);
//   HRESULT DllCanUnloadNow(void);
//   HRESULT DllRegisterServer(void);
//   HRESULT DllUnregisterServer(void);
//
// HRESULT is a 32-bit signed integer; GUID is { uint32_t Data1; uint16_t Data2, Data3;
// uint8_t Data4[8]; }. *ppv receives the interface pointer asked for (IClassFactory), holding a
// reference for the caller.
#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

namespace platform::com {

extern "C" {
using DllGetClassObjectFn = HRESULT (*)(const GUID* rclsid, const GUID* riid, void** ppv);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();
}

inline constexpr char kDllGetClassObject[] = "DllGetClassObject";
inline constexpr char kDllCanUnloadNow[] = "DllCanUnloadNow";
inline constexpr char kDllRegisterServer[] = "DllRegisterServer";
inline constexpr char kDllUnregisterServer[] = "DllUnregisterServer";

}  // namespace platform::com
