#pragma once

// Where the demonstration screen's controls sit on its 640 x 480 panel, in pixels (the form
// data holds twips, 15 to the pixel). The background is drawn around them.

namespace velmora::media {

constexpr int px(int twips) {
    return twips / 15;
}

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    constexpr int right() const { return x + w; }
    constexpr int bottom() const { return y + h; }
};

inline constexpr int kPanelWidth = 640;
inline constexpr int kPanelHeight = 480;

// The ball falls in a column of its own from its rest position past the panel's bottom;
// its copies, the marks, share the column.
inline constexpr Rect kBallAtRest{px(885), px(750), 24, 24};
inline constexpr int kBallRestCentreY = px(930);                  // also the silver start line
inline constexpr double kPixelsPerMetre = 3.36 / 4.9 * 100 / 15;  // 336 twips per 4.9 m

// The fall's other marks and the analysis chart, for the preview.
inline constexpr int kTickLeft = px(1365), kTickRight = px(1725);
inline constexpr int kSegmentX = px(1500);
inline constexpr int kSegmentLabelLeft = px(1605);
inline constexpr int kTimeLabelLeft = px(1890);
inline constexpr Rect kStopwatch{px(5250), px(825), px(975), px(300)};
inline constexpr int kStartLineLeft = px(840), kStartLineRight = px(5100);

// The button column and its two grooves.
inline constexpr int kButtonLeft = px(7965);
inline constexpr int kButtonTops[] = {px(690),  px(1065), px(1440), px(1815), px(2370),
                                      px(2745), px(3135), px(3720), px(4095), px(4470)};
inline constexpr int kButtonWidth = 97, kButtonHeight = 20;
inline constexpr Rect kSoundButton{px(8760), px(90), 19, 17};
inline constexpr Rect kExitButton{px(9120), px(90), 19, 17};
inline constexpr int kGrooveTops[] = {px(2205), px(3570)};

// The bottom strip: the emblem, the title strip and the clock.
inline constexpr int kStripTop = px(6840);
inline constexpr Rect kEmblem{px(120), px(6840), 28, 18};
inline constexpr Rect kTitleStrip{px(630), px(6840), 179, 24};
inline constexpr Rect kClock{px(7920), px(6840), px(735), px(255)};

// The intro picture and its go-on button.
inline constexpr int kIntroWidth = 800, kIntroHeight = 310;
inline constexpr Rect kGoOnButton{px(1200), px(3960), 119, 27};

}  // namespace velmora::media
