#pragma once
// Little-endian reading and writing of the platform's own binary forms (property bags, type
// libraries, resources). Every read is bounds-checked: reading past the end, or a length that
// the remaining bytes cannot hold, throws FormatError instead of touching memory beyond the data.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::com {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ == data_.size(); }

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32();
    double f64();
    std::span<const std::uint8_t> bytes(std::size_t n);
    // A count of elements of `elementSize` bytes each that must still fit in the data.
    std::uint32_t count(std::size_t elementSize);
    // A u32 length in code units followed by UTF-16LE; at most `maxUnits`.
    std::u16string string(std::size_t maxUnits = 1u << 20);
    void skip(std::size_t n) { (void)bytes(n); }
    void expectEnd() const;

private:
    void need(std::size_t n) const;
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

class ByteWriter {
public:
    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v);
    void f64(double v);
    void bytes(std::span<const std::uint8_t> b);
    void string(std::u16string_view s);
    // Overwrites a u32 written earlier at `offset`.
    void patchU32(std::size_t offset, std::uint32_t v);

    std::size_t size() const { return out_.size(); }
    const std::vector<std::uint8_t>& data() const { return out_; }
    std::vector<std::uint8_t> take() { return std::move(out_); }

private:
    std::vector<std::uint8_t> out_;
};

// CRC-32 (the zlib polynomial), which the binary forms carry to detect damage.
std::uint32_t crc32(std::span<const std::uint8_t> data);

}  // namespace platform::com
