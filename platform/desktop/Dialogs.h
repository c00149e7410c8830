#pragma once
// System dialogs on the desktop. The dialogs layer registers, for each kind of request, a runner
// that shows a GTK dialog for it; the backend's showDialog hands the request to the runner of
// its kind, with the window the dialog belongs to.
//
//   platform::desktop::registerDialogRunner("GetOpenFileName",
//       [](platform::forms::DialogRequest& r, GtkWindow* owner) {
//           GtkWidget* d = gtk_file_chooser_dialog_new(...);
//           bool ok = platform::desktop::runModalDialog(GTK_DIALOG(d), owner) ==
//           GTK_RESPONSE_ACCEPT;
//           ...                                        // fill the request from the dialog
//           gtk_widget_destroy(d);
//           return ok;
//       });
#include <functional>
#include <string>

#include "platform/forms/Backend.h"

typedef struct _GtkDialog GtkDialog;
typedef struct _GtkWindow GtkWindow;

namespace platform::desktop {

// True when the dialog was confirmed and the request filled in.
using DialogRunner = std::function<bool(forms::DialogRequest& request, GtkWindow* owner)>;

// Replaces the runner of a kind ("GetOpenFileName", "ChooseColor", ...).
void registerDialogRunner(std::string kind, DialogRunner runner);

// Shows the dialog modally over owner (may be null) and runs the run time's loop until it
// answers, every timer ticking meanwhile; returns its response id. The dialog stays the caller's
// to read and destroy. Throws the run time's ProgramEnded when End comes meanwhile.
int runModalDialog(GtkDialog* dialog, GtkWindow* owner);

}  // namespace platform::desktop
