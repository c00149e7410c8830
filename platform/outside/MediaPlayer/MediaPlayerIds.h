#pragma once
// The media player's identifiers: those its hosts know it by, and its member's dispatch id.
#include "platform/com/Dispatch.h"
#include "platform/com/Guid.h"

namespace platform::outside {

inline constexpr com::GUID LIBID_MediaPlayer =
    com::makeGuid("{D3917BED-F608-407E-A828-1AC8054B46F4}");
inline constexpr com::IID IID_IMediaPlayer =
    com::makeGuid("{20D4F5E0-5475-11D2-9774-0000F80855E6}");
inline constexpr com::IID DIID__MediaPlayerEvents =
    com::makeGuid("{2D3A4C40-E711-11D0-94AB-0080C74C7E95}");
inline constexpr com::CLSID CLSID_MediaPlayer =
    com::makeGuid("{22D6F312-B0F6-11D0-94AB-0080C74C7E95}");

inline constexpr com::DISPID DISPID_MediaPlayer_FileName = 1026;

}  // namespace platform::outside
