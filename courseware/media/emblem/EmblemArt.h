#pragma once
// The courseware's animated emblem: a ball dropped from rest beside a height ruler, falling,
// squashing on the floor and bouncing back up, as one GIF89a stream of 7 frames.
#include <array>
#include <cstdint>
#include <vector>

namespace velmora {

inline constexpr int EmblemWidth = 28;
inline constexpr int EmblemHeight = 18;
inline constexpr int EmblemFrames = 7;
inline constexpr std::size_t EmblemBytes = 2676;

struct EmblemPicture {
    std::vector<std::array<std::uint8_t, 3>> palette;           // 128 entries
    std::array<std::vector<std::uint8_t>, EmblemFrames> frames;  // palette indices, 28 x 18 each
};

// The frames drawn and reduced to their palette.
EmblemPicture drawEmblem();

// The whole GIF stream, exactly EmblemBytes long.
std::vector<std::uint8_t> makeEmblemGif();

}  // namespace velmora
