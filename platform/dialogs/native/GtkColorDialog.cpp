// The colour dialog as a GTK colour chooser, the custom colours as its own palette.
#include <gtk/gtk.h>

#include "platform/dialogs/DialogRequests.h"
#include "platform/dialogs/native/GdkColors.h"
#include "platform/dialogs/native/NativeDialogs.h"

namespace platform::dialogs::native {

namespace {
void takeColor(GtkDialog* d, gint response, gpointer data) {
    if (response == GTK_RESPONSE_OK)
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(d), static_cast<GdkRGBA*>(data));
}
}  // namespace

bool colorDialog(ColorDialogRequest& request, GtkWindow* owner) {
    auto& r = request.record;
    GtkWidget* dialog = gtk_color_chooser_dialog_new("Color", nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    auto* chooser = GTK_COLOR_CHOOSER(dialog);
    gtk_color_chooser_set_use_alpha(chooser, FALSE);
    auto custom = pinned(r.lpCustColors);
    GdkRGBA palette[kCustomColors];
    for (int i = 0; i < kCustomColors; ++i)
        palette[i] = rgbaOf(custom[static_cast<std::size_t>(i)]);
    gtk_color_chooser_add_palette(chooser, GTK_ORIENTATION_HORIZONTAL, 8, kCustomColors, palette);
    GdkRGBA start = rgbaOf(r.rgbResult);
    gtk_color_chooser_set_rgba(chooser, &start);
    if (r.Flags & CC_FULLOPEN) g_object_set(dialog, "show-editor", TRUE, nullptr);

    GdkRGBA chosen = start;
    g_signal_connect(dialog, "response", G_CALLBACK(takeColor), &chosen);
    if (runModal(dialog, r.hwndOwner, owner) != GTK_RESPONSE_OK) return false;
    r.rgbResult = colorOf(chosen);
    return true;
}

}  // namespace platform::dialogs::native
