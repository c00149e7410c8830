#pragma once
// Message boxes, shown through the backend (a native dialog, or the headless script). The loop
// runs while a box is open, so every timer keeps ticking.
#include <string>
#include <string_view>

namespace platform::forms {

// Buttons.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
// Icons.
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
// Default button.
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;
// Results.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// Shows a modal box; the title defaults to the program's name. Returns vbOK, vbCancel, ...
int MsgBox(std::u16string_view prompt, int buttons = vbOKOnly, std::u16string_view title = {});

// The buttons of a style, in order, as results (vbYesNo: vbYes, vbNo).
std::u16string_view msgBoxButtonsText(int style);  // "OK", "OK|Cancel", ...
int msgBoxButton(int style, int position);          // the result of the button at position 0..2
int msgBoxDefault(int style);                       // the result of the default button
int msgBoxIcon(int style);                          // vbCritical, ... or 0

}  // namespace platform::forms
