// The runners' registration and the modal run they share.
#include <gtk/gtk.h>

#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/Dialogs.h"
#include "platform/dialogs/native/NativeDialogs.h"
#include "platform/forms/WindowHandles.h"

namespace platform::dialogs::native {

namespace {

// The runner is a template argument, so the lambda captures nothing. A request of another type
// makes the cast null and answers false, the same as a cancelled dialog.
template <class Request, bool (*run)(Request&, GtkWindow*)>
void add(const char* kind) {
    desktop::registerDialogRunner(kind, [](forms::DialogRequest& r, GtkWindow* owner) {
        auto* request = dynamic_cast<Request*>(&r);
        return request && run(*request, owner);
    });
}

// Goes from handle to form to desktop window. Null when a step finds nothing or the window is
// hidden, and runModal then uses its fallback.
GtkWindow* windowOfHandle(HWND owner) {
    const forms::Form* form = forms::formFromHWnd(owner);
    desktop::DesktopWindow* w = form ? desktop::DesktopBackend::windowOf(*form) : nullptr;
    return w && w->visible() ? w->gtkWindow() : nullptr;
}

// The dialog stays ours until the end: its close box and Escape answer, and do not destroy it.
struct DestroyOnExit {
    GtkWidget* widget;
    explicit DestroyOnExit(GtkWidget* w) : widget(w) {
        // Our own reference keeps the widget's memory valid even if GTK destroys the dialog along
        // with its parent.
        g_object_ref_sink(widget);
        // gtk_true returns TRUE, which stops GTK from going on to destroy the window.
        g_signal_connect(widget, "delete-event", G_CALLBACK(gtk_true), nullptr);
    }
    ~DestroyOnExit() {
        // Destroying comes first, as it takes the window down and drops GTK's reference; the unref
        // then gives up ours.
        gtk_widget_destroy(widget);
        g_object_unref(widget);
    }
};

}  // namespace

void registerRunners() {
    add<FileDialogRequest, fileDialog>("GetOpenFileName");
    add<FileDialogRequest, fileDialog>("GetSaveFileName");
    add<ColorDialogRequest, colorDialog>("ChooseColor");
    add<FontDialogRequest, fontDialog>("ChooseFont");
    add<PrintDialogRequest, printDialog>("PrintDlg");
}

int runModal(GtkWidget* dialog, HWND owner, GtkWindow* fallback) {
    // Taken before anything else, so the dialog is destroyed on every way out, exceptions
    // included.
    DestroyOnExit guard(dialog);
    GtkWindow* parent = windowOfHandle(owner);
    if (!parent) parent = fallback;
    if (parent) gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    return desktop::runModalDialog(GTK_DIALOG(dialog), parent);
}

}  // namespace platform::dialogs::native
