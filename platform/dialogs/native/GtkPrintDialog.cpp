// The print dialog as GTK's print dialog, which lists the CUPS printers.
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <algorithm>

#include "platform/com/Strings.h"
#include "platform/dialogs/DialogRequests.h"
#include "platform/dialogs/native/NativeDialogs.h"

namespace platform::dialogs::native {

namespace {
// Only 2 and 3 ask for two-sided printing. Any other number gives simplex, so a 0 goes in as
// simplex and duplexOf brings it back as 1.
GtkPrintDuplex gtkDuplex(std::int16_t d) {
    return d == 2   ? GTK_PRINT_DUPLEX_HORIZONTAL
           : d == 3 ? GTK_PRINT_DUPLEX_VERTICAL
                    : GTK_PRINT_DUPLEX_SIMPLEX;
}
std::int16_t duplexOf(GtkPrintDuplex d) {
    return d == GTK_PRINT_DUPLEX_HORIZONTAL ? 2 : d == GTK_PRINT_DUPLEX_VERTICAL ? 3 : 1;
}
struct Answer {
    bool chosen = false;
    PrintChoice choice;
};

// Runs on the dialog's response, while its widgets still exist: runModal destroys them before
// printDialog could read them. `chosen` is set last, so OK without a selected printer leaves it
// false.
void takePrinter(GtkDialog* d, gint response, gpointer data) {
    if (response != GTK_RESPONSE_OK) return;
    auto* a = static_cast<Answer*>(data);
    auto* p = GTK_PRINT_UNIX_DIALOG(d);
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(p);
    if (!printer) return;
    a->choice.deviceName = com::fromAnsi(gtk_printer_get_name(printer));
    GtkPrintSettings* s = gtk_print_unix_dialog_get_settings(p);
    // GTK counts copies in an int and the choice holds 16 bits, so the count is clamped before the
    // cast: 40000 becomes 32767, 0 becomes 1.
    a->choice.copies =
        static_cast<std::int16_t>(std::clamp(gtk_print_settings_get_n_copies(s), 1, 32767));
    a->choice.duplex = duplexOf(gtk_print_settings_get_duplex(s));
    // The settings come with a reference that is ours to drop; the page setup below is only
    // borrowed and must not be released.
    g_object_unref(s);
    GtkPageSetup* setup = gtk_print_unix_dialog_get_page_setup(p);
    a->choice.orientation =
        setup && gtk_page_setup_get_orientation(setup) == GTK_PAGE_ORIENTATION_LANDSCAPE ? 2 : 1;
    a->chosen = true;
}
}  // namespace

bool printDialog(PrintDialogRequest& request, GtkWindow* owner) {
    auto& r = request.record;
    PrintChoice start = printerOfRecord(r);
    GtkWidget* dialog =
        gtk_print_unix_dialog_new((r.Flags & PD_PRINTSETUP) ? "Print Setup" : "Print", nullptr);
    auto* print = GTK_PRINT_UNIX_DIALOG(dialog);
    GtkPrintSettings* settings = gtk_print_settings_new();
    // Without a name no printer is set, which leaves the preselection to GTK.
    if (!start.deviceName.empty())
        gtk_print_settings_set_printer(settings, com::toAnsi(start.deviceName).c_str());
    GtkPageOrientation orientation =
        start.orientation == 2 ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT;
    // The orientation goes into the settings and the page setup alike; takePrinter reads it back
    // from the page setup.
    gtk_print_settings_set_orientation(settings, orientation);
    gtk_print_settings_set_n_copies(settings, start.copies);
    gtk_print_settings_set_duplex(settings, gtkDuplex(start.duplex));
    gtk_print_unix_dialog_set_settings(print, settings);
    // The dialog holds its own reference to the settings, and likewise to the page setup below.
    g_object_unref(settings);
    GtkPageSetup* page = gtk_page_setup_new();
    gtk_page_setup_set_orientation(page, orientation);
    gtk_print_unix_dialog_set_page_setup(print, page);
    g_object_unref(page);
    // Puts the paper size and orientation choices into the dialog itself.
    gtk_print_unix_dialog_set_embed_page_setup(print, TRUE);

    Answer answer;
    // `answer` may live on the stack because runModal destroys the dialog before it returns.
    g_signal_connect(dialog, "response", G_CALLBACK(takePrinter), &answer);

    if (runModal(dialog, r.hwndOwner, owner) != GTK_RESPONSE_OK || !answer.chosen) return false;
    return writeChosenPrinter(r, answer.choice);
}

}  // namespace platform::dialogs::native
