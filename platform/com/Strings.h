#pragma once
// The run time's strings are UTF-16. The platform's "ANSI" code page is UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::com {

// Malformed UTF-8 yields U+FFFD per bad byte; nothing is dropped silently.
std::u16string fromUtf8(std::string_view utf8);
// Lone surrogates become U+FFFD.
std::string toUtf8(std::u16string_view utf16);

// Conversions across the "ANSI" boundary (kernel, dialogs, sound calls).
inline std::string toAnsi(std::u16string_view s) { return toUtf8(s); }
inline std::u16string fromAnsi(std::string_view s) { return fromUtf8(s); }

// Where the system converts each byte by itself into one character: the code point of the
// same value.
inline char16_t charFromByte(std::uint8_t b) { return static_cast<char16_t>(b); }

// Letter-case-blind equality, as COM member names and stored-property keys are matched.
bool equalsNoCase(std::u16string_view a, std::u16string_view b);
std::u16string toLowerAscii(std::u16string_view s);
std::u16string toUpperAscii(std::u16string_view s);

}  // namespace platform::com
