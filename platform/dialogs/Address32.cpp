/*
 * Keeps one table from made-up 32-bit addresses to real buffers, so that fixed-layout records can
 * refer to memory whose pointers are wider. A Pin enters its buffer in the table and takes it out
 * when destroyed; the lookups find the entry and stay within its byte count. The table holds the
 * bare pointer, so a buffer must outlive its pin and must not be reallocated meanwhile.
 */
#include "platform/dialogs/Address32.h"

#include <cstring>
#include <unordered_map>

namespace platform::dialogs {

namespace {

struct Area {
    std::byte* data = nullptr;
    std::size_t bytes = 0;
};

struct PinTable {
    std::unordered_map<std::uint32_t, Area> areas;
    std::uint32_t next = 0x1000;

    std::uint32_t add(Area a) {
        // Addresses are never 0 and not reused while pinned.
        do {
            // The first address is 0x1010. Steps of 0x10 from 0x1000 land exactly on 0 at
            // overflow, which the next line catches.
            next += 0x10;
            if (next == 0) next = 0x1000;
        } while (areas.count(next));
        areas.emplace(next, a);
        return next;
    }
};

PinTable& table() {
    static PinTable t;
    return t;
}

}  // namespace

Pin::Pin(void* data, std::size_t bytes)
    : address_(table().add(Area{static_cast<std::byte*>(data), bytes})) {}

Pin::~Pin() {
    if (address_) table().areas.erase(address_);
}

Pin::Pin(Pin&& other) noexcept : address_(other.address_) {
    // Otherwise both pins would erase the same entry.
    other.address_ = 0;
}

Pin& Pin::operator=(Pin&& other) noexcept {
    if (this != &other) {
        if (address_) table().areas.erase(address_);
        address_ = other.address_;
        other.address_ = 0;
    }
    return *this;
}

std::span<std::byte> pinnedBytes(std::uint32_t address) {
    if (!address) return {};
    auto it = table().areas.find(address);
    if (it == table().areas.end()) return {};
    return {it->second.data, it->second.bytes};
}

std::optional<std::string> pinnedText(std::uint32_t address) {
    auto it = table().areas.find(address);
    if (!address || it == table().areas.end()) return std::nullopt;
    const char* p = reinterpret_cast<const char*>(it->second.data);
    return std::string(p, strnlen(p, it->second.bytes));
}

std::optional<std::string> pinnedArea(std::uint32_t address) {
    auto it = table().areas.find(address);
    if (!address || it == table().areas.end()) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(it->second.data), it->second.bytes);
}

bool writePinnedText(std::uint32_t address, std::size_t capacity, std::string_view text) {
    auto area = pinnedBytes(address);
    std::size_t room = std::min(area.size(), capacity);
    // An unpinned address gives room 0, so even empty text fails here; with room 255, 254
    // characters fit.
    if (text.size() + 1 > room) return false;
    std::memcpy(area.data(), text.data(), text.size());
    area[text.size()] = std::byte{0};
    return true;
}

std::size_t pinCount() {
    return table().areas.size();
}

}  // namespace platform::dialogs
