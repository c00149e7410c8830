#pragma once
// The Flash player's identifiers: those its hosts know it by, and its members' dispatch ids.
#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"

namespace platform::outside {

inline constexpr com::GUID LIBID_ShockwaveFlashObjects =
    com::makeGuid("{42484ECA-CCE6-476E-B61F-7CCB3887F598}");
inline constexpr com::IID IID_IShockwaveFlash =
    com::makeGuid("{D27CDB6C-AE6D-11CF-96B8-444553540000}");
inline constexpr com::IID DIID__IShockwaveFlashEvents =
    com::makeGuid("{D27CDB6D-AE6D-11CF-96B8-444553540000}");
inline constexpr com::CLSID CLSID_ShockwaveFlash =
    com::makeGuid("{D27CDB6E-AE6D-11CF-96B8-444553540000}");

inline constexpr com::DISPID DISPID_ShockwaveFlash_Movie = 102;
inline constexpr com::DISPID DISPID_ShockwaveFlash_Playing = 125;

}  // namespace platform::outside
