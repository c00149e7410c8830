/*
 * Wraps a pango layout tied to one cairo context. The constructor fixes the rendering options,
 * font and text; wrapAt may then change the line breaks, so it belongs before any measuring or
 * drawing that should reflect them. Pango counts in units of 1 / PANGO_SCALE pixel, and the
 * conversion to and from pixels happens here.
 */
#include "control/art/TextLayout.h"

namespace mottlet::art {

// The cairo context is only borrowed and must outlive this object for path and show to work.
TextLayout::TextLayout(cairo_t* cr, std::string_view utf8, const Font& font) : mCr(cr) {
    mLayout = pango_cairo_create_layout(cr);
    PangoContext* context = pango_layout_get_context(mLayout);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // Keeps glyph advances from being rounded to whole pixels, so spacing scales evenly with the
    // font size.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context, 96);
    // The layout must be told that its context was altered, or it could keep using results from
    // the earlier settings.
    pango_layout_context_changed(mLayout);

    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, font.family.c_str());
    // An absolute size is in device units, so font.pixels is not scaled by the resolution set
    // above.
    pango_font_description_set_absolute_size(desc, font.pixels * PANGO_SCALE);
    pango_font_description_set_weight(desc, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(mLayout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(mLayout, utf8.data(), static_cast<int>(utf8.size()));
}

TextLayout::~TextLayout() {
    g_object_unref(mLayout);
}

namespace {
Box toBox(const PangoRectangle& r) {
    return {static_cast<double>(r.x) / PANGO_SCALE, static_cast<double>(r.y) / PANGO_SCALE,
            static_cast<double>(r.width) / PANGO_SCALE,
            static_cast<double>(r.height) / PANGO_SCALE};
}
}  // namespace

Box TextLayout::ink() const {
    PangoRectangle ink, logical;
    pango_layout_get_extents(mLayout, &ink, &logical);
    return toBox(ink);
}

Box TextLayout::logical() const {
    PangoRectangle ink, logical;
    pango_layout_get_extents(mLayout, &ink, &logical);
    return toBox(logical);
}

double TextLayout::baseline() const {
    return static_cast<double>(pango_layout_get_baseline(mLayout)) / PANGO_SCALE;
}

void TextLayout::wrapAt(double width) {
    pango_layout_set_width(mLayout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(mLayout, PANGO_WRAP_WORD_CHAR);
}

// Pango places the layout's top-left corner at cairo's current point, hence the move first; show
// does the same.
void TextLayout::path(double x, double y) const {
    cairo_move_to(mCr, x, y);
    pango_cairo_layout_path(mCr, mLayout);
}

void TextLayout::show(double x, double y) const {
    cairo_move_to(mCr, x, y);
    pango_cairo_show_layout(mCr, mLayout);
}

// Subtracts the ink's own offset as well as half its width. With ink starting at 2 and 10 wide,
// centring on 50 gives 43, so the ink runs from 45 to 55.
double TextLayout::inkCentreLeft(double cx) const {
    const Box b = ink();
    return cx - b.x - b.width / 2;
}

double TextLayout::inkCentreTop(double cy) const {
    const Box b = ink();
    return cy - b.y - b.height / 2;
}

}  // namespace mottlet::art
