#pragma once
// The GTK dialogs behind the common-dialog calls: runners of the desktop backend, one for each
// kind of request, each filling its request's record the way the headless answers do.
#include "platform/dialogs/DialogRequests.h"

typedef struct _GtkWindow GtkWindow;
typedef struct _GtkWidget GtkWidget;

namespace platform::dialogs::native {

// Registers the runners with the desktop backend; once is enough, more is harmless.
void registerRunners();

bool fileDialog(FileDialogRequest& request, GtkWindow* owner);
bool colorDialog(ColorDialogRequest& request, GtkWindow* owner);
bool fontDialog(FontDialogRequest& request, GtkWindow* owner);
bool printDialog(PrintDialogRequest& request, GtkWindow* owner);

// Shows `dialog` modally, transient for the window of the record's owner (else `fallback`, the
// backend's choice), runs the run time's loop until it answers and returns the response. The
// dialog is destroyed afterwards, also when the loop unwinds.
int runModal(GtkWidget* dialog, HWND owner, GtkWindow* fallback);

}  // namespace platform::dialogs::native
