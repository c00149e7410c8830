/*
 * Turns version information into a flat byte form and back, and loads it from a module's resource.
 * toBytes and fromBytes mirror each other field by field, so a change to the order or width of a
 * field in one must be made in the other. readVersionInfo gives the resource's bytes to fromBytes
 * and turns a FormatError into a damaged-file error that names the path.
 */
#include "platform/com/VersionInfo.h"

#include <algorithm>

#include "platform/com/ByteCursor.h"
#include "platform/com/Resources.h"
#include "platform/com/Strings.h"

namespace platform::com {

namespace {
constexpr std::uint8_t kMagic[4] = {'P', 'V', 'E', 'R'};
constexpr std::uint16_t kVersion = 1;
}  // namespace

std::optional<std::u16string> VersionInfo::find(std::u16string_view key) const {
    // When several names differ only in letter case, the first in the table wins.
    for (const auto& [k, v] : strings)
        if (equalsNoCase(k, key)) return v;
    return std::nullopt;
}

std::vector<std::uint8_t> VersionInfo::toBytes() const {
    ByteWriter w;
    w.bytes(kMagic);
    w.u16(kVersion);
    w.u16(0);
    for (auto v : fileVersion) w.u16(v);
    for (auto v : productVersion) w.u16(v);
    w.u16(language);
    w.u16(codePage);
    w.u32(static_cast<std::uint32_t>(strings.size()));
    for (const auto& [k, v] : strings) {
        w.string(k);
        w.string(v);
    }
    return w.take();
}

VersionInfo VersionInfo::fromBytes(std::span<const std::uint8_t> bytes) {
    ByteReader r(bytes);
    auto magic = r.bytes(4);
    if (!std::equal(magic.begin(), magic.end(), kMagic)) throw FormatError("not version information");
    if (r.u16() != kVersion) throw FormatError("unknown version information version");
    // The word toBytes writes as zero is read past without a check.
    r.u16();
    VersionInfo info;
    for (auto& v : info.fileVersion) v = r.u16();
    for (auto& v : info.productVersion) v = r.u16();
    info.language = r.u16();
    info.codePage = r.u16();
    // The old value of n is tested, so a count of 2 reads two pairs and 0 reads none.
    for (std::uint32_t n = r.count(8); n--;) {
        std::u16string k = r.string(1024);
        std::u16string v = r.string(1u << 16);
        info.strings.emplace_back(std::move(k), std::move(v));
    }
    r.expectEnd();
    return info;
}

std::optional<VersionInfo> readVersionInfo(const std::string& path) {
    auto bytes = findResource(path, ResourceType::Version, 1);
    if (!bytes) return std::nullopt;
    try {
        return VersionInfo::fromBytes(*bytes);
    } catch (const FormatError& e) {
        throw ModuleFileError(ModuleFileError::Reason::Damaged, path + ": damaged version information (" + e.what() + ")");
    }
}

}  // namespace platform::com
