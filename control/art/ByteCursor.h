/*
 * Reads numbers, text and raw slices from a byte span it does not own, so the data must outlive
 * the cursor and the slices it hands out. The number and text readers all go through take, which
 * moves the position on.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace mottlet::art {

// Bounds-checked little-endian reader; running past the end throws std::out_of_range.
class ByteCursor {
  public:
    explicit ByteCursor(std::span<const std::uint8_t> data, std::size_t pos = 0)
        : mData(data), mPos(pos) {}

    std::uint8_t u8() { return take(1)[0]; }
    std::uint16_t u16() {
        auto b = take(2);
        return static_cast<std::uint16_t>(b[0] | b[1] << 8);
    }
    // Two statements fix the order, low half first; two calls in one expression would not.
    std::uint32_t u32() {
        std::uint32_t lo = u16();
        return lo | static_cast<std::uint32_t>(u16()) << 16;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::string text(std::size_t n) {
        auto b = take(n);
        return std::string(b.begin(), b.end());
    }
    // The position moves only after the check, so a refused read leaves it where it was.
    std::span<const std::uint8_t> take(std::size_t n) {
        if (n > remaining()) throw std::out_of_range("read past the end of the data");
        auto s = mData.subspan(mPos, n);
        mPos += n;
        return s;
    }
    void skip(std::size_t n) { take(n); }
    void seek(std::size_t pos) {
        if (pos > mData.size()) throw std::out_of_range("seek past the end of the data");
        mPos = pos;
    }
    std::size_t pos() const { return mPos; }
    std::size_t remaining() const { return mData.size() - mPos; }

  private:
    std::span<const std::uint8_t> mData;
    std::size_t mPos = 0;
};

}  // namespace mottlet::art
