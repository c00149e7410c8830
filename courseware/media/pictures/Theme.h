#pragma once

#include <cstdint>

// The colours the courseware's pictures share (0xRRGGBB).

namespace velmora::media {

// The fall's lane, and the ball picture's own background: a JPEG has no transparency, so the
// ball's square must vanish into the lane it falls in.
inline constexpr std::uint32_t kLane = 0x13243F;
// The rest of the stage: dark, so that light segments, white axes and silver labels read well.
inline constexpr std::uint32_t kStage = 0x0C182C;
inline constexpr std::uint32_t kStageEdge = 0x24395C;
inline constexpr std::uint32_t kRuler = 0x6E8BB5;

// The button column on the right: a light steel console, on which the form's grey-and-white
// grooves read as engraved.
inline constexpr std::uint32_t kConsole = 0xA9B6C6;
inline constexpr std::uint32_t kConsoleLight = 0xD9E1EA;
inline constexpr std::uint32_t kConsoleDark = 0x5E6D80;

// The bottom strip, top to bottom.
inline constexpr std::uint32_t kStripTopColour = 0x22344F;
inline constexpr std::uint32_t kStripBottomColour = 0x0A1322;
inline constexpr std::uint32_t kClockPlate = 0xDCE6D2;
// The line round the whole panel; also the strip's last row, so the title strip carries it.
inline constexpr std::uint32_t kPanelRim = 0x3A5278;

}  // namespace velmora::media
