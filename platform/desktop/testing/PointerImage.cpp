// The pointer as the X server draws it, kept apart: Xlib's macros clash with the run time's
// names, so our headers come first.
#include "platform/desktop/testing/GuiTest.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <gdk/gdkx.h>

namespace platform::desktop::testing {

PointerImage pointerImage() {
    PointerImage out;
    Display* dpy = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    XFixesCursorImage* image = XFixesGetCursorImage(dpy);
    if (!image) return out;
    out.width = image->width;
    out.height = image->height;
    out.hotX = image->xhot;
    out.hotY = image->yhot;
    const std::size_t n = static_cast<std::size_t>(image->width) * image->height;
    out.pixels.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        out.pixels[i] = static_cast<std::uint32_t>(image->pixels[i]);
    XFree(image);
    return out;
}

}  // namespace platform::desktop::testing
