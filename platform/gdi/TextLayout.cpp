/*
 * Turns a font and UTF-16 text into a pango layout, then measures it or paints it with cairo.
 * Measuring uses a cached context for the character set, while drawing uses the context of the
 * layout made for the caller's cairo_t. Both go through setOptions and fill, which is what keeps
 * measured and drawn sizes in step; a change to options or attributes belongs in those two.
 */
#include "platform/gdi/TextLayout.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <map>
#include <string>

#include "platform/com/Strings.h"
#include "platform/gdi/FontMapping.h"
#include "platform/gdi/SystemColors.h"

namespace platform::gdi {
namespace {

// One set of options for measuring and drawing, so that both agree on every surface.
void setOptions(PangoContext* context, std::int16_t charset) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Hinted metrics round to whole device units, while the glyph shapes stay unhinted.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(context, options);
    // Pango keeps its own copy of the options, so this one can go.
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context, 96);
    std::string lang(languageOf(charset));
    if (!lang.empty()) pango_context_set_language(context, pango_language_from_string(lang.c_str()));
}

// The caller frees the description. The size is absolute, in device units, so the context's
// resolution does not scale it again.
PangoFontDescription* describe(const Font& font, int pixels) {
    PangoFontDescription* d = pango_font_description_new();
    std::string family = installedFamily(font.name, font.charset);
    pango_font_description_set_family(d, family.c_str());
    pango_font_description_set_absolute_size(d, pixels * PANGO_SCALE);
    pango_font_description_set_weight(d, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

void fill(PangoLayout* layout, const Font& font, std::u16string_view text, double wrapWidth) {
    PangoFontDescription* d = describe(font, pixelSize(font));
    pango_layout_set_font_description(layout, d);
    // The layout has copied the description; likewise it holds its own reference to the attribute
    // list released below.
    pango_font_description_free(d);
    if (font.underline || font.strikethrough) {
        PangoAttrList* attrs = pango_attr_list_new();
        // A new attribute covers the whole text unless given a range, so no indexes are set.
        if (font.underline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (font.strikethrough) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    // A negative width, such as kNoWrap, leaves the layout unwrapped; 0 is a real width and wraps.
    // Pango counts 1024 units to a pixel, so 100.5 pixels become 102912.
    if (wrapWidth >= 0) {
        pango_layout_set_width(layout, static_cast<int>(std::lround(wrapWidth * PANGO_SCALE)));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    std::string utf8 = com::toUtf8(text);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
}

// One context per character set, kept for the life of the process (the UI thread's).
PangoContext* measuringContext(std::int16_t charset) {
    static std::map<std::int16_t, PangoContext*> contexts;
    // A character set seen for the first time gets a null entry, and the reference lets the code
    // below fill it in place.
    PangoContext*& context = contexts[charset];
    if (!context) {
        context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        setOptions(context, charset);
    }
    return context;
}

}  // namespace

// Points to pixels at 96 per inch: 8.25 points give 11 pixels. The result is held to 1 to 4096, so
// a size of 0 still gives a usable font.
int pixelSize(const Font& font) {
    long px = std::lround(font.size * 96.0 / 72.0);
    return px < 1 ? 1 : px > 4096 ? 4096 : static_cast<int>(px);
}

PangoLayout* createLayout(cairo_t* cr, const Font& font, std::u16string_view text,
                          double wrapWidth) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    setOptions(pango_layout_get_context(layout), font.charset);
    // The layout existed before its context was changed, so it must be told to drop anything
    // worked out with the old options.
    pango_layout_context_changed(layout);
    fill(layout, font, text, wrapWidth);
    return layout;
}

TextExtent measureText(const Font& font, std::u16string_view text, double wrapWidth) {
    PangoContext* context = measuringContext(font.charset);
    PangoLayout* layout = pango_layout_new(context);
    fill(layout, font, text, wrapWidth);
    PangoRectangle logical{};
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return {static_cast<double>(logical.width) / PANGO_SCALE,
            static_cast<double>(logical.height) / PANGO_SCALE};
}

void drawText(cairo_t* cr, const Font& font, std::u16string_view text, COLORREF color, double x,
              double y, double wrapWidth) {
    PangoLayout* layout = createLayout(cr, font, text, wrapWidth);
    COLORREF c = resolveColor(color);
    // The save and restore keep the caller's source colour from being replaced by the text colour.
    cairo_save(cr);
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
}

double cellHeightPerEm(const Font& font) {
    // Measuring at a large em makes the rounding of metrics small in the ratio: an ascent of 905
    // and a descent of 212 give 1.117.
    constexpr int kEm = 1000;
    PangoContext* context = measuringContext(font.charset);
    PangoFontDescription* d = describe(font, kEm);
    PangoFontMetrics* m = pango_context_get_metrics(context, d, nullptr);
    double cell = static_cast<double>(pango_font_metrics_get_ascent(m) +
                                      pango_font_metrics_get_descent(m)) / PANGO_SCALE;
    pango_font_metrics_unref(m);
    pango_font_description_free(d);
    // Metrics that add up to nothing fall back to a cell as high as the em, so callers never get
    // 0.
    return cell > 0 ? cell / kEm : 1.0;
}

}  // namespace platform::gdi
