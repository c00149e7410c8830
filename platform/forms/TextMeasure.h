#pragma once
// Text extents as pango lays the text out in the font the run time maps a face name to.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/forms/Font.h"

namespace platform::forms {

struct TextExtent {
    double width = 0;   // pixels
    double height = 0;  // pixels
};

// With wrapWidth, lines break at word boundaries to fit that many pixels.
TextExtent measureText(const Font& font, std::u16string_view text,
                       std::optional<double> wrapWidth = std::nullopt);

// How many texts measureText measured so far: measuring opens fonts, so tests watch when it runs.
std::uint64_t textsMeasured();

}  // namespace platform::forms
