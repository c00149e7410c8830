/*
 * Measures text through the gdi layout, passing kNoWrap when the caller gives no wrap width.
 */
#include "platform/forms/TextMeasure.h"

#include "platform/gdi/TextLayout.h"

namespace platform::forms {

TextExtent measureText(const Font& font, std::u16string_view text, std::optional<double> wrap) {
    auto e = gdi::measureText(font.toGdi(), text, wrap ? *wrap : gdi::kNoWrap);
    return {e.width, e.height};
}

}  // namespace platform::forms
