#pragma once
// The platform's Windows multimedia sound call.
#include <cstdint>
#include <string>

namespace platform::media {

inline constexpr unsigned SND_SYNC = 0x0000;       // play to the end before returning
inline constexpr unsigned SND_ASYNC = 0x0001;      // return at once; the sound plays on
inline constexpr unsigned SND_NODEFAULT = 0x0002;  // no default sound for a bad file

// Plays the wave file at lpszSound, a Windows-style "ANSI" path (UTF-8, backslashes as
// folder separators). A new call ends the sound of the one before; a null path only stops.
// A file that is missing or not a readable wave plays the default sound instead, unless
// SND_NODEFAULT is given. True when a sound was started (or, for a null path, stopped).
// Never waits for the sound output to open: with SND_ASYNC it returns at once.
bool sndPlaySoundA(const char* lpszSound, unsigned fuSound);

// What the sound call is doing, for tests and diagnostics.
enum class SoundSource { None, File, Default };
struct SoundStatus {
    SoundSource source = SoundSource::None;  // what plays now
    std::string path;                        // the native path, while a file plays
    std::uint64_t started = 0;               // sounds started since the program began
    std::uint64_t completed = 0;             // sounds that played to their end
    std::uint64_t buffers = 0;               // buffers of the current sound that reached the sink
};
SoundStatus soundStatus();

}  // namespace platform::media
