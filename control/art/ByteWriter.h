/*
 * Collects a file in memory by appending to one byte vector. Wider numbers are split into single
 * bytes, lowest first, so the result does not depend on the host's byte order.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace mottlet::art {

// Little-endian appender for the file formats the generators write.
class ByteWriter {
  public:
    void u8(std::uint8_t v) { mBytes.push_back(v); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void bytes(std::span<const std::uint8_t> data);
    void text(std::string_view s);
    void zeros(std::size_t n) { mBytes.resize(mBytes.size() + n, 0); }

    std::size_t size() const { return mBytes.size(); }
    const std::vector<std::uint8_t>& data() const { return mBytes; }
    // Moves the buffer out, so call it last.
    std::vector<std::uint8_t> take() { return std::move(mBytes); }

  private:
    std::vector<std::uint8_t> mBytes;
};

}  // namespace mottlet::art
