#pragma once
// The screen the program runs on: its size in twips and its twips per pixel (15 on both axes).
namespace platform::forms {

struct ScreenObject {
    float Width() const;
    float Height() const;
    float TwipsPerPixelX() const { return 15.0f; }
    float TwipsPerPixelY() const { return 15.0f; }
};

inline ScreenObject Screen() { return {}; }

}  // namespace platform::forms
