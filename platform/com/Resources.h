#pragma once
// Resources carried in a library file or a program: its type library (TYPELIB, by number), its
// version information, and bitmaps and icons by id. They travel in the ELF section
// ".platform_rsrc" (written at build time by add_resources, see cmake/Resources.cmake here) and
// are read from the FILE by path, without loading the library or running any of its code.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/com/ElfSections.h"

namespace platform::com {

enum class ResourceType : std::uint16_t {
    Bitmap = 2,
    Icon = 3,
    Version = 16,
    TypeLib = 0x7001,
};

struct Resource {
    ResourceType type = ResourceType::Bitmap;
    std::uint32_t id = 0;
    std::vector<std::uint8_t> data;
};

inline constexpr char kResourceSection[] = ".platform_rsrc";

// The section's contents: one or more tables, each checksummed. Damage throws FormatError.
std::vector<std::uint8_t> packResources(const std::vector<Resource>& resources);
std::vector<Resource> unpackResources(std::span<const std::uint8_t> section);

// Every resource of the file (none for a file without the section). Throws ModuleFileError: no
// such file, unreadable, not a library or program, damaged.
std::vector<Resource> readResources(const std::string& path);
// One resource of the file, or nothing when the file does not carry it.
std::optional<std::vector<std::uint8_t>> findResource(const std::string& path, ResourceType type, std::uint32_t id);

}  // namespace platform::com
