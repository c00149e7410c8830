#pragma once
// IDispatch: late-bound access to an object's members by dispatch id, as hosts, property pages
// and event sinks use it. Arguments travel in DISPPARAMS in reverse order (the last argument
// first), a property put's value carries the named argument DISPID_PROPERTYPUT, and a run-time
// error comes back as DISP_E_EXCEPTION with its number in EXCEPINFO.
#include <cstdint>
#include <span>
#include <string>

#include "platform/com/Unknown.h"

namespace platform::com {

class Variant;
struct TypeInfoRef;

using DISPID = std::int32_t;
using MEMBERID = DISPID;
using LCID = std::uint32_t;

inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr LCID LOCALE_EN_US = 0x0409;

inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_VALUE = 0;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;
inline constexpr DISPID DISPID_NEWENUM = -4;
inline constexpr DISPID DISPID_ENABLED = -514;
inline constexpr DISPID DISPID_TEXT = -517;
inline constexpr DISPID DISPID_CAPTION = -518;
inline constexpr DISPID DISPID_ABOUTBOX = -552;

// Invoke flags; a get may be asked together with a method call (DISPATCH_METHOD |
// DISPATCH_PROPERTYGET), as a caller does that cannot tell the two apart.
inline constexpr std::uint16_t DISPATCH_METHOD = 0x1;
inline constexpr std::uint16_t DISPATCH_PROPERTYGET = 0x2;
inline constexpr std::uint16_t DISPATCH_PROPERTYPUT = 0x4;
inline constexpr std::uint16_t DISPATCH_PROPERTYPUTREF = 0x8;

struct DISPPARAMS {
    Variant* rgvarg = nullptr;  // cArgs arguments, the last one first
    DISPID* rgdispidNamedArgs = nullptr;
    unsigned cArgs = 0;
    unsigned cNamedArgs = 0;
};

struct EXCEPINFO {
    std::uint16_t wCode = 0;
    std::u16string bstrSource;
    std::u16string bstrDescription;
    std::u16string bstrHelpFile;
    std::uint32_t dwHelpContext = 0;
    HRESULT scode = S_OK;
};

struct IDispatch : IUnknown {
    static constexpr IID iid = makeGuid("{00020400-0000-0000-C000-000000000046}");
    using Base = IUnknown;

    virtual HRESULT GetTypeInfoCount(unsigned* count) = 0;
    virtual HRESULT GetTypeInfo(unsigned index, LCID lcid, TypeInfoRef* out) = 0;
    // Member names are matched without regard to case; ids[i] answers names[i].
    virtual HRESULT GetIDsOfNames(const IID& riid, std::span<const std::u16string> names, LCID lcid,
                                  DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID member, const IID& riid, LCID lcid, std::uint16_t flags,
                           DISPPARAMS* params, Variant* result, EXCEPINFO* excepInfo,
                           unsigned* argErr) = 0;
};

// IID_NULL, which GetIDsOfNames and Invoke expect as their reserved interface argument.
inline constexpr IID IID_NULL{};

}  // namespace platform::com
