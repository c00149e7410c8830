#pragma once
// The body of the stored set fuzz target: arbitrary bytes read as a host's stored property bag
// and handed to a MottletView to read its stored set from.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mottlet::fuzz {

// The input is a bag's bytes without their checksum: the body reads it once as it stands
// (nearly always refused by the checksum) and once with its checksum put right, and loads a
// control from every bag that reads. Rules: the reading never fails towards the host, a saved
// set loads into a control that saves it the same again, and no GDI object outlives the control.
void readStoredSet(const std::uint8_t* data, std::size_t size);

// A bag's bytes as the fuzz input holds them: without the four bytes of its checksum.
std::vector<std::uint8_t> withoutChecksum(const std::vector<std::uint8_t>& bagBytes);

}  // namespace mottlet::fuzz
