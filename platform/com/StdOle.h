#pragma once
// stdole2, the OLE Automation library that every control's type library imports: IUnknown,
// IDispatch and the standard picture (Picture, whose dispatch interface is IPictureDisp).
#include <memory>

#include "platform/com/Dispatch.h"
#include "platform/com/TypeLib.h"

namespace platform::com {

inline constexpr GUID LIBID_stdole = makeGuid("{00020430-0000-0000-C000-000000000046}");

// The picture object's dispatch interface. Its members (stdole2's Picture): Handle (0),
// hPal (2), Type (5), Width (3), Height (4), all read as 32-bit values but Type (16-bit).
struct IPictureDisp : IDispatch {
    static constexpr IID iid = makeGuid("{7BF80981-BF32-101A-8BBB-00AA00300CAB}");
    using Base = IDispatch;
};
inline constexpr CLSID CLSID_StdPicture = makeGuid("{0BE35204-8F91-11CE-9DE3-00AA004BB851}");

inline constexpr DISPID DISPID_PICT_HANDLE = 0;
inline constexpr DISPID DISPID_PICT_HPAL = 2;
inline constexpr DISPID DISPID_PICT_WIDTH = 3;
inline constexpr DISPID DISPID_PICT_HEIGHT = 4;
inline constexpr DISPID DISPID_PICT_TYPE = 5;

// The one shared description of stdole2, version 2.0.
std::shared_ptr<const TypeLib> stdole2();

}  // namespace platform::com
