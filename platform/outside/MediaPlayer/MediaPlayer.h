#pragma once
// The media player (MediaPlayerCtl.MediaPlayer): setting FileName opens the clip and plays it
// at once, its pictures scaled into the player's window (keeping their shape, black around
// them) and its sound on the audio device. The program's folder alone, an empty name, a
// missing file or one that is no clip stops whatever plays and shows nothing; no assignment
// ever fails. At the clip's end its last picture stays.
//
// Stored set: "FileName" (string, ""), opened when the player is loaded at run time.
#include <string>

#include "platform/forms/UserControl.h"
#include "platform/media/VideoPlayer.h"

namespace platform::outside {

class MediaPlayer : public forms::UserControlImpl<MediaPlayer> {
  public:
    MediaPlayer();
    static const forms::UserControlClass& controlClass();
    static const com::DispatchTable& dispatchTable();

    std::u16string FileName() const { return mFileName; }
    void FileName(std::u16string New_FileName);

    void UserControl_ReadProperties(forms::PropertyBag& PropBag) override;
    void UserControl_WriteProperties(forms::PropertyBag& PropBag) override;
    void UserControl_Resize() override;
    void UserControl_Paint() override;
    void UserControl_Terminate() override;

    // For tests: what the engine is doing.
    const media::VideoPlayer& player() const { return mPlayer; }

  private:
    void open();
    void show(const media::VideoFrame& frame);

    std::u16string mFileName;
    media::VideoPlayer mPlayer;
    bool mTerminated = false;
};

}  // namespace platform::outside
