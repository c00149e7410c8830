/*
 * Holds GUIDs as plain values and converts them from and to text. One constexpr parser serves both
 * entry points: parseGuid returns an empty optional for bad text at run time, while makeGuid stops
 * compilation.
 */
#pragma once
// Globally unique identifiers in the registry's "{8-4-4-4-12}" text form.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::com {

struct GUID {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::uint8_t Data4[8] = {};

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
    // Compares field by field from Data1 on, which gives a total order, so a GUID can serve as the
    // key of an ordered container.
    friend constexpr auto operator<=>(const GUID&, const GUID&) = default;
};
using IID = GUID;
using CLSID = GUID;

namespace detail {
constexpr int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
constexpr std::optional<GUID> parse(std::string_view s) {
    if (s.size() == 38) {
        // 38 characters means 36 plus both braces; one brace alone is refused.
        if (s.front() != '{' || s.back() != '}') return std::nullopt;
        s = s.substr(1, 36);
    }
    if (s.size() != 36) return std::nullopt;
    for (std::size_t dash : {8u, 13u, 18u, 23u})
        if (s[dash] != '-') return std::nullopt;
    std::uint8_t bytes[16] = {};
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) continue;
        // Every group has an even number of digits, so a pair never straddles a dash and s[i + 1]
        // stays inside the text.
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[n++] = static_cast<std::uint8_t>(hi * 16 + lo);
        ++i;
    }
    GUID g;
    // The text has the high byte first: EB8EC32A becomes 0xEB8EC32A on any host.
    g.Data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
              (std::uint32_t{bytes[2]} << 8) | bytes[3];
    g.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
    g.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i) g.Data4[i] = bytes[8 + i];
    return g;
}
}  // namespace detail

// Parses "{EB8EC32A-8508-11D2-BA28-0060089950F4}" (braces optional, hex in either case).
inline std::optional<GUID> parseGuid(std::string_view text) { return detail::parse(text); }

// For identifiers written in the source: a malformed literal fails to compile.
consteval GUID makeGuid(std::string_view text) {
    auto g = detail::parse(text);
    // A throw is not allowed in constant evaluation, so reaching it is a compile error.
    if (!g) throw "malformed GUID literal";
    return *g;
}

// "{EB8EC32A-8508-11D2-BA28-0060089950F4}", upper-case hex, as the registry holds it.
std::string formatGuid(const GUID& g);

inline constexpr GUID GUID_NULL{};

}  // namespace platform::com
