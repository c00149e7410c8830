// Message boxes as GTK message dialogs, modal to the active form, with the loop running.
#include <gtk/gtk.h>

#include <string>

#include "platform/com/Strings.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/forms/MessageLoop.h"
#include "platform/forms/MsgBox.h"

namespace platform::desktop {

namespace {

// The result is matched against single icon values, so the caller has to strip the style down to
// its icon part first.
GtkMessageType messageType(int icon) {
    switch (icon) {
        case forms::vbCritical:
            return GTK_MESSAGE_ERROR;
        case forms::vbQuestion:
            return GTK_MESSAGE_QUESTION;
        case forms::vbExclamation:
            return GTK_MESSAGE_WARNING;
        case forms::vbInformation:
            return GTK_MESSAGE_INFO;
        default:
            return GTK_MESSAGE_OTHER;
    }
}

// Null means the box has no image; messageBox then leaves the image unset.
const char* iconName(int icon) {
    switch (icon) {
        case forms::vbCritical:
            return "dialog-error";
        case forms::vbQuestion:
            return "dialog-question";
        case forms::vbExclamation:
            return "dialog-warning";
        case forms::vbInformation:
            return "dialog-information";
        default:
            return nullptr;
    }
}

// The buttons' labels, with the access keys they always had.
std::string buttonLabel(std::u16string_view text) {
    // These two get no underscore and so no access key; the other labels get one on their first
    // letter, as in "_Yes".
    if (text == u"OK" || text == u"Cancel") return com::toUtf8(text);
    return "_" + com::toUtf8(text);
}

struct BoxState {
    int result = 0;
    int closeResult = 0;  // what the close box and Escape answer; 0 when they may not close
    bool answered = false;
};

// The first answer wins. Button ids are positive, while GTK's own responses, such as the one for
// closing the window, are negative and count only if closeResult is set.
void onResponse(GtkDialog*, gint id, gpointer data) {
    auto* s = static_cast<BoxState*>(data);
    if (s->answered) return;
    if (id > 0) {
        s->result = id;
        s->answered = true;
    } else if (s->closeResult) {
        s->result = s->closeResult;
        s->answered = true;
    }
}

// The dialog stays until the box is answered; the caller destroys it.
gboolean keepOnDelete(GtkWidget*, GdkEvent*, gpointer) {
    return TRUE;
}

// Destroys the dialog however messageBox is left, including by an exception out of the loop.
struct DestroyDialog {
    GtkWidget* dialog;
    ~DestroyDialog() { gtk_widget_destroy(dialog); }
};

}  // namespace

int DesktopBackend::messageBox(const forms::MessageBoxRequest& request) {
    const int style = request.style;
    const int icon = forms::msgBoxIcon(style);
    GtkWindow* owner = ownerWindow();
    std::string text = com::toUtf8(request.text);
    // The text goes in through "%s", so a percent sign in a message is not taken for a format.
    GtkWidget* dialog = gtk_message_dialog_new(owner, GTK_DIALOG_MODAL, messageType(icon),
                                               GTK_BUTTONS_NONE, "%s", text.c_str());
    BoxState state;
    // Declared after state, so the dialog goes first and its handlers cannot run with a dead
    // state.
    DestroyDialog destroy{dialog};
    gtk_window_set_title(GTK_WINDOW(dialog), com::toUtf8(request.title).c_str());
    if (const char* name = iconName(icon)) {
        GtkWidget* image = gtk_image_new_from_icon_name(name, GTK_ICON_SIZE_DIALOG);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), image);
        G_GNUC_END_IGNORE_DEPRECATIONS
        gtk_widget_show(image);
    }

    // Labels come as one string split at bars, and the position in it picks the button's result.
    // For "Yes|No" the loop adds position 0 and 1, then stops on the empty rest.
    std::u16string_view labels = forms::msgBoxButtonsText(style);
    for (int position = 0; !labels.empty(); ++position) {
        auto bar = labels.find(u'|');
        std::u16string_view label = labels.substr(0, bar);
        labels = bar == std::u16string_view::npos ? std::u16string_view{} : labels.substr(bar + 1);
        int result = forms::msgBoxButton(style, position);
        gtk_dialog_add_button(GTK_DIALOG(dialog), buttonLabel(label).c_str(), result);
        if (result == forms::vbCancel) state.closeResult = forms::vbCancel;
    }
    // A lone OK button can be closed away and counts as OK. A set with neither Cancel nor OK
    // alone, such as Yes and No, keeps closeResult at 0 and has to be answered by a button.
    if ((style & 7) == forms::vbOKOnly) state.closeResult = forms::vbOK;
    gtk_window_set_deletable(GTK_WINDOW(dialog), state.closeResult != 0);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), forms::msgBoxDefault(style));
    // The default response alone does not move the focus, which would otherwise stay wherever GTK
    // puts it.
    if (GtkWidget* def =
            gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), forms::msgBoxDefault(style)))
        gtk_widget_grab_focus(def);
    gtk_window_set_position(GTK_WINDOW(dialog),
                            owner ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    g_signal_connect(dialog, "response", G_CALLBACK(onResponse), &state);
    g_signal_connect(dialog, "delete-event", G_CALLBACK(keepOnDelete), nullptr);

    gtk_widget_show(dialog);
    gtk_window_present(GTK_WINDOW(dialog));
    forms::MessageLoop::instance().run([&] { return state.answered; });
    // The response is read before the dialog is destroyed; a loop that ends unanswered gives the
    // default button's result.
    return state.answered ? state.result : forms::msgBoxDefault(style);
}

}  // namespace platform::desktop
