#pragma once
// The resources of a library or program, declared in C++. A resource script is one source file
// that defines
//
//   void describeResources(platform::com::ResourceScript& script) {
//       script.typeLib(1, mottlet::MottletTypeLib());            // a TypeLib built in C++
//       script.version(info);                                    // a VersionInfo
//       script.bitmap(30000, script.file("toolbox.bmp"));        // a file the build hands over
//   }
//
// and add_resources(<target> SCRIPT <file> [SOURCES ...] [FILES ...] [LIBS ...]) (CMake, from
// platform/com) runs it at build time and compiles what it declares into the target's resource
// section, where readResources and LoadTypeLib find it in the built file.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/Resources.h"
#include "platform/com/TypeLib.h"
#include "platform/com/VersionInfo.h"

namespace platform::com {

class ResourceScript {
public:
    explicit ResourceScript(std::vector<std::string> files = {});

    // Each throws std::invalid_argument for a resource given twice or not of its kind.
    void typeLib(std::uint32_t id, const TypeLib& lib);  // validated, in the binary form
    void version(const VersionInfo& info);                // the version resource, id 1
    void bitmap(std::uint32_t id, std::vector<std::uint8_t> bmp);
    void icon(std::uint32_t id, std::vector<std::uint8_t> ico);

    // The bytes of a file the build handed to the script, by its file name.
    std::vector<std::uint8_t> file(std::string_view name) const;

    const std::vector<Resource>& resources() const { return resources_; }
    std::vector<std::uint8_t> pack() const { return packResources(resources_); }

private:
    void add(ResourceType type, std::uint32_t id, std::vector<std::uint8_t> data);
    std::vector<std::string> files_;
    std::vector<Resource> resources_;
};

}  // namespace platform::com

// Defined by each resource script.
void describeResources(platform::com::ResourceScript& script);
