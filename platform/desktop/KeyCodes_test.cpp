// Key values to virtual keys, shift states and the characters keys type outside input methods.
#include "platform/desktop/KeyCodes.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include "platform/forms/Backend.h"

namespace platform::desktop {
namespace {

using forms::vbAltMask;
using forms::vbCtrlMask;
using forms::vbShiftMask;

// The cases take ends of the computed runs, such as keypad 0 and 9, and samples from the table.
// The last two key values have no code and must give 0.
TEST(KeyCodes, VirtualKeysOfTheUnshiftedLayout) {
    struct Case {
        unsigned keyval;
        short vk;
    } cases[] = {
        {GDK_KEY_a, 'A'},      {GDK_KEY_Z, 'Z'},         {GDK_KEY_0, '0'},
        {GDK_KEY_9, '9'},      {GDK_KEY_Tab, 9},         {GDK_KEY_ISO_Left_Tab, 9},
        {GDK_KEY_Return, 13},  {GDK_KEY_KP_Enter, 13},   {GDK_KEY_Escape, 27},
        {GDK_KEY_space, 32},   {GDK_KEY_BackSpace, 8},   {GDK_KEY_Left, 37},
        {GDK_KEY_Down, 40},    {GDK_KEY_Delete, 46},     {GDK_KEY_F1, 112},
        {GDK_KEY_F12, 123},    {GDK_KEY_KP_0, 96},       {GDK_KEY_KP_9, 105},
        {GDK_KEY_KP_Add, 107}, {GDK_KEY_Shift_R, 16},    {GDK_KEY_Control_L, 17},
        {GDK_KEY_Alt_L, 18},   {GDK_KEY_semicolon, 186}, {GDK_KEY_apostrophe, 222},
        {GDK_KEY_exclam, 0},   {GDK_KEY_VoidSymbol, 0},
    };
    // A failure prints the key value in hexadecimal, which tells the rows of the table apart.
    for (const auto& c : cases) EXPECT_EQ(virtualKey(c.keyval), c.vk) << std::hex << c.keyval;
}

TEST(KeyCodes, ShiftStateCountsAModifierKeyOnItsOwnPressOnly) {
    EXPECT_EQ(shiftState(GDK_SHIFT_MASK | GDK_MOD1_MASK, 'A', true), vbShiftMask | vbAltMask);
    // MOD2 is no Shift, Ctrl or Alt, so it must not reach the result.
    EXPECT_EQ(shiftState(GDK_CONTROL_MASK | GDK_MOD2_MASK, 'A', false), vbCtrlMask);
    // X gives the state before the event.
    EXPECT_EQ(shiftState(0, 16, true), vbShiftMask);
    // The state still holds the Shift bit while Shift is being released; it has to be cleared.
    EXPECT_EQ(shiftState(GDK_SHIFT_MASK, 16, false), 0);
    // The Shift bit comes from the state, the Ctrl bit from the key going down.
    EXPECT_EQ(shiftState(GDK_SHIFT_MASK, 17, true), vbShiftMask | vbCtrlMask);
    EXPECT_EQ(shiftState(GDK_MOD1_MASK, 18, false), 0);
}

TEST(KeyCodes, ControlCharacters) {
    EXPECT_EQ(controlCharacter(13, 0), 13);
    EXPECT_EQ(controlCharacter(8, vbShiftMask), 8);
    EXPECT_EQ(controlCharacter(27, 0), 27);
    EXPECT_EQ(controlCharacter('A', vbCtrlMask), 1);
    // Shift does not change a Ctrl letter: 90 - 65 + 1 = 26.
    EXPECT_EQ(controlCharacter('Z', vbCtrlMask | vbShiftMask), 26);
    EXPECT_EQ(controlCharacter('A', 0), 0);  // the input method types letters
    EXPECT_EQ(controlCharacter('A', vbAltMask), 0);
    EXPECT_EQ(controlCharacter(9, 0), 0);  // Tab moves the focus and types nothing
    // Ctrl gives a character with letters alone, so a digit gives 0.
    EXPECT_EQ(controlCharacter('1', vbCtrlMask), 0);
}

}  // namespace
}  // namespace platform::desktop
