#pragma once
// 32-bit handles to objects that the platform owns (files, memory blocks, modules, GDI
// objects, windows). A handle carries its table's tag and a generation, so that a handle from
// another table, a closed handle or a made-up number finds nothing instead of a wrong object.
//
// Layout: bit 31 clear (handles are positive), bits 28-30 the table tag (1..7, so no handle is
// 0), bits 20-27 the slot's generation (1..255), bits 0-19 the slot index.
//
// Freed slots are reused only once many are free, oldest first, so a stale handle matches a
// new object only after a very long run of creations. Single-threaded, as the whole platform.
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace platform::kernel {

// Table tags in use; a table of another area takes a free one.
inline constexpr unsigned kFileHandles = 1;
inline constexpr unsigned kGlobalMemory = 2;
inline constexpr unsigned kModules = 3;
inline constexpr unsigned kGdiObjects = 4;
inline constexpr unsigned kWindows = 5;

template <class T>
class HandleTable {
public:
    explicit HandleTable(unsigned tag) : tag_(tag & 7u) {}

    // Takes ownership; returns 0 only when the table is full.
    std::int32_t add(std::unique_ptr<T> object) {
        std::uint32_t index;
        if (free_.size() >= kReuseThreshold || (slots_.size() >= kMaxSlots && !free_.empty())) {
            index = free_.front();
            free_.pop_front();
        } else if (slots_.size() < kMaxSlots) {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        } else {
            return 0;
        }
        Slot& s = slots_[index];
        s.object = std::move(object);
        return handleOf(index, s.generation);
    }

    // The object behind a live handle of this table, or nullptr.
    T* find(std::int32_t handle) const {
        Slot* s = slotOf(handle);
        return s ? s->object.get() : nullptr;
    }

    // Destroys the object; false for a handle that names nothing.
    bool remove(std::int32_t handle) {
        auto taken = take(handle);
        return taken != nullptr;
    }

    // Hands the object out and frees the handle.
    std::unique_ptr<T> take(std::int32_t handle) {
        Slot* s = slotOf(handle);
        if (!s) return nullptr;
        auto object = std::move(s->object);
        s->generation = s->generation == kMaxGeneration ? 1 : s->generation + 1;
        free_.push_back(static_cast<std::uint32_t>(handle) & kIndexMask);
        return object;
    }

    std::size_t size() const { return slots_.size() - free_.size(); }

private:
    static constexpr std::uint32_t kIndexBits = 20;
    static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
    static constexpr std::uint32_t kMaxSlots = 1u << kIndexBits;
    static constexpr std::uint32_t kMaxGeneration = 255;
    static constexpr std::size_t kReuseThreshold = 1024;

    struct Slot {
        std::uint32_t generation = 1;
        std::unique_ptr<T> object;
    };

    std::int32_t handleOf(std::uint32_t index, std::uint32_t generation) const {
        return static_cast<std::int32_t>((tag_ << 28) | (generation << kIndexBits) | index);
    }

    Slot* slotOf(std::int32_t handle) const {
        auto h = static_cast<std::uint32_t>(handle);
        if ((h >> 31) != 0 || ((h >> 28) & 7u) != tag_) return nullptr;
        std::uint32_t index = h & kIndexMask;
        std::uint32_t generation = (h >> kIndexBits) & 0xFFu;
        if (index >= slots_.size()) return nullptr;
        Slot& s = const_cast<Slot&>(slots_[index]);
        if (s.generation != generation || !s.object) return nullptr;
        return &s;
    }

    std::uint32_t tag_;
    std::deque<Slot> slots_;
    std::deque<std::uint32_t> free_;
};

}  // namespace platform::kernel
