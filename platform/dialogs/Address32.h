#pragma once
// Addresses inside the dialog records. The records keep their 32-bit layout (OPENFILENAME is 76
// bytes), so an address in one is 32 bits wide: the caller pins each buffer it passes for the
// length of the call, the record holds the pin's address, and the platform reaches the buffer
// through it, never past the end of what was pinned.
//
//   std::vector<char> file(256);
//   Pin filePin(file);                   // lives until the call has returned
//   ofn.lpstrFile = filePin.as<char>();
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::dialogs {

// A 32-bit address of T inside a record; 0 is the null pointer.
template <class T>
struct Ptr32 {
    std::uint32_t address = 0;

    explicit operator bool() const { return address != 0; }
    friend bool operator==(const Ptr32&, const Ptr32&) = default;
};
static_assert(sizeof(Ptr32<char>) == 4);

// A pinned area: its address stays valid until the pin goes.
class Pin {
  public:
    Pin() = default;
    Pin(void* data, std::size_t bytes);
    template <class T, std::size_t N>
    explicit Pin(std::span<T, N> area)
        : Pin(const_cast<std::remove_const_t<T>*>(area.data()), area.size_bytes()) {}
    template <class C>
    requires requires(C& c) { std::span(c); }
    explicit Pin(C& container) : Pin(std::span(container)) {}
    ~Pin();
    Pin(Pin&& other) noexcept;
    Pin& operator=(Pin&& other) noexcept;
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;

    std::uint32_t address() const { return address_; }
    template <class T>
    Ptr32<T> as() const {
        return Ptr32<T>{address_};
    }

  private:
    std::uint32_t address_ = 0;
};

// The bytes pinned at an address; empty for 0 or an address nobody pinned.
std::span<std::byte> pinnedBytes(std::uint32_t address);

// The pinned area as Ts (as many whole ones as fit).
template <class T>
std::span<T> pinned(Ptr32<T> p) {
    auto bytes = pinnedBytes(p.address);
    return {reinterpret_cast<T*>(bytes.data()), bytes.size() / sizeof(T)};
}

// The zero-terminated text at an address, ending at the area's end when it holds no zero byte;
// nullopt for the null address (or one nobody pinned).
std::optional<std::string> pinnedText(std::uint32_t address);
template <class T>
std::optional<std::string> pinnedText(Ptr32<T> p) {
    return pinnedText(p.address);
}

// Every byte of the area, zero bytes included; nullopt as above.
std::optional<std::string> pinnedArea(std::uint32_t address);
template <class T>
std::optional<std::string> pinnedArea(Ptr32<T> p) {
    return pinnedArea(p.address);
}

// Writes text and a zero byte into the area at `address`, within both the area and `capacity`
// bytes (the record's own limit, zero included). False, and nothing written, when it does not fit.
bool writePinnedText(std::uint32_t address, std::size_t capacity, std::string_view text);

// The number of live pins (tests check that every call let go of its buffers).
std::size_t pinCount();

}  // namespace platform::dialogs
