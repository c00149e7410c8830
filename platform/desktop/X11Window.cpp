// What only X11 knows of a window, kept apart: Xlib's macros (None, Cursor, ...) clash with the
// run time's names, so our headers come first.
#include "platform/desktop/DesktopWindow.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace platform::desktop {

unsigned long DesktopWindow::xid() const {
    GdkWindow* gw = gtk_widget_get_window(GTK_WIDGET(gtkWindow()));
    if (!gw || !GDK_IS_X11_WINDOW(gw)) return 0;
    return gdk_x11_window_get_xid(gw);
}

}  // namespace platform::desktop
