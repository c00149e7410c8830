/*
 * Translates GDK key values and modifier bits into virtual key codes, shift masks and control
 * characters. The functions keep no state and build on each other: the code from virtualKey is an
 * input of shiftState, and both results are inputs of controlCharacter. Keys whose codes follow a
 * regular run are computed, the others are looked up in a table.
 */
#include "platform/desktop/KeyCodes.h"

#include <gdk/gdk.h>

#include "platform/forms/Backend.h"

namespace platform::desktop {

namespace {

struct KeyPair {
    unsigned keyval;
    short vk;
};

// Keys whose code is not their character.
constexpr KeyPair kKeys[] = {
    {GDK_KEY_BackSpace, 8},
    {GDK_KEY_Tab, 9},
    {GDK_KEY_ISO_Left_Tab, 9},
    {GDK_KEY_Clear, 12},
    {GDK_KEY_Return, 13},
    {GDK_KEY_KP_Enter, 13},
    {GDK_KEY_Shift_L, 16},
    {GDK_KEY_Shift_R, 16},
    {GDK_KEY_Control_L, 17},
    {GDK_KEY_Control_R, 17},
    {GDK_KEY_Alt_L, 18},
    {GDK_KEY_Alt_R, 18},
    {GDK_KEY_ISO_Level3_Shift, 18},
    {GDK_KEY_Meta_L, 18},
    {GDK_KEY_Meta_R, 18},
    {GDK_KEY_Pause, 19},
    {GDK_KEY_Caps_Lock, 20},
    {GDK_KEY_Escape, 27},
    {GDK_KEY_space, 32},
    {GDK_KEY_KP_Space, 32},
    {GDK_KEY_Page_Up, 33},
    {GDK_KEY_KP_Page_Up, 33},
    {GDK_KEY_Page_Down, 34},
    {GDK_KEY_KP_Page_Down, 34},
    {GDK_KEY_End, 35},
    {GDK_KEY_KP_End, 35},
    {GDK_KEY_Home, 36},
    {GDK_KEY_KP_Home, 36},
    {GDK_KEY_Left, 37},
    {GDK_KEY_KP_Left, 37},
    {GDK_KEY_Up, 38},
    {GDK_KEY_KP_Up, 38},
    {GDK_KEY_Right, 39},
    {GDK_KEY_KP_Right, 39},
    {GDK_KEY_Down, 40},
    {GDK_KEY_KP_Down, 40},
    {GDK_KEY_Select, 41},
    {GDK_KEY_Print, 44},
    {GDK_KEY_Insert, 45},
    {GDK_KEY_KP_Insert, 45},
    {GDK_KEY_Delete, 46},
    {GDK_KEY_KP_Delete, 46},
    {GDK_KEY_Help, 47},
    {GDK_KEY_KP_Begin, 12},
    {GDK_KEY_Super_L, 91},
    {GDK_KEY_Super_R, 92},
    {GDK_KEY_Menu, 93},
    {GDK_KEY_KP_Multiply, 106},
    {GDK_KEY_KP_Add, 107},
    {GDK_KEY_KP_Separator, 108},
    {GDK_KEY_KP_Subtract, 109},
    {GDK_KEY_KP_Decimal, 110},
    {GDK_KEY_KP_Divide, 111},
    {GDK_KEY_Num_Lock, 144},
    {GDK_KEY_Scroll_Lock, 145},
    {GDK_KEY_semicolon, 186},
    {GDK_KEY_equal, 187},
    {GDK_KEY_comma, 188},
    {GDK_KEY_minus, 189},
    {GDK_KEY_period, 190},
    {GDK_KEY_slash, 191},
    {GDK_KEY_grave, 192},
    {GDK_KEY_bracketleft, 219},
    {GDK_KEY_backslash, 220},
    {GDK_KEY_bracketright, 221},
    {GDK_KEY_apostrophe, 222},
};

}  // namespace

// The runs are tried before the table. A shifted symbol such as exclam is in neither and gives 0,
// so the caller has to pass the key value of the unshifted layout to get that key's code.
short virtualKey(unsigned keyval) {
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z)
        return static_cast<short>('A' + (keyval - GDK_KEY_a));
    if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) return static_cast<short>(keyval);
    if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) return static_cast<short>(keyval);
    // Keypad digits have codes apart from the main row: KP_3 gives 96 + 3 = 99, while 3 gives 51.
    if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9)
        return static_cast<short>(96 + (keyval - GDK_KEY_KP_0));
    // F5 gives 112 + 4 = 116.
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24)
        return static_cast<short>(112 + (keyval - GDK_KEY_F1));
    for (const auto& k : kKeys)
        if (k.keyval == keyval) return k.vk;
    return 0;
}

short shiftState(unsigned gdkState, short vk, bool down) {
    short shift = 0;
    if (gdkState & GDK_SHIFT_MASK) shift |= forms::vbShiftMask;
    if (gdkState & GDK_CONTROL_MASK) shift |= forms::vbCtrlMask;
    if (gdkState & GDK_MOD1_MASK) shift |= forms::vbAltMask;
    // The bit that stands for the key itself; 0 when the key is no modifier, and the state then
    // passes unchanged.
    short own = vk == 16   ? forms::vbShiftMask
                : vk == 17 ? forms::vbCtrlMask
                : vk == 18 ? forms::vbAltMask
                           : 0;
    // Just the key's own bit is corrected. Ctrl pressed while Shift is held arrives with the Shift
    // bit alone and leaves with both.
    if (own) shift = down ? static_cast<short>(shift | own) : static_cast<short>(shift & ~own);
    return shift;
}

// The order of the checks matters: Alt suppresses the character even with Ctrl held, and Ctrl with
// Enter, Backspace or Escape gives 0 because the switch is not reached.
char16_t controlCharacter(short vk, short shift) {
    if (shift & forms::vbAltMask) return 0;
    // Ctrl+C gives 67 - 65 + 1 = 3.
    if (shift & forms::vbCtrlMask)
        return vk >= 'A' && vk <= 'Z' ? static_cast<char16_t>(vk - 'A' + 1) : 0;
    switch (vk) {
        case 8:
            return 8;
        case 13:
            return 13;
        case 27:
            return 27;
        default:
            return 0;
    }
}

}  // namespace platform::desktop
