/*
 * Reads and writes little-endian values and computes the CRC-32 of a byte sequence. Each read
 * checks the remaining length before it moves pos_, so a refused u16 or u32 leaves the position
 * alone, while f64, count and string may already have consumed their first part. The writer
 * appends the same layouts to out_, so values must be read back in the order they were written.
 */
#include "platform/com/ByteCursor.h"

#include <array>
#include <bit>

namespace platform::com {

void ByteReader::need(std::size_t n) const {
    // Compares with what remains, since pos_ + n could wrap for a huge n.
    if (n > remaining())
        throw FormatError("data end at byte " + std::to_string(data_.size()) + " where " +
                          std::to_string(n) + " more were expected");
}

std::uint8_t ByteReader::u8() {
    need(1);
    return data_[pos_++];
}

std::uint16_t ByteReader::u16() {
    need(2);
    std::uint16_t v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

std::uint32_t ByteReader::u32() {
    need(4);
    // Each byte is widened first, so that shifting one of 0x80 or more by 24 stays unsigned.
    std::uint32_t v = std::uint32_t{data_[pos_]} | (std::uint32_t{data_[pos_ + 1]} << 8) |
                      (std::uint32_t{data_[pos_ + 2]} << 16) | (std::uint32_t{data_[pos_ + 3]} << 24);
    pos_ += 4;
    return v;
}

float ByteReader::f32() { return std::bit_cast<float>(u32()); }

double ByteReader::f64() {
    // Two statements fix the order, low half first; within one expression the two calls could run
    // either way round.
    std::uint64_t lo = u32();
    std::uint64_t hi = u32();
    return std::bit_cast<double>(lo | (hi << 32));
}

std::span<const std::uint8_t> ByteReader::bytes(std::size_t n) {
    need(n);
    auto s = data_.subspan(pos_, n);
    pos_ += n;
    // A view into the reader's data, not a copy, so it lasts only as long as that data.
    return s;
}

std::uint32_t ByteReader::count(std::size_t elementSize) {
    std::uint32_t n = u32();
    // Dividing avoids an overflowing product: with 10 bytes left and elements of 4, a count of 2
    // passes and 3 throws. An elementSize of 0 skips the check.
    if (elementSize && n > remaining() / elementSize)
        throw FormatError("a count of " + std::to_string(n) + " exceeds the data");
    return n;
}

std::u16string ByteReader::string(std::size_t maxUnits) {
    std::uint32_t n = count(2);
    if (n > maxUnits) throw FormatError("a text of " + std::to_string(n) + " characters is too long");
    auto b = bytes(std::size_t{n} * 2);
    std::u16string s(n, u'\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char16_t>(b[2 * i] | (b[2 * i + 1] << 8));
    return s;
}

void ByteReader::expectEnd() const {
    if (!atEnd()) throw FormatError(std::to_string(remaining()) + " bytes left over at the end");
}

void ByteWriter::bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }

void ByteWriter::u16(std::uint16_t v) {
    out_.push_back(static_cast<std::uint8_t>(v));
    out_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }

void ByteWriter::f64(double v) {
    auto bits = std::bit_cast<std::uint64_t>(v);
    u32(static_cast<std::uint32_t>(bits));
    u32(static_cast<std::uint32_t>(bits >> 32));
}

void ByteWriter::string(std::u16string_view s) {
    // The length counts UTF-16 units, so a character outside the basic plane counts as two.
    u32(static_cast<std::uint32_t>(s.size()));
    for (char16_t c : s) u16(c);
}

void ByteWriter::patchU32(std::size_t offset, std::uint32_t v) {
    // Only overwrites: at throws when the offset runs past the bytes already written.
    for (int i = 0; i < 4; ++i) out_.at(offset + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t crc32(std::span<const std::uint8_t> data) {
    // Built on the first call; each entry is one byte value carried through eight shifts.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    // The inversion at both ends makes empty data give 0.
    return c ^ 0xFFFFFFFFu;
}

}  // namespace platform::com
