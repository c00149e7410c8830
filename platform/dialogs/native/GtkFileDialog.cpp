// The open and save dialogs as GTK file choosers.
#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs/DialogRequests.h"
#include "platform/dialogs/native/NativeDialogs.h"
#include "platform/kernel/FileExists.h"
#include "platform/kernel/Paths.h"

namespace platform::dialogs::native {

namespace {

// Changes only the ASCII letters a to z, so bytes of a multi-byte UTF-8 character pass through
// untouched. Patterns and file names both go through here, which is what makes their comparison
// ignore case.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Splits a semicolon-separated list, trims spaces around each pattern and upper-cases it. "*.txt;
// *.log" gives "*.TXT" and "*.LOG"; empty pieces are dropped, so an empty list gives an empty
// vector.
std::vector<std::string> patternsOf(const std::string& list) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    // The last piece has no semicolon, so its end is the list's size and pos becomes size + 1,
    // which ends the loop. With pos equal to size, after a trailing semicolon, substr still
    // returns an empty string.
    while (pos <= list.size()) {
        std::size_t end = list.find(';', pos);
        if (end == std::string::npos) end = list.size();
        std::string p = list.substr(pos, end - pos);
        while (!p.empty() && p.front() == ' ') p.erase(0, 1);
        while (!p.empty() && p.back() == ' ') p.pop_back();
        if (!p.empty()) out.push_back(upper(p));
        pos = end + 1;
    }
    return out;
}

// Patterns match names without regard to case, as the system's file lists do.
gboolean matchesAny(const GtkFileFilterInfo* info, gpointer data) {
    const auto* patterns = static_cast<const std::vector<std::string>*>(data);
    if (!info->display_name) return FALSE;
    // The patterns were upper-cased in patternsOf, so the name must be as well before the two are
    // compared.
    std::string name = upper(info->display_name);
    for (const auto& p : *patterns)
        if (kernel::matchesWildcard(name, p)) return TRUE;
    return FALSE;
}

GtkFileFilter* makeFilter(const std::string& description, const std::string& patterns) {
    GtkFileFilter* f = gtk_file_filter_new();
    gtk_file_filter_set_name(f, description.c_str());
    // The filter owns the pattern vector: GTK hands it to matchesAny on each test and calls the
    // lambda to delete it when the filter itself goes.
    gtk_file_filter_add_custom(f, GTK_FILE_FILTER_DISPLAY_NAME, matchesAny,
                               new std::vector<std::string>(patternsOf(patterns)), [](gpointer p) {
                                   delete static_cast<std::vector<std::string>*>(p);
                               });
    return f;
}

bool isPattern(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

// Adds the record's default extension only when the file name has no dot. The search starts after
// the last slash, so a dot in a folder does not count: "/home/a.b/notes" with "txt" becomes
// "/home/a.b/notes.txt".
std::string withDefaultExtension(const OPENFILENAMEA& r, const std::string& path) {
    auto slash = path.rfind('/');
    std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    if (path.find('.', start) != std::string::npos) return path;
    std::string ext = pinnedText(r.lpstrDefExt).value_or("");
    // The extension may be given as "txt" or ".txt"; one leading dot is removed so that the join
    // below does not double it.
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    return ext.empty() ? path : path + "." + ext;
}

// Accepts a name that exists either as typed or once the default extension is added.
bool existing(const OPENFILENAMEA& r, const std::string& path) {
    return kernel::fileExists(std::string_view(path)) ||
           kernel::fileExists(std::string_view(withDefaultExtension(r, path)));
}

// The chooser hands over both the list and its strings, so both are freed, the strings with
// g_free.
struct GSListFree {
    void operator()(GSList* l) const { g_slist_free_full(l, g_free); }
};

struct Check {
    const OPENFILENAMEA* record = nullptr;
};

void refuseMissing(GtkDialog* d, gint response, gpointer data) {
    if (response != GTK_RESPONSE_ACCEPT) return;
    auto* c = static_cast<Check*>(data);
    std::unique_ptr<GSList, GSListFree> files(gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(d)));
    // A null list means nothing was chosen and counts as a refusal. With several files, one
    // missing file refuses the whole selection.
    bool ok = files != nullptr;
    for (GSList* l = files.get(); l; l = l->next)
        ok = ok && existing(*c->record, static_cast<const char*>(l->data));
    // Handlers run in the order they were connected, so stopping the emission here keeps
    // takeAnswer and later handlers from seeing the response.
    if (!ok) g_signal_stop_emission_by_name(d, "response");
}

struct Answer {
    std::vector<std::string> files;
};

void takeAnswer(GtkDialog* d, gint response, gpointer data) {
    if (response != GTK_RESPONSE_ACCEPT) return;
    auto* a = static_cast<Answer*>(data);
    std::unique_ptr<GSList, GSListFree> files(gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(d)));
    for (GSList* l = files.get(); l; l = l->next)
        a->files.emplace_back(static_cast<const char*>(l->data));
}

}  // namespace

bool fileDialog(FileDialogRequest& request, GtkWindow* owner) {
    auto& r = request.record;
    const bool save = request.save;
    std::string title = pinnedText(r.lpstrTitle).value_or("");
    if (title.empty()) title = save ? "Save As" : "Open";
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        title.c_str(), nullptr, save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
        "_Cancel", GTK_RESPONSE_CANCEL, save ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    // Multiple selection is honoured only when opening; a save dialog yields one name whatever the
    // flag says.
    bool several = !save && (r.Flags & OFN_ALLOWMULTISELECT);
    gtk_file_chooser_set_select_multiple(chooser, several);
    if (save)
        gtk_file_chooser_set_do_overwrite_confirmation(chooser,
                                                       (r.Flags & OFN_OVERWRITEPROMPT) != 0);

    // The file-name box's text: a folder part chooses the folder; a pattern picks the files shown.
    std::string initial = kernel::toNativePath(pinnedText(r.lpstrFile).value_or(""));
    std::string folder = kernel::toNativePath(pinnedText(r.lpstrInitialDir).value_or(""));
    std::string name = initial;
    if (auto slash = initial.rfind('/'); slash != std::string::npos) {
        // For a file directly under the root the slash itself is kept, so "/a.txt" gives the
        // folder "/" and not an empty string. A folder found here replaces the record's initial
        // directory.
        folder = initial.substr(0, slash == 0 ? 1 : slash);
        name = initial.substr(slash + 1);
    }
    if (!folder.empty() && g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR))
        gtk_file_chooser_set_current_folder(chooser, folder.c_str());

    GtkFileFilter* selected = nullptr;
    // A name such as "*.txt" becomes an extra filter, listed first and selected. The name is then
    // cleared so that the pattern is not also offered as a file name.
    if (isPattern(name)) {
        selected = makeFilter(name, name);
        gtk_file_chooser_add_filter(chooser, selected);
        name.clear();
    }
    auto pairs = filterPairs(r);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        GtkFileFilter* f = makeFilter(pairs[i].first, pairs[i].second);
        gtk_file_chooser_add_filter(chooser, f);
        // nFilterIndex counts from 1. With three pairs, 2 selects the second, while 0 or 7 falls
        // back to the first. A filter already made from a typed pattern takes precedence over all
        // of them.
        if (!selected && (r.nFilterIndex == i + 1 ||
                          (i == 0 && (r.nFilterIndex == 0 || r.nFilterIndex > pairs.size()))))
            selected = f;
    }
    if (selected) gtk_file_chooser_set_filter(chooser, selected);
    if (!name.empty()) {
        // A save dialog can propose a name that does not exist yet. An open dialog can only select
        // a file, so the name is used only if the file is there.
        if (save) {
            gtk_file_chooser_set_current_name(chooser, name.c_str());
        } else {
            std::string full = (folder.empty() ? std::string(".") : folder) + "/" + name;
            if (kernel::fileExists(std::string_view(full)))
                gtk_file_chooser_select_filename(chooser, full.c_str());
        }
    }

    // A name that must exist keeps the dialog open until it does.
    Check check{&r};
    // Must be connected before takeAnswer, or a refused name would already have been collected.
    // Both handlers point at locals of this function, which stay valid because runModal returns
    // only after the dialog has answered.
    if (!save && (r.Flags & OFN_FILEMUSTEXIST))
        g_signal_connect(dialog, "response", G_CALLBACK(refuseMissing), &check);
    // runModal destroys the dialog, so the answer is read inside the response.
    Answer answer;
    g_signal_connect(dialog, "response", G_CALLBACK(takeAnswer), &answer);

    int response = runModal(dialog, r.hwndOwner, owner);
    if (response != GTK_RESPONSE_ACCEPT || answer.files.empty()) return false;
    if (answer.files.size() == 1) return writeChosenFile(r, answer.files[0]);
    std::vector<std::string> names;
    // The part after the last slash goes into names and the folder is taken from the first file:
    // "/data/a.txt" and "/data/b.txt" give "/data" with "a.txt" and "b.txt".
    for (const auto& f : answer.files) names.push_back(f.substr(f.rfind('/') + 1));
    std::string dir = answer.files[0].substr(0, answer.files[0].rfind('/'));
    return writeChosenFiles(r, dir, names);
}

}  // namespace platform::dialogs::native
