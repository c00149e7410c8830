/*
 * Keeps each block as a byte vector owned by one handle table, and looks the handle up again on
 * every call. The vector is not resized after allocation, so a locked address stays the same until
 * GlobalFree, which destroys the block whatever its lock count.
 */
#include "platform/kernel/GlobalMemory.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/kernel/HandleTable.h"

namespace platform::kernel {
namespace {

struct Block {
    std::vector<unsigned char> bytes;
    unsigned locks = 0;
};

HandleTable<Block>& blocks() {
    static auto* table = new HandleTable<Block>(kGlobalMemory);  // outlives every holder
    return *table;
}

}  // namespace

HGLOBAL GlobalAlloc(DWORD, std::size_t bytes) {
    try {
        auto block = std::make_unique<Block>();
        block->bytes.assign(bytes, 0);
        return blocks().add(std::move(block));
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::length_error&) {
        return 0;
    }
}

void* GlobalLock(HGLOBAL block) {
    Block* b = blocks().find(block);
    // An empty vector may have no address to give, so a zero-byte block has a valid handle but
    // cannot be locked.
    if (!b || b->bytes.empty()) return nullptr;
    ++b->locks;
    return b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block) {
    Block* b = blocks().find(block);
    if (!b || b->locks == 0) return 0;
    --b->locks;
    return b->locks > 0 ? 1 : 0;
}

HGLOBAL GlobalFree(HGLOBAL block) { return blocks().remove(block) ? 0 : block; }

std::size_t GlobalSize(HGLOBAL block) {
    Block* b = blocks().find(block);
    return b ? b->bytes.size() : 0;
}

void RtlMoveMemory(void* destination, const void* source, std::size_t length) {
    if (length > 0 && destination && source) std::memmove(destination, source, length);
}

}  // namespace platform::kernel
