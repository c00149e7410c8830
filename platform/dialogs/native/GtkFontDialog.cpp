// The font dialog as a GTK font chooser, with the effects (strikeout, underline, colour) below.
#include <gtk/gtk.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/com/Strings.h"
#include "platform/dialogs/DialogRequests.h"
#include "platform/dialogs/native/GdkColors.h"
#include "platform/dialogs/native/NativeDialogs.h"
#include "platform/gdi/FontMapping.h"

namespace platform::dialogs::native {

namespace {

// The font the dialog starts with: the record's LOGFONT, its height read at 96 pixels to the inch.
PangoFontDescription* startFont(const CHOOSEFONTA& r) {
    PangoFontDescription* d = pango_font_description_new();
    // iPointSize is in tenths of a point, so 120 means 12 points; 10 points is used when it is not
    // set. A non-zero LOGFONT height below overrides either.
    double points = r.iPointSize > 0 ? r.iPointSize / 10.0 : 10.0;
    auto lfs = pinned(r.lpLogFont);
    if ((r.Flags & CF_INITTOLOGFONTSTRUCT) && !lfs.empty()) {
        const LOGFONTA& lf = lfs[0];
        // The face name is a fixed-size array that may be filled without a terminator, so the
        // length is bounded by its size.
        std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
        if (!face.empty())
            pango_font_description_set_family(
                d, gdi::installedFamily(com::fromAnsi(face), lf.lfCharSet).c_str());
        // The sign of the height is ignored: -16 and 16 both give 16 * 72 / 96 = 12 points. Zero
        // keeps the size found above.
        if (lf.lfHeight != 0) points = std::abs(lf.lfHeight) * 72.0 / 96.0;
        // A weight of zero means no preference and becomes 400, the normal weight.
        pango_font_description_set_weight(
            d, static_cast<PangoWeight>(lf.lfWeight > 0 ? lf.lfWeight : 400));
        pango_font_description_set_style(d, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    }
    // Pango stores sizes as whole multiples of PANGO_SCALE (1024), so 12 points is 12288.
    pango_font_description_set_size(d, static_cast<gint>(std::lround(points * PANGO_SCALE)));
    return d;
}

// The three pointers are set together by addEffects or all stay null, so testing one of them is
// enough to know whether the effects are shown.
struct Effects {
    GtkWidget* strikeOut = nullptr;
    GtkWidget* underline = nullptr;
    GtkWidget* color = nullptr;
};

// Builds the effects row, fills it from the record and packs it into the dialog, which then owns
// the widgets. The returned pointers are valid only while the dialog lives.
Effects addEffects(GtkWidget* dialog, const CHOOSEFONTA& r) {
    Effects e;
    auto lfs = pinned(r.lpLogFont);
    GtkWidget* frame = gtk_frame_new("Effects");
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    gtk_container_set_border_width(GTK_CONTAINER(box), 6);
    e.strikeOut = gtk_check_button_new_with_mnemonic("Stri_keout");
    e.underline = gtk_check_button_new_with_mnemonic("_Underline");
    if (!lfs.empty()) {
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(e.strikeOut), lfs[0].lfStrikeOut != 0);
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(e.underline), lfs[0].lfUnderline != 0);
    }
    GdkRGBA c = rgbaOf(r.rgbColors);
    e.color = gtk_color_button_new_with_rgba(&c);
    GtkWidget* label = gtk_label_new_with_mnemonic("_Color:");
    // A label cannot take the focus itself, so its mnemonic is passed on to the colour button.
    gtk_label_set_mnemonic_widget(GTK_LABEL(label), e.color);
    gtk_box_pack_start(GTK_BOX(box), e.strikeOut, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), e.underline, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), label, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), e.color, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(frame), box);
    gtk_box_pack_end(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), frame, FALSE, FALSE,
                     6);
    // GTK 3 widgets start hidden, so the frame and its contents must be shown explicitly.
    gtk_widget_show_all(frame);
    return e;
}

struct Answer {
    Effects* effects = nullptr;
    bool chosen = false;
    FontChoice font;
};

// Reads the choice inside the response, while the widgets still exist; runModal has destroyed them
// by the time it returns.
void takeFont(GtkDialog* d, gint response, gpointer data) {
    if (response != GTK_RESPONSE_OK) return;
    auto* a = static_cast<Answer*>(data);
    PangoFontDescription* desc = gtk_font_chooser_get_font_desc(GTK_FONT_CHOOSER(d));
    // Without a description chosen stays false, and fontDialog reports a cancel even though OK was
    // pressed.
    if (!desc) return;
    // The family string belongs to desc, so it is read before desc is freed.
    if (const char* family = pango_font_description_get_family(desc)) a->font.faceName = family;
    double size = pango_font_description_get_size(desc) / static_cast<double>(PANGO_SCALE);
    // An absolute size is in pixels and is converted at 96 to the inch, as in startFont: 16 pixels
    // become 12 points, stored as 120 tenths.
    if (pango_font_description_get_size_is_absolute(desc)) size = size * 72.0 / 96.0;
    a->font.pointTenths = static_cast<std::int32_t>(std::lround(size * 10.0));
    a->font.weight = pango_font_description_get_weight(desc);
    // Oblique counts as italic too.
    a->font.italic = pango_font_description_get_style(desc) != PANGO_STYLE_NORMAL;
    pango_font_description_free(desc);
    if (a->effects->strikeOut) {
        a->font.strikeOut = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(a->effects->strikeOut));
        a->font.underline = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(a->effects->underline));
        GdkRGBA c;
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(a->effects->color), &c);
        a->font.color = colorOf(c);
    }
    a->chosen = true;
}

}  // namespace

bool fontDialog(FontDialogRequest& request, GtkWindow* owner) {
    auto& r = request.record;
    GtkWidget* dialog = gtk_font_chooser_dialog_new("Font", nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    PangoFontDescription* start = startFont(r);
    gtk_font_chooser_set_font_desc(GTK_FONT_CHOOSER(dialog), start);
    // The chooser does not take ownership of the description, so it is freed here.
    pango_font_description_free(start);
    Effects effects;
    if (r.Flags & CF_EFFECTS) effects = addEffects(dialog, r);

    Answer answer;
    // The handler gets a pointer to effects even without CF_EFFECTS; its null members then tell
    // takeFont to leave the effect fields at their defaults.
    answer.effects = &effects;
    g_signal_connect(dialog, "response", G_CALLBACK(takeFont), &answer);

    // The record is written only after OK with a font actually read; otherwise it is left as it
    // was.
    if (runModal(dialog, r.hwndOwner, owner) != GTK_RESPONSE_OK || !answer.chosen) return false;
    return writeChosenFont(r, answer.font);
}

}  // namespace platform::dialogs::native
