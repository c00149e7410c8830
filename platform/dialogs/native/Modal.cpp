// Running a GTK dialog modally inside the run time's loop, and finding its owner window.
#include <gtk/gtk.h>

#include "platform/dialogs/native/NativeDialogs.h"
#include "platform/forms/MessageLoop.h"

namespace platform::dialogs::native {

// GDK has no default display until one has been opened, so this is false in a process without a
// display.
bool onDesktop() {
    return gdk_display_get_default() != nullptr;
}

// The handle is not consulted. The active top-level window wins at once; otherwise the last
// visible one in GTK's list is taken, or null if there is none. Popups such as menus are skipped.
GtkWindow* ownerWindow(HWND) {
    GtkWindow* visible = nullptr;
    GList* all = gtk_window_list_toplevels();
    GtkWindow* found = nullptr;
    for (GList* l = all; l; l = l->next) {
        auto* w = GTK_WINDOW(l->data);
        if (!gtk_widget_get_visible(GTK_WIDGET(w)) ||
            gtk_window_get_window_type(w) != GTK_WINDOW_TOPLEVEL)
            continue;
        if (gtk_window_is_active(w)) {
            found = w;
            break;
        }
        visible = w;
    }
    // Frees the list cells only; the windows in it belong to GTK.
    g_list_free(all);
    return found ? found : visible;
}

namespace {
struct ModalState {
    // Stays GTK_RESPONSE_NONE if the loop ends before the dialog has answered.
    int response = GTK_RESPONSE_NONE;
    bool done = false;
};

void onResponse(GtkDialog*, gint response, gpointer data) {
    auto* s = static_cast<ModalState*>(data);
    s->response = response;
    s->done = true;
}

struct DestroyOnExit {
    GtkWidget* widget;
    ~DestroyOnExit() { gtk_widget_destroy(widget); }
};
}  // namespace

int runModal(GtkWidget* dialog, HWND owner) {
    DestroyOnExit guard{dialog};
    // Looked up before the dialog is presented: while still hidden it is skipped, so it cannot
    // become its own parent.
    if (GtkWindow* parent = ownerWindow(owner)) {
        gtk_window_set_transient_for(GTK_WINDOW(dialog), parent);
        gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    }
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    ModalState state;
    g_signal_connect(dialog, "response", G_CALLBACK(onResponse), &state);
    gtk_window_present(GTK_WINDOW(dialog));
    // The run time's own loop, so its timers keep ticking while the dialog is open.
    forms::MessageLoop::instance().run([&] { return state.done; });
    // `state` goes out of scope before `guard` destroys the dialog, so the handler must be gone by
    // then or a late response would write to a dead object.
    g_signal_handlers_disconnect_by_data(dialog, &state);
    return state.response;
}

}  // namespace platform::dialogs::native
