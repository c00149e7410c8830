#pragma once
// The bodies of the GIF fuzz targets, shared by the libFuzzer programs and by the test that
// replays the kept inputs. Each aborts on a broken rule; sanitizers catch the rest.
#include <cstddef>
#include <cstdint>

namespace mottlet::fuzz {

// Walks arbitrary bytes as a GIF stream, then decodes every frame the walk left.
void walkAndDecode(const std::uint8_t* data, std::size_t size);

// Loads arbitrary bytes into a MottletView as a program does (Clear, FileData, the marker),
// then takes every frame, and the numbers just outside them, through GetFrame and SaveToBmp.
void walkAndExport(const std::uint8_t* data, std::size_t size);

// Decodes arbitrary LZW data (the first byte picks the minimum code size) with the control's
// decoder and with the literal one, and requires the same outcome and pixels.
void decodeAgainstReference(const std::uint8_t* data, std::size_t size);

}  // namespace mottlet::fuzz
