/*
 * Converts numbers to and from UTF-16 text without consulting the process locale. parseNumber
 * trims the text, hands the & forms to parseRadix, and otherwise checks the grammar itself while
 * building an ASCII copy that from_chars converts. Malformed text gives nullopt, while a value too
 * large raises the overflow error. The two floating formatters share formatFloating and differ
 * only in their digit count.
 */
#include "platform/com/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/com/RuntimeError.h"

namespace platform::com {

namespace {

bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The range check follows each digit, so v stays far below 64 bits however long the text is, and
// leading zeros do no harm. An empty digit string, as in "&H" alone, is no number.
std::optional<ParsedNumber> parseRadix(std::u16string_view s, unsigned base) {
    if (s.empty()) return std::nullopt;
    std::uint64_t v = 0;
    for (char16_t c : s) {
        int d;
        if (c >= u'0' && c <= u'9') d = c - u'0';
        else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
        else return std::nullopt;
        if (static_cast<unsigned>(d) >= base) return std::nullopt;
        v = v * base + static_cast<unsigned>(d);
        if (v > 0xFFFFFFFFu) raiseError(errOverflow);
    }
    // bits keeps the pattern and value its signed reading: &HFFFF gives bits 65535 and value -1,
    // &H10000 gives 65536 in both, and &HFFFFFFFF has value -1 again.
    ParsedNumber n;
    n.radix = true;
    n.bits = static_cast<std::uint32_t>(v);
    // A pattern of up to 16 bits is a 16-bit integer, as the run time types such literals.
    n.value = v <= 0xFFFF ? static_cast<std::int16_t>(v) : static_cast<std::int32_t>(n.bits);
    return n;
}

std::u16string widen(std::string_view s) { return std::u16string(s.begin(), s.end()); }

std::u16string formatFloating(double v, int digits) {
    if (std::isnan(v)) return u"NaN";
    if (std::isinf(v)) return v < 0 ? u"-Infinity" : u"Infinity";
    // Catches negative zero too, which to_chars would write as "-0".
    if (v == 0) return u"0";
    char buf[64];
    // With 15 digits, 1E14 stays "100000000000000" while 1E15 takes the exponent form; trailing
    // zeros are dropped.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    std::string s(buf, r.ptr);
    // "1e+15" -> "1E+15"
    for (auto& c : s)
        if (c == 'e') c = 'E';
    return widen(s);
}

}  // namespace

std::optional<ParsedNumber> parseNumber(std::u16string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    if (s.size() >= 2 && s[0] == u'&') {
        if (s[1] == u'H' || s[1] == u'h') return parseRadix(s.substr(2), 16);
        if (s[1] == u'O' || s[1] == u'o') return parseRadix(s.substr(2), 8);
        return std::nullopt;
    }
    // Check the grammar on the UTF-16 text, then let from_chars read the ASCII copy. The
    // decimal magnitude is kept to tell an overflow from a value too small to hold (that is 0).
    std::string ascii;
    std::size_t i = 0;
    // from_chars refuses a leading plus, so only a minus is copied.
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        if (s[i] == u'-') ascii.push_back('-');
        ++i;
    }
    std::size_t digits = 0;
    long magnitude = 0;  // digits before the point, less zeros right after it
    bool nonZero = false;
    while (i < s.size() && isDigit(s[i])) {
        nonZero = nonZero || s[i] != u'0';
        if (nonZero) ++magnitude;
        ascii.push_back(static_cast<char>(s[i++]));
        ++digits;
    }
    if (i < s.size() && s[i] == u'.') {
        ascii.push_back('.');
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            // Zeros before the first nonzero digit count downwards: 0.001 ends at -2, while 123.4
            // ends at 3.
            if (!nonZero && s[i] == u'0') --magnitude;
            nonZero = nonZero || s[i] != u'0';
            ascii.push_back(static_cast<char>(s[i++]));
            ++digits;
        }
    }
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        ascii.push_back('e');
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
            negative = s[i] == u'-';
            ascii.push_back(static_cast<char>(s[i++]));
        }
        std::size_t expDigits = 0;
        long exponent = 0;
        while (i < s.size() && isDigit(s[i])) {
            // The cap keeps a long exponent from overflowing; by then it is far beyond a double's
            // range, and ascii still receives every digit.
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - u'0');
            ascii.push_back(static_cast<char>(s[i++]));
            ++expDigits;
        }
        if (expDigits == 0) return std::nullopt;
        magnitude += negative ? -exponent : exponent;
    }
    if (i != s.size()) return std::nullopt;
    ParsedNumber n;
    auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), n.value);
    if (r.ec == std::errc::result_out_of_range) {
        // 1E400 has magnitude 401 and overflows; 1E-400 has magnitude -399 and becomes 0.
        if (nonZero && magnitude > 0) raiseError(errOverflow);
        n.value = 0;
        return n;
    }
    if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size()) return std::nullopt;
    return n;
}

std::u16string formatDouble(double v) { return formatFloating(v, 15); }
std::u16string formatSingle(float v) { return formatFloating(static_cast<double>(v), 7); }
std::u16string formatInteger(std::int64_t v) { return widen(std::to_string(v)); }

// 2.5 has the even floor 2 and gives 2; 3.5 gives 4; -2.5 has the odd floor -3 and gives -2.
double roundHalfEven(double v) {
    double f = std::floor(v);
    double diff = v - f;
    if (diff > 0.5) return f + 1;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

}  // namespace platform::com
