/*
 * Draws the 32 x 32 hand pointer as rows of text and lets fromRows turn them into palette indices
 * and a transparency mask. The result goes to encodeCursor together with the hot spot constants
 * from MottletArt.h, which are not derived from the drawing. Moving the fingertip here therefore
 * means changing kHandHotX and kHandHotY as well.
 */
#include "control/art/MottletArt.h"

namespace mottlet::art {

// The position of a letter in the key string is its index in kStandard16: k is 0 (black), s is 7
// (C0C0C0) and w is 15 (white). Every row must stay 32 characters long and use only dots or
// letters from the key string, or fromRows throws.
IndexedImage handCursor() {
    // k black outline, w white, s silver cuff; '.' lets the screen through.
    // The fingertip's top row is row 1, its middle column 12: the hot spot.
    // clang-format off
    return fromRows(
        {
            "................................",
            "...........kkk..................",
            "..........kwwwk.................",
            "..........kwwwk.................",
            "..........kwwwk.................",
            "..........kwwwk.................",
            "..........kwwwk.................",
            "..........kwwwkkkk..............",
            "..........kwwwkwwwkkkk..........",
            "..........kwwwkwwwkwwwk.........",
            "..........kwwwkwwwkwwwkkk.......",
            ".....kkk..kwwwkwwwkwwwkwwk......",
            "....kwwwk.kwwwkwwwkwwwkwwk......",
            "....kwwwwkkwwwwwwwwwwwwwwk......",
            "....kwwwwwwwwwwwwwwwwwwwwk......",
            ".....kwwwwwwwwwwwwwwwwwwwk......",
            ".....kwwwwwwwwwwwwwwwwwwwk......",
            "......kwwwwwwwwwwwwwwwwwwk......",
            ".......kwwwwwwwwwwwwwwwwwk......",
            "........kwwwwwwwwwwwwwwwwk......",
            ".........kwwwwwwwwwwwwwwwk......",
            ".........kwwwwwwwwwwwwwwk.......",
            "..........kwwwwwwwwwwwwwk.......",
            "..........kwwwwwwwwwwwwwk.......",
            "..........kkkkkkkkkkkkkkk.......",
            "..........ksssssssssssssk.......",
            "..........ksssssssssssssk.......",
            "..........kkkkkkkkkkkkkkk.......",
            "................................",
            "................................",
            "................................",
            "................................",
        },
        kStandard16, "kmgonptsdrlybfcw");
    // clang-format on
}

}  // namespace mottlet::art
