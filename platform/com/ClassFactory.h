#pragma once
// IClassFactory: what a library's DllGetClassObject hands out for each of its classes.
#include "platform/com/Unknown.h"

namespace platform::com {

struct IClassFactory : IUnknown {
    static constexpr IID iid = makeGuid("{00000001-0000-0000-C000-000000000046}");
    using Base = IUnknown;

    // A new object of the class, asked for as `riid`. `outer` (aggregation) is not offered:
    // non-null gives CLASS_E_NOAGGREGATION.
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& riid, void** out) = 0;
    // Keeps the library loaded while locked (counted), whether or not objects are alive.
    virtual HRESULT LockServer(bool lock) = 0;
};

}  // namespace platform::com
