#pragma once

#include <cairo.h>

#include <cstdint>

namespace velmora::media {

enum class FaceState { Normal, Hover, Pressed };

// The colours of one kind of glossy button, 0xRRGGBB.
struct GlassColours {
    std::uint32_t top = 0;
    std::uint32_t bottom = 0;
    std::uint32_t border = 0;
    std::uint32_t glow = 0;  // the rim that lights up under the pointer
};

inline constexpr GlassColours kBlueGlass{0x4A86C8, 0x1C4C8C, 0x0C2650, 0x9FE0FF};
inline constexpr GlassColours kRedGlass{0xE0604F, 0x9E1E14, 0x4A0C08, 0xFFC0A0};
inline constexpr GlassColours kGoldGlass{0xFFE08A, 0xD98E1A, 0x5C3A06, 0xFFF6C8};

// Mixes two 0xRRGGBB colours: t = 0 gives a, t = 1 gives b.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t);

// A rounded glossy button body filling the rectangle, in the look of the given state: under
// the pointer it brightens and its rim glows; pressed it darkens and sinks.
void drawGlass(cairo_t* cr, double x, double y, double w, double h, double radius,
               const GlassColours& colours, FaceState state);

// Where a face's symbol or text goes: pressed faces shift it one pixel down and right.
inline double pressOffset(FaceState state) {
    return state == FaceState::Pressed ? 1.0 : 0.0;
}

}  // namespace velmora::media
