#pragma once
// The members of the outside controls that the courseware reaches, by dispatch id, as its
// late-bound calls name them: the picture button's caption, the Flash player's movie path and
// playing flag, the media player's file name.
#include <string>

#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"
#include "platform/forms/OleControl.h"

namespace velmora {

inline constexpr platform::com::DISPID DISPID_AresText = platform::com::DISPID_TEXT;  // -517
inline constexpr platform::com::DISPID DISPID_FlashMovie = 102;
inline constexpr platform::com::DISPID DISPID_FlashPlaying = 125;
inline constexpr platform::com::DISPID DISPID_PlayerFileName = 1026;

// The picture button's caption, read back exactly as last written.
inline std::u16string Text(const platform::forms::OleControl& button) {
    return button.get(DISPID_AresText).toString();
}
inline void Text(platform::forms::OleControl& button, std::u16string caption) {
    button.put(DISPID_AresText, platform::com::Variant(std::move(caption)));
}

}  // namespace velmora
