/*
 * Finds the runner registered for a request's kind, and lets a runner show a GTK dialog modally
 * while the run time's message loop keeps turning.
 */
#include "platform/desktop/Dialogs.h"

#include <gtk/gtk.h>

#include <map>

#include "platform/desktop/DesktopBackend.h"
#include "platform/forms/MessageLoop.h"

namespace platform::desktop {

namespace {

// Built on first use, so a runner can be registered during another file's static initialisation,
// whatever the order.
std::map<std::string, DialogRunner, std::less<>>& runners() {
    static std::map<std::string, DialogRunner, std::less<>> r;
    return r;
}

struct Answer {
    int response = GTK_RESPONSE_NONE;
    bool answered = false;
};

void onResponse(GtkDialog*, gint id, gpointer data) {
    auto* a = static_cast<Answer*>(data);
    a->response = id;
    a->answered = true;
}

}  // namespace

void registerDialogRunner(std::string kind, DialogRunner runner) {
    runners()[std::move(kind)] = std::move(runner);
}

int runModalDialog(GtkDialog* dialog, GtkWindow* owner) {
    Answer answer;
    gulong handler = g_signal_connect(dialog, "response", G_CALLBACK(onResponse), &answer);
    struct Finish {
        GtkDialog* dialog;
        gulong handler;
        // Runs on a return and on an exception alike, so the response handler is not left pointing
        // at answer once this frame is gone.
        ~Finish() {
            g_signal_handler_disconnect(dialog, handler);
            gtk_widget_hide(GTK_WIDGET(dialog));
        }
    } finish{dialog, handler};
    if (owner) gtk_window_set_transient_for(GTK_WINDOW(dialog), owner);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_widget_show(GTK_WIDGET(dialog));
    gtk_window_present(GTK_WINDOW(dialog));
    forms::MessageLoop::instance().run([&] { return answer.answered; });
    return answer.response;
}

bool DesktopBackend::showDialog(forms::DialogRequest& request) {
    auto it = runners().find(request.kind());
    if (it == runners().end()) return false;
    // A copy, so the function being run survives if its kind is registered again while the dialog
    // is open.
    DialogRunner runner = it->second;
    return runner(request, ownerWindow());
}

}  // namespace platform::desktop
