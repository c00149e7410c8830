#pragma once
// A form's icon for its window: the picture's pixels, with their opacity, as a GdkPixbuf.
#include "platform/gdi/Picture.h"

typedef struct _GdkPixbuf GdkPixbuf;

namespace platform::desktop {

// A new pixbuf (a reference the caller owns); null for no picture or one without pixels.
GdkPixbuf* pixbufOf(gdi::IPicture* picture);

}  // namespace platform::desktop
