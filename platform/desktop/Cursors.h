#pragma once
// Mouse pointers: the run time's standard shapes by their MousePointer number, and custom
// pointers made from pixels with a hot spot.
#include <cstdint>
#include <vector>

#include "platform/forms/Backend.h"

typedef struct _GdkCursor GdkCursor;
typedef struct _GdkDisplay GdkDisplay;

namespace platform::desktop {

// The cursor theme's name for a standard pointer (1 arrow, 2 cross, 3 I-beam, ... 15 size all);
// null for 0, the default, and for numbers without a shape.
const char* cursorName(int pointer);

// A custom pointer's image as cairo's premultiplied ARGB pixels: its colour where it is opaque,
// nothing elsewhere.
std::vector<std::uint32_t> cursorPixels(const forms::CursorShape& shape);

// A new cursor for the shape (a reference the caller owns); null for the default pointer.
GdkCursor* createCursor(GdkDisplay* display, const forms::CursorShape& shape);

}  // namespace platform::desktop
