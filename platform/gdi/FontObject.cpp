// GDI font objects: CreateFontIndirectA, GetTextFaceA.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "platform/com/Strings.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/FontMapping.h"
#include "platform/gdi/ObjectTable.h"
#include "platform/gdi/TextLayout.h"

namespace platform::gdi {

using namespace detail;

namespace {

// Without a height the font is drawn 12 pixels high, 9 points.
constexpr double kDefaultPoints = 9.0;

}  // namespace

HFONT createFont(const Font& font) {
    FontObject f;
    f.font = font;
    return objects().add(std::make_unique<GdiObject>(std::move(f)));
}

HFONT CreateFontIndirectA(const LOGFONTA* logFont) {
    if (!logFont) return 0;
    Font font;
    font.name = com::fromAnsi(std::string_view(logFont->lfFaceName,
                                               strnlen(logFont->lfFaceName, sizeof logFont->lfFaceName)));
    font.bold = logFont->lfWeight >= 600;
    font.italic = logFont->lfItalic != 0;
    font.underline = logFont->lfUnderline != 0;
    font.strikethrough = logFont->lfStrikeOut != 0;
    font.charset = logFont->lfCharSet;
    // A negative height is the em height in pixels; a positive one the cell height.
    double em = 0;
    if (logFont->lfHeight < 0)
        em = -static_cast<double>(logFont->lfHeight);
    else if (logFont->lfHeight > 0)
        em = logFont->lfHeight / cellHeightPerEm(font);
    font.size = em > 0 ? em * 72.0 / 96.0 : kDefaultPoints;
    return createFont(font);
}

const Font* fontOf(HFONT font) {
    auto* f = find<FontObject>(font);
    return f ? &f->font : nullptr;
}

int GetTextFaceA(HDC dc, int count, char* faceName) {
    auto* d = find<DcObject>(dc);
    const Font* font = d ? fontOf(d->font) : nullptr;
    if (!font) return 0;
    std::string face = installedFamily(font->name, font->charset);
    if (!faceName) return static_cast<int>(face.size()) + 1;
    if (count <= 0) return 0;
    std::size_t n = std::min(face.size(), static_cast<std::size_t>(count - 1));
    // Never end inside a character: back off over UTF-8 continuation bytes.
    while (n > 0 && n < face.size() && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80) --n;
    std::memcpy(faceName, face.data(), n);
    faceName[n] = '\0';
    return static_cast<int>(n);
}

}  // namespace platform::gdi
