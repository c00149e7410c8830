#pragma once
// The class identifier and ProgID of a copy of the Rollcall library, from its file name.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/Guid.h"
#include "platform/com/Strings.h"

namespace hardening {

inline platform::com::CLSID rollcallClassId(std::string_view fileName) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : fileName) h = (h ^ c) * 16777619u;
    platform::com::CLSID id = platform::com::makeGuid("{6A1D0000-52C1-4B7E-9C3F-2E8B5D000000}");
    id.Data1 ^= h;
    return id;
}

inline std::u16string rollcallProgId(std::string_view fileName) {
    std::string stem(fileName.substr(0, fileName.find('.')));
    return platform::com::fromUtf8("Hardening.Rollcall" + stem);
}

}  // namespace hardening
