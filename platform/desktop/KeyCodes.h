#pragma once
// The run time's virtual key codes and shift states from GDK's key values and modifier states.
#include <cstdint>

namespace platform::desktop {

// The virtual key of a key value as the unshifted layout gives it ('A' for a and A, '1' for 1,
// vbKeyReturn for Return, the numeric pad's own codes); 0 for a key that has none.
short virtualKey(unsigned keyval);

// vbShiftMask, vbCtrlMask and vbAltMask from a GDK modifier state. X reports the state from
// before the event, so a modifier key's own press already counts and its release no longer does.
short shiftState(unsigned gdkState, short virtualKey, bool down);

// The character a key types that an input method leaves alone: Enter 13, Backspace 8,
// Escape 27 and Ctrl with a letter 1 to 26; 0 for any other key.
char16_t controlCharacter(short virtualKey, short shift);

}  // namespace platform::desktop
