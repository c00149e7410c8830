#pragma once
// Fonts: the run time's font description, and the GDI font objects made from it or from a
// LOGFONT (CreateFontIndirectA), with GetTextFaceA naming the face that is really used.
#include <cstdint>
#include <string>

#include "platform/gdi/Types.h"

namespace platform::gdi {

struct Font {
    std::u16string name = u"MS Sans Serif";
    double size = 8.25;  // points; fractions kept (8.25, 10.5, 14.25, ...)
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    std::int16_t charset = 0;  // 134 for GB2312

    friend bool operator==(const Font&, const Font&) = default;
};

inline constexpr std::int16_t GB2312_CHARSET = 134;

// The em height in whole pixels at the screen's 96 dots per inch, as text is drawn:
// 8.25 pt -> 11, 9 -> 12, 10.5 -> 14, 12 -> 16, 14.25 -> 19, 15.75 -> 21, 18 -> 24.
int pixelSize(const Font& font);

// The Win32 LOGFONT record of the ANSI calls (60 bytes).
struct LOGFONTA {
    std::int32_t lfHeight = 0;  // < 0: character height in pixels; > 0: cell height; 0: default
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;  // 700 bold; 0 the default weight
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {};  // "ANSI" (UTF-8), zero-terminated
};
static_assert(sizeof(LOGFONTA) == 60);

// A font object; 0 for a null record.
HFONT CreateFontIndirectA(const LOGFONTA* logFont);

// A font object for the run time's description.
HFONT createFont(const Font& font);

// The description behind a font object; nullptr for anything else.
const Font* fontOf(HFONT font);

// Copies the installed face name of the DC's font ("ANSI", UTF-8) into `faceName`, at most
// count - 1 bytes (never part of a character) and a zero byte; returns the bytes copied, not
// counting the zero. With a null buffer it returns the size needed, zero included. 0 for a bad
// DC or count.
int GetTextFaceA(HDC dc, int count, char* faceName);

}  // namespace platform::gdi
