#pragma once
// The body of the registry fuzz target: arbitrary bytes read as the registry file.
#include <cstddef>
#include <cstdint>

namespace platform::com::fuzz {

// Parses the bytes as a registry file. A file it takes must come back the same from what it
// writes, and every key and value it holds must be found again by its path.
void readRegistryFile(const std::uint8_t* data, std::size_t size);

}  // namespace platform::com::fuzz
