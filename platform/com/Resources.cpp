/*
 * Packs resources into one checksummed table and reads such tables back, either from bytes or from
 * the resource section of an ELF file. A table is a header, an entry per resource, the data, and a
 * CRC-32 over what precedes it; offsets count from the start of the table. unpackResources checks
 * size and checksum before it reads the entries, and accepts several tables in a row.
 * readResources adds the path to a format error, and findResource searches its result.
 */
#include "platform/com/Resources.h"

#include <algorithm>
#include <set>

#include "platform/com/ByteCursor.h"

namespace platform::com {

namespace {
constexpr std::uint8_t kMagic[4] = {'P', 'R', 'S', 'C'};
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kHeader = 16, kEntry = 16;

bool knownType(std::uint16_t t) {
    switch (static_cast<ResourceType>(t)) {
        case ResourceType::Bitmap:
        case ResourceType::Icon:
        case ResourceType::Version:
        case ResourceType::TypeLib: return true;
    }
    return false;
}
}  // namespace

std::vector<std::uint8_t> packResources(const std::vector<Resource>& resources) {
    ByteWriter w;
    w.bytes(kMagic);
    w.u16(kVersion);
    w.u16(0);
    const std::size_t sizeAt = w.size();
    w.u32(0);
    w.u32(static_cast<std::uint32_t>(resources.size()));
    // Data starts right behind the entries: with two resources of 10 and 5 bytes the first lies at
    // 16 + 2 * 16 = 48 and the second at 58.
    std::uint32_t offset = static_cast<std::uint32_t>(kHeader + kEntry * resources.size());
    for (const auto& r : resources) {
        w.u16(static_cast<std::uint16_t>(r.type));
        w.u16(0);
        w.u32(r.id);
        w.u32(offset);
        w.u32(static_cast<std::uint32_t>(r.data.size()));
        offset += static_cast<std::uint32_t>(r.data.size());
    }
    for (const auto& r : resources) w.bytes(r.data);
    // The size counts the four checksum bytes still to come. It has to be patched before crc32
    // runs, because the checksum covers this field.
    w.patchU32(sizeAt, static_cast<std::uint32_t>(w.size() + 4));
    w.u32(crc32(w.data()));
    return w.take();
}

std::vector<Resource> unpackResources(std::span<const std::uint8_t> section) {
    std::vector<Resource> out;
    // Shared by the tables of the section, so a type and id repeated in two objects is refused as
    // well.
    std::set<std::pair<std::uint16_t, std::uint32_t>> seen;
    std::size_t at = 0;
    while (at < section.size()) {
        // Tables of several objects may be padded apart by the linker.
        if (section[at] == 0) {
            // A table begins with 'P', so a zero byte here cannot be the start of one.
            ++at;
            continue;
        }
        auto rest = section.subspan(at);
        ByteReader h(rest);
        auto magic = h.bytes(4);
        if (!std::equal(magic.begin(), magic.end(), kMagic)) throw FormatError("not a resource table");
        if (h.u16() != kVersion) throw FormatError("unknown resource table version");
        h.u16();
        std::uint32_t total = h.u32();
        if (total < kHeader + 4 || total > rest.size()) throw FormatError("a resource table cut short");
        auto table = rest.first(total);
        auto body = table.first(total - 4);
        if (ByteReader(table.subspan(total - 4)).u32() != crc32(body)) throw FormatError("resource checksum does not match");
        ByteReader r(body);
        r.skip(12);
        std::uint32_t n = r.count(kEntry);
        for (std::uint32_t i = 0; i < n; ++i) {
            Resource res;
            std::uint16_t type = r.u16();
            if (!knownType(type)) throw FormatError("a resource of unknown type");
            res.type = static_cast<ResourceType>(type);
            r.u16();
            res.id = r.u32();
            std::uint32_t offset = r.u32(), size = r.u32();
            // Subtracting after the first test cannot wrap, whereas offset + size could overflow
            // 32 bits and pass.
            if (offset > body.size() || size > body.size() - offset) throw FormatError("a resource beyond its table");
            if (!seen.insert({type, res.id}).second) throw FormatError("a resource given twice");
            auto data = body.subspan(offset, size);
            res.data.assign(data.begin(), data.end());
            out.push_back(std::move(res));
        }
        at += total;
    }
    return out;
}

std::vector<Resource> readResources(const std::string& path) {
    auto section = readElfSection(path, kResourceSection);
    if (!section) return {};
    try {
        return unpackResources(*section);
    } catch (const FormatError& e) {
        throw ModuleFileError(ModuleFileError::Reason::Damaged, path + ": damaged resources (" + e.what() + ")");
    }
}

std::optional<std::vector<std::uint8_t>> findResource(const std::string& path, ResourceType type, std::uint32_t id) {
    // The temporary vector lives until the loop ends, and the match can be moved out because
    // nothing else uses it.
    for (auto& r : readResources(path))
        if (r.type == type && r.id == id) return std::move(r.data);
    return std::nullopt;
}

}  // namespace platform::com
