#pragma once
// Windows face names mapped to the families installed here: "宋体" to AR PL UMing CN,
// "楷体_GB2312" to AR PL UKai CN, "Arial" and "MS Sans Serif" to Liberation Sans; any other
// face is whatever fontconfig picks for it (for the character set's language).
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::gdi {

// The installed family (UTF-8) that text in `face` is drawn with.
std::string installedFamily(std::u16string_view face, std::int16_t charset = 0);

// The language a Windows character set stands for ("zh-cn" for 134), or "" for none.
std::string_view languageOf(std::int16_t charset);

}  // namespace platform::gdi
