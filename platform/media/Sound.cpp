/*
 * Forwards to the single SoundPlayer, which is created on first use, even by a status query.
 */
#include "platform/media/Sound.h"

#include "platform/media/SoundPlayer.h"

namespace platform::media {

bool sndPlaySoundA(const char* lpszSound, unsigned fuSound) {
    return SoundPlayer::instance().play(lpszSound, fuSound);
}

SoundStatus soundStatus() {
    return SoundPlayer::instance().status();
}

}  // namespace platform::media
