#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace mottlet::art {

// Writes a generated file whole, creating its folder; a half-written file never takes the
// place of a good one. Throws std::runtime_error on failure.
void writeArtFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Reads a file whole; throws std::runtime_error when it cannot.
std::vector<std::uint8_t> readArtFile(const std::filesystem::path& path);

}  // namespace mottlet::art
