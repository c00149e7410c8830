#pragma once
// The multimedia sound call as the courseware declares it (winmm's sndPlaySoundA). It is a
// pointer so that tests can hear what the program asks to play.
namespace velmora {

inline constexpr unsigned SND_ASYNC = 1;

using SoundCall = bool (*)(const char* lpszSound, unsigned fuSound);
extern SoundCall sndPlaySoundA;

}  // namespace velmora
