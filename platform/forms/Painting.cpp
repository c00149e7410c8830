/*
 * Gives five controls a render that draws nothing and measures text by arithmetic alone.
 */
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/Render.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TextMeasure.h"

namespace platform::forms {

void CheckBox::render(RenderContext&) {}
void CommandButton::render(RenderContext&) {}
void Label::render(RenderContext&) {}
void Line::render(RenderContext&) {}
void TextBox::render(RenderContext&) {}

// Ignores the last argument and never wraps: five UTF-16 units at 12 points are 16 pixels each, so
// 48 wide and 19.2 high.
TextExtent measureText(const Font& font, std::u16string_view text, std::optional<double>) {
    double px = font.Size() * 96.0 / 72.0;
    return {text.size() * px * 0.6, px * 1.2};
}

}  // namespace platform::forms
