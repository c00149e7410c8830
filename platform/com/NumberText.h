#pragma once
// Numbers as text, the way the run time reads and writes them: a point as decimal separator,
// whatever the process locale says.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::com {

// A number read from text: spaces around it, a sign, digits with an optional fraction and
// exponent (E or D), or a hexadecimal (&H) or octal (&O) whole number. Text that is no number
// gives nothing; a number beyond the range of a double raises error 6.
struct ParsedNumber {
    double value = 0;
    bool radix = false;  // &H or &O: a bit pattern rather than a quantity
    std::uint32_t bits = 0;
};
std::optional<ParsedNumber> parseNumber(std::u16string_view text);

// Shortest text that reads back as the same value, up to 15 significant digits for a Double
// and 7 for a Single, switching to the E form ("1E+15", "1.5E-07") beyond those digits.
std::u16string formatDouble(double v);
std::u16string formatSingle(float v);
std::u16string formatInteger(std::int64_t v);

// Floating to whole number as the run time does it: to the nearest, halves to the even one.
double roundHalfEven(double v);

}  // namespace platform::com
