/*
 * Finds the font family to draw with for a Windows face name and character set. A fixed table is
 * tried first, then a cache of earlier answers, and only then fontconfig, whose reply is stored
 * under the face and character set. The character set plays no part for a face in the table.
 */
#include "platform/gdi/FontMapping.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <utility>

#include "platform/com/Strings.h"

namespace platform::gdi {
namespace {

struct Mapped {
    std::u16string_view face;
    const char* family;
};

// Face names are matched without regard to case, as Windows matches them.
constexpr Mapped kMapped[] = {
    {u"宋体", "AR PL UMing CN"},
    {u"SimSun", "AR PL UMing CN"},
    {u"楷体_GB2312", "AR PL UKai CN"},
    {u"KaiTi_GB2312", "AR PL UKai CN"},
    {u"Arial", "Liberation Sans"},
    {u"MS Sans Serif", "Liberation Sans"},
};

std::string askFontconfig(const std::string& face, std::string_view language) {
    FcPattern* pattern = FcPatternCreate();
    if (!face.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    std::string lang(language);
    if (!lang.empty())
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
    // Both substitutions must come before the match: they apply the configured rules and fill in
    // the properties that were left out.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string family;
    FcChar8* name = nullptr;
    // The string read here belongs to `match`, so it is copied into `family` before the pattern is
    // destroyed.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
        family = reinterpret_cast<const char*>(name);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    // The fallback keeps the result from ever being empty.
    return family.empty() ? "Liberation Sans" : family;
}

}  // namespace

std::string_view languageOf(std::int16_t charset) {
    switch (charset) {
        case 128: return "ja";
        case 129: return "ko";
        case 134: return "zh-cn";
        case 136: return "zh-tw";
        default: return "";
    }
}

std::string installedFamily(std::u16string_view face, std::int16_t charset) {
    for (const auto& m : kMapped)
        if (com::equalsNoCase(face, m.face)) return m.family;
    static std::map<std::pair<std::u16string, std::int16_t>, std::string> cache;
    // The key keeps the spelling given, so two spellings differing in case get separate entries.
    auto key = std::make_pair(std::u16string(face), charset);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::string family = askFontconfig(com::toUtf8(face), languageOf(charset));
    cache.emplace(std::move(key), family);
    return family;
}

}  // namespace platform::gdi
