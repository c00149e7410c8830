#pragma once
// The stopwatch's text for n ticks of a tenth of a second: "0.1s" ... "4.0s", one decimal, a
// point, a single digit before it and the letter s straight after.
#include <cstdint>
#include <string>

namespace velmora {

inline std::u16string stopwatchText(std::int16_t n) {
    std::u16string text;
    text += static_cast<char16_t>(u'0' + n / 10);
    text += u'.';
    text += static_cast<char16_t>(u'0' + n % 10);
    text += u's';
    return text;
}

}  // namespace velmora
