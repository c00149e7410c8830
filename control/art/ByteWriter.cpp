#include "control/art/ByteWriter.h"

namespace mottlet::art {

void ByteWriter::u16(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v));
    u8(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v));
    u16(static_cast<std::uint16_t>(v >> 16));
}

// Byte by byte: GCC 12 warns falsely about the range insert of a short literal.
void ByteWriter::bytes(std::span<const std::uint8_t> data) {
    mBytes.reserve(mBytes.size() + data.size());
    for (std::uint8_t b : data) mBytes.push_back(b);
}

void ByteWriter::text(std::string_view s) {
    for (char c : s) mBytes.push_back(static_cast<std::uint8_t>(c));
}

}  // namespace mottlet::art
