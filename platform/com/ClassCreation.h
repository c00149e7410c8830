#pragma once
// Creating objects by class: the registry's CLSID\{clsid}\InprocServer32 names the library
// file; it is loaded (once), its DllGetClassObject gives the class factory, and the factory
// makes the object. A library is unloaded only when its DllCanUnloadNow says S_OK.
//
//   REGDB_E_CLASSNOTREG        the class is not registered (no InprocServer32)
//   CO_E_DLLNOTFOUND           the library file is missing or cannot be loaded
//   CO_E_ERRORINDLL            the file has no DllGetClassObject
//   CLASS_E_CLASSNOTAVAILABLE  the library does not serve that class
//   CO_E_CLASSSTRING           a ProgID that is not registered (or a malformed "{...}")
#include <string>
#include <string_view>

#include "platform/com/Unknown.h"

namespace platform::com {

HRESULT CLSIDFromProgID(std::u16string_view progId, CLSID* out);  // also takes "{...}"
HRESULT ProgIDFromCLSID(const CLSID& clsid, std::u16string* out);

HRESULT CoGetClassObject(const CLSID& clsid, const IID& riid, void** out);
// `outer` (aggregation) is not offered: non-null gives CLASS_E_NOAGGREGATION.
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, const IID& riid, void** out);

template <class I>
HRESULT CoCreateInstance(const CLSID& clsid, ComPtr<I>* out) {
    return CoCreateInstance(clsid, nullptr, I::iid, out->putVoid());
}

// Asks every loaded library's DllCanUnloadNow and unloads those that say S_OK.
void CoFreeUnusedLibraries();

// The class's MiscStatus for a drawing aspect (1: content), as registration wrote it:
// MiscStatus\<aspect>, else the MiscStatus value; REGDB_E_CLASSNOTREG / REGDB_E_KEYMISSING.
HRESULT OleRegGetMiscStatus(const CLSID& clsid, std::uint32_t aspect, std::uint32_t* status);

// The file registered as the class's in-process server ("" when none).
std::string inprocServerOf(const CLSID& clsid);

}  // namespace platform::com
