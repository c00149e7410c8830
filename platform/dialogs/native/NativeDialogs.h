#pragma once
// The GTK dialogs behind the common-dialog calls, for programs on the desktop backend.
#include "platform/dialogs/ChooseColor.h"
#include "platform/dialogs/ChooseFont.h"
#include "platform/dialogs/OpenFileName.h"
#include "platform/dialogs/PrintDlg.h"

typedef struct _GtkWindow GtkWindow;
typedef struct _GtkWidget GtkWidget;

namespace platform::dialogs::native {

// True when the program runs on the desktop (a GTK display is open), so the dialogs are real.
bool onDesktop();

BOOL fileDialog(OPENFILENAMEA& record, bool save);
BOOL colorDialog(CHOOSECOLORA& record);
BOOL fontDialog(CHOOSEFONTA& record);
BOOL printDialog(PRINTDLGA& record);

// The window a dialog for `owner` belongs to: the active toplevel, else the last visible one.
GtkWindow* ownerWindow(HWND owner);

// Shows `dialog` modal and transient for the owner, runs the run time's loop until it answers,
// and returns the GTK response. The dialog is destroyed afterwards, also when the loop unwinds.
int runModal(GtkWidget* dialog, HWND owner);

}  // namespace platform::dialogs::native
