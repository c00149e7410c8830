#pragma once
// The picture button's identifiers: those its hosts know it by, and its members' dispatch ids.
#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"

namespace platform::outside {

inline constexpr com::GUID LIBID_ARESBUTTONLib =
    com::makeGuid("{C6E3D53B-A3C0-47F8-B70B-BE87803C732F}");
inline constexpr com::IID IID__AresButton = com::makeGuid("{F4732CE4-9A6C-11D2-8018-0080AD70A386}");
inline constexpr com::IID DIID___AresButton =
    com::makeGuid("{F4732CE5-9A6C-11D2-8018-0080AD70A386}");
inline constexpr com::CLSID CLSID_AresButton =
    com::makeGuid("{F4732CE6-9A6C-11D2-8018-0080AD70A386}");

// The standard ids of a button's caption, enabled state and click.
inline constexpr com::DISPID DISPID_AresButton_Text = com::DISPID_TEXT;        // -517
inline constexpr com::DISPID DISPID_AresButton_Enabled = com::DISPID_ENABLED;  // -514
inline constexpr com::DISPID DISPID_AresButton_Click = -600;

}  // namespace platform::outside
