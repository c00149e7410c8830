#pragma once
// The Flash player (ShockwaveFlashObjectsCtl.ShockwaveFlash). No SWF player is available to a
// native program here, so it plays nothing: its window stays empty, and neither a movie path
// (any path, a missing file or a folder included) nor the playing flag ever fails. Both read
// back as last set.
//
// Stored set: "Movie" (string, "") and "Playing" (Boolean, False).
#include <string>

#include "platform/forms/UserControl.h"

namespace platform::outside {

class ShockwaveFlash : public forms::UserControlImpl<ShockwaveFlash> {
  public:
    ShockwaveFlash();
    static const forms::UserControlClass& controlClass();
    static const com::DispatchTable& dispatchTable();

    std::u16string Movie() const { return mMovie; }
    void Movie(std::u16string New_Movie);
    bool Playing() const { return mPlaying; }
    void Playing(bool New_Playing);

    void UserControl_ReadProperties(forms::PropertyBag& PropBag) override;
    void UserControl_WriteProperties(forms::PropertyBag& PropBag) override;

  private:
    std::u16string mMovie;
    bool mPlaying = false;
};

}  // namespace platform::outside
