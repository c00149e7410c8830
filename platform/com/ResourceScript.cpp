/*
 * Gathers the resources of a module for packing. The typed methods turn their argument into bytes,
 * or check the first bytes of a finished image, and hand them to add, which refuses a second
 * resource of the same type and id. A refusal throws before the list changes. Image bytes can come
 * from file, which searches the paths given to the constructor.
 */
#include "platform/com/ResourceScript.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/com/TypeLibBinary.h"

namespace platform::com {

ResourceScript::ResourceScript(std::vector<std::string> files) : files_(std::move(files)) {}

void ResourceScript::add(ResourceType type, std::uint32_t id, std::vector<std::uint8_t> data) {
    // Type and id together form the key: bitmap 1 and icon 1 may stand side by side.
    for (const auto& r : resources_)
        if (r.type == type && r.id == id)
            throw std::invalid_argument("resource " + std::to_string(id) + " given twice");
    resources_.push_back(Resource{type, id, std::move(data)});
}

void ResourceScript::typeLib(std::uint32_t id, const TypeLib& lib) { add(ResourceType::TypeLib, id, saveTypeLib(lib)); }

void ResourceScript::version(const VersionInfo& info) { add(ResourceType::Version, 1, info.toBytes()); }

void ResourceScript::bitmap(std::uint32_t id, std::vector<std::uint8_t> bmp) {
    if (bmp.size() < 26 || bmp[0] != 'B' || bmp[1] != 'M')
        throw std::invalid_argument("bitmap " + std::to_string(id) + " is not a BMP file");
    add(ResourceType::Bitmap, id, std::move(bmp));
}

void ResourceScript::icon(std::uint32_t id, std::vector<std::uint8_t> ico) {
    // An ICO file starts with two zero bytes and a little-endian type of 1; a cursor file has 2
    // there.
    if (ico.size() < 6 || ico[0] != 0 || ico[1] != 0 || ico[2] != 1 || ico[3] != 0)
        throw std::invalid_argument("icon " + std::to_string(id) + " is not an ICO file");
    add(ResourceType::Icon, id, std::move(ico));
}

std::vector<std::uint8_t> ResourceScript::file(std::string_view name) const {
    // Only the part after the last slash is compared, and the first match wins when two folders
    // hold the same name.
    for (const auto& f : files_) {
        auto slash = f.rfind('/');
        std::string_view base = slash == std::string::npos ? std::string_view(f) : std::string_view(f).substr(slash + 1);
        if (base != name) continue;
        std::ifstream in(f, std::ios::binary);
        if (!in) throw std::invalid_argument("cannot read " + f);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    throw std::invalid_argument("the build handed no file named " + std::string(name) + " to the script");
}

}  // namespace platform::com
