#pragma once
// Global memory blocks and block copies: GlobalAlloc, GlobalLock, GlobalUnlock, GlobalFree,
// GlobalSize and RtlMoveMemory.
//
// A block is reached through its 32-bit handle; GlobalLock gives its address until the matching
// GlobalUnlock. Every block is movable in the sense that only its handle is kept between calls.
#include <cstddef>

#include "platform/kernel/Types.h"

namespace platform::kernel {

inline constexpr DWORD GMEM_FIXED = 0x0000;
inline constexpr DWORD GMEM_MOVEABLE = 0x0002;
inline constexpr DWORD GMEM_ZEROINIT = 0x0040;
inline constexpr DWORD GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// A new block of `bytes` bytes (always zero-filled here); 0 when it cannot be had.
HGLOBAL GlobalAlloc(DWORD flags, std::size_t bytes);

// The block's address, its lock count raised; nullptr for a bad handle or an empty block.
void* GlobalLock(HGLOBAL block);

// Lowers the lock count: nonzero while the block stays locked, 0 once it is unlocked (and for
// a block that was not locked or a bad handle).
BOOL GlobalUnlock(HGLOBAL block);

// 0 when the block was freed, the handle itself when it names no block.
HGLOBAL GlobalFree(HGLOBAL block);

// The block's size in bytes; 0 for a bad handle.
std::size_t GlobalSize(HGLOBAL block);

// Copies `length` bytes; the areas may overlap.
void RtlMoveMemory(void* destination, const void* source, std::size_t length);

}  // namespace platform::kernel
