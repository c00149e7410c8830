/*
 * Measures text by converting the form's font to a gdi font, laying the text out with an optional
 * wrap width, and counting each call.
 */
#include "platform/forms/TextMeasure.h"

#include "platform/gdi/TextLayout.h"

namespace platform::forms {
namespace {
std::uint64_t measured = 0;  // the UI thread's
}

TextExtent measureText(const Font& font, std::u16string_view text, std::optional<double> wrap) {
    ++measured;
    auto e = gdi::measureText(font.toGdi(), text, wrap ? *wrap : gdi::kNoWrap);
    return {e.width, e.height};
}

std::uint64_t textsMeasured() { return measured; }

}  // namespace platform::forms
