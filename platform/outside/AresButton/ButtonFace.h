#pragma once
// What the picture button shows: one of its three face pictures (normal, under the pointer,
// pressed) stretched to the button's size, its caption centred over it in its font and
// colour, greyed when disabled, and a dotted focus rectangle while it has the focus. Without
// face pictures it draws a plain raised (or, pressed, sunken) button.
#include <array>
#include <string>

#include "platform/com/Unknown.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/Types.h"

namespace platform::outside {

enum class FaceState { Normal = 0, Hover = 1, Pressed = 2 };

struct ButtonFace {
    std::array<com::ComPtr<gdi::IPicture>, 3> faces;  // by FaceState; any may be missing
    std::u16string text;
    gdi::Font font;
    gdi::COLORREF foreColor = 0x80000012;  // the system's button text
    FaceState state = FaceState::Normal;
    bool enabled = true;
    bool focused = false;

    // The button as it shows now, as a picture of width x height pixels (at least 1 x 1).
    com::ComPtr<gdi::IPicture> render(int width, int height) const;
};

}  // namespace platform::outside
