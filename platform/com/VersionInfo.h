#pragma once
// A library's or program's version information: the numeric file and product versions and the
// string table of one language and code page (FileVersion, ProductName, OriginalFilename,
// OLESelfRegister, ...), as its VERSION resource carries it.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform::com {

struct VersionInfo {
    std::array<std::uint16_t, 4> fileVersion{};     // 1.0.0.503
    std::array<std::uint16_t, 4> productVersion{};
    std::uint16_t language = 0x0409;
    std::uint16_t codePage = 1200;  // Unicode
    std::vector<std::pair<std::u16string, std::u16string>> strings;

    // A string entry by name (letter case ignored); an entry may be present with an empty value.
    std::optional<std::u16string> find(std::u16string_view key) const;

    std::vector<std::uint8_t> toBytes() const;
    // Throws FormatError for anything but what toBytes made.
    static VersionInfo fromBytes(std::span<const std::uint8_t> bytes);

    friend bool operator==(const VersionInfo&, const VersionInfo&) = default;
};

// The version resource (id 1) of a library file or program; nothing when it carries none.
// Throws ModuleFileError as the resource reader does.
std::optional<VersionInfo> readVersionInfo(const std::string& path);

}  // namespace platform::com
