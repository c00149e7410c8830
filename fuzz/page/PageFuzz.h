#pragma once
// The body of the page fuzz target: arbitrary bytes checked as a chosen GIF file.
#include <cstddef>
#include <cstdint>

namespace mottlet::fuzz {

// Scans the bytes as the page does. What it takes has a known version, no more comment text
// than bytes, and reads the same with anything after its trailer.
void scanChosenFile(const std::uint8_t* data, std::size_t size);

}  // namespace mottlet::fuzz
