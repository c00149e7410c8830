#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Line.h"
#include "platform/forms/Render.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TextMeasure.h"
#include "platform/gdi/TextLayout.h"

namespace platform::forms {

void CheckBox::render(RenderContext&) {}
void CommandButton::render(RenderContext&) {}
void Label::render(RenderContext&) {}
void Line::render(RenderContext&) {}
void TextBox::render(RenderContext&) {}
void PictureBox::render(RenderContext&) {}
void Image::render(RenderContext&) {}

TextExtent measureText(const Font& font, std::u16string_view text, std::optional<double> wrap) {
    auto e = gdi::measureText(font.toGdi(), text, wrap ? *wrap : gdi::kNoWrap);
    return {e.width, e.height};
}

}  // namespace platform::forms
