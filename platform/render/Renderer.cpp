#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/CairoDrawing.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/TextLayout.h"

namespace platform::render {

// Halves go up on both sides of zero: 7.5 twips give floor(0.5 + 0.5) = 1, and -7.5 give
// floor(-0.5 + 0.5) = 0. The clamp comes before the cast because converting a double outside int's
// range is undefined.
int pixelsFromTwips(float twips) {
    double px = std::floor(static_cast<double>(twips) / kTwipsPerPixel + 0.5);
    return static_cast<int>(std::clamp(px, -1e9, 1e9));
}

int pixelWidth(const Element& root) { return std::max(0, pixelsFromTwips(root.width)); }
int pixelHeight(const Element& root) { return std::max(0, pixelsFromTwips(root.height)); }

namespace {

using gdi::Rect;

// The colour is resolved first because it may be a system colour, such as Text's default
// 0x80000012, whose low bytes are not red, green and blue.
void setColor(cairo_t* cr, gdi::COLORREF color) {
    gdi::COLORREF c = gdi::resolveColor(color);
    cairo_set_source_rgb(cr, gdi::GetRValue(c) / 255.0, gdi::GetGValue(c) / 255.0,
                         gdi::GetBValue(c) / 255.0);
}

void fillRect(cairo_t* cr, const Rect& r, gdi::COLORREF color) {
    if (r.empty()) return;
    setColor(cr, color);
    cairo_rectangle(cr, r.left, r.top, r.width(), r.height());
    cairo_fill(cr);
}

// The part of the context still open to painting, in whole pixels.
Rect clipRect(cairo_t* cr) {
    // Rounds outwards, so a pixel that is only partly open still counts as open.
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    return {static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1)),
            static_cast<int>(std::ceil(x2)), static_cast<int>(std::ceil(y2))};
}

// A part of a picture's pixels as a premultiplied cairo surface, with its transparent parts.
cairo_surface_t* pictureSurface(gdi::IPicture& picture, Rect area) {
    const gdi::Bitmap* b = gdi::bitmapOf(picture.Handle());
    if (!b) return nullptr;
    area = area.intersect({0, 0, b->width, b->height});
    if (area.empty()) return nullptr;
    const std::vector<std::uint8_t>* alpha = picture.alpha();
    if (!alpha) return gdi::cairoSurfaceOf(picture.Handle(), area);  // opaque: a plain copy
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width(), area.height());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < area.height(); ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < area.width(); ++x) {
            std::size_t i = static_cast<std::size_t>(area.top + y) * b->width + area.left + x;
            gdi::COLORREF c = b->pixels[i];
            std::uint32_t a = (*alpha)[i];
            auto pre = [a](std::uint32_t v) { return (v * a + 127) / 255; };
            out[x] = (a << 24) | (pre(gdi::GetRValue(c)) << 16) | (pre(gdi::GetGValue(c)) << 8) |
                     pre(gdi::GetBValue(c));
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

// Paints `area` of a bitmap or picture, placed at x, y, a tile at a time: each tile is converted
// into a cairo surface of its own, so that a large surface painted whole needs a small temporary
// only. Tiles stay under 4 KiB of pixels: cairo sends an image that small to the X server inside
// the request, while larger ones go through shared-memory segments that it keeps for the rest
// of the process (a megabyte after the first paint of a full window). The pixels land where one
// surface of the whole area would put them.
template <class Convert>
void paintInTiles(cairo_t* cr, const Rect& area, int x, int y, const Convert& convert) {
    constexpr int kTilePixels = 1000;
    const int columns = std::min(std::max(1, area.width()), kTilePixels);
    const int rows = std::max(1, kTilePixels / columns);
    for (int top = area.top; top < area.bottom; top += rows) {
        for (int left = area.left; left < area.right; left += columns) {
            const Rect tile{left, top, std::min(area.right, left + columns),
                            std::min(area.bottom, top + rows)};
            cairo_surface_t* s = convert(tile);
            if (!s) return;
            cairo_set_source_surface(cr, s, x + tile.left, y + tile.top);
            cairo_paint(cr);
            cairo_surface_destroy(s);
        }
    }
}

void paintPicture(cairo_t* cr, gdi::IPicture& picture, PictureFit fit, const Rect& inner) {
    const int w = picture.pixelWidth(), h = picture.pixelHeight();
    if (w <= 0 || h <= 0) return;
    if (fit == PictureFit::Stretch) {
        cairo_surface_t* s = pictureSurface(picture, {0, 0, w, h});
        if (!s) return;
        cairo_save(cr);
        cairo_translate(cr, inner.left, inner.top);
        cairo_scale(cr, static_cast<double>(inner.width()) / w, static_cast<double>(inner.height()) / h);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(s);
        return;
    }
    // Unscaled, only the part that can show is converted: a repaint of a small damaged area
    // does not touch the whole of a large background.
    Rect open = clipRect(cr).intersect({inner.left, inner.top, inner.left + w, inner.top + h});
    if (open.empty()) return;
    Rect area{open.left - inner.left, open.top - inner.top, open.right - inner.left,
              open.bottom - inner.top};
    paintInTiles(cr, area, inner.left, inner.top,
                 [&](const Rect& tile) { return pictureSurface(picture, tile); });
}

void paintSurface(cairo_t* cr, gdi::HBITMAP bitmap, const Rect& inner) {
    // Only the part that can show is converted.
    Rect open = clipRect(cr).intersect(inner);
    if (open.empty()) return;
    Rect area{open.left - inner.left, open.top - inner.top, open.right - inner.left,
              open.bottom - inner.top};
    if (auto solid = gdi::solidBitmapOf(bitmap)) {
        // One colour throughout: a plain fill shows the same pixels.
        Rect shown = area.intersect({0, 0, solid->width, solid->height});
        fillRect(cr,
                 {inner.left + shown.left, inner.top + shown.top, inner.left + shown.right,
                  inner.top + shown.bottom},
                 solid->color);
        return;
    }
    paintInTiles(cr, area, inner.left, inner.top,
                 [&](const Rect& tile) { return gdi::cairoSurfaceOf(bitmap, tile); });
}

// Lines keep the platform's pixel rules: a line of width w covers w pixel rows (or columns)
// centred on it, the upper or left one more for an even width, and its last point is not drawn.
void paintLine(cairo_t* cr, const Line& line, int originX, int originY) {
    int x1 = originX + pixelsFromTwips(line.x1), y1 = originY + pixelsFromTwips(line.y1);
    int x2 = originX + pixelsFromTwips(line.x2), y2 = originY + pixelsFromTwips(line.y2);
    const int w = std::max(1, line.width);
    const bool dotted = line.style == LineStyle::Dot && w == 1;
    setColor(cr, line.color);
    if (y1 == y2 || x1 == x2) {
        const bool horizontal = y1 == y2;
        const int from = horizontal ? x1 : y1, to = horizontal ? x2 : y2;
        if (from == to) return;
        const int step = to > from ? 1 : -1;
        // Width 5 at 20 starts at 20 - 2 = 18 and ends at 22; width 4 at 30 covers 28 to 31.
        const int across = (horizontal ? y1 : x1) - w / 2;
        const int n = std::abs(to - from);
        // Pixel k of the line lies at from + k * step; a dotted line draws 3 and skips 3.
        for (int k = 0; k < n; k = dotted ? k + 6 : n) {
            // Index of the run's last pixel. From 38 to 31, n is 7 and last is 6, so the run
            // covers 38 down to 32 and leaves out 31.
            const int last = (dotted ? std::min(n, k + 3) : n) - 1;
            const int a = from + step * k, b = from + step * last;
            const int lo = std::min(a, b), len = std::abs(b - a) + 1;
            if (horizontal)
                cairo_rectangle(cr, lo, across, len, w);
            else
                cairo_rectangle(cr, across, lo, w, len);
        }
        cairo_fill(cr);
        return;
    }
    cairo_save(cr);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    if (dotted) {
        const double dash[] = {3.0, 3.0};
        cairo_set_dash(cr, dash, 2, 0);
    }
    // The half pixel puts the ends on pixel centres.
    cairo_move_to(cr, x1 + 0.5, y1 + 0.5);
    cairo_line_to(cr, x2 + 0.5, y2 + 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void paintElement(cairo_t* cr, const Element& e, int originX, int originY, bool isRoot) {
    if (!e.visible) return;
    // Lines are handled before the box test, since a line element's own box is usually empty and
    // would be skipped.
    if (e.line) {
        paintLine(cr, *e.line, originX, originY);
        return;
    }
    const float left = isRoot ? 0.0f : e.left, top = isRoot ? 0.0f : e.top;
    const int x0 = originX + pixelsFromTwips(left), y0 = originY + pixelsFromTwips(top);
    // Right and bottom are rounded from the summed position, so boxes that touch in twips share a
    // pixel edge. Left 10 and width 10 give edges 1 and 1: the box vanishes, though 10 twips alone
    // round to 1.
    const Rect box{x0, y0, originX + pixelsFromTwips(left + e.width),
                   originY + pixelsFromTwips(top + e.height)};
    if (box.empty() || clipRect(cr).intersect(box).empty()) return;

    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.width(), box.height());
    cairo_clip(cr);
    if (e.fill) fillRect(cr, box, *e.fill);

    // One more than half the shorter side lets a thick border close over the middle: a 5-pixel box
    // allows 3, which leaves no inner area.
    const int bw = std::clamp(e.borderWidth, 0, std::min(box.width(), box.height()) / 2 + 1);
    const Rect inner{box.left + bw, box.top + bw, box.right - bw, box.bottom - bw};
    if (!inner.empty()) {
        cairo_save(cr);
        cairo_rectangle(cr, inner.left, inner.top, inner.width(), inner.height());
        cairo_clip(cr);
        if (e.picture) paintPicture(cr, *e.picture, e.pictureFit, inner);
        if (e.surface) paintSurface(cr, e.surface, inner);
        if (e.text && !e.text->caption.empty())
            gdi::drawText(cr, e.text->font, e.text->caption, e.text->color, inner.left, inner.top,
                          e.text->wordWrap ? inner.width() : gdi::kNoWrap);
        for (bool windowed : {false, true})
            for (const Element& child : e.children)
                if (child.windowed == windowed) paintElement(cr, child, inner.left, inner.top, false);
        cairo_restore(cr);
    }
    if (bw > 0) {
        // Top and bottom take the corners; the sides fill only what lies between them.
        fillRect(cr, {box.left, box.top, box.right, box.top + bw}, e.borderColor);
        fillRect(cr, {box.left, box.bottom - bw, box.right, box.bottom}, e.borderColor);
        fillRect(cr, {box.left, box.top + bw, box.left + bw, box.bottom - bw}, e.borderColor);
        fillRect(cr, {box.right - bw, box.top + bw, box.right, box.bottom - bw}, e.borderColor);
    }
    cairo_restore(cr);
}

}  // namespace

void paint(cairo_t* cr, const Element& root, const cairo_region_t* clip) {
    cairo_save(cr);
    if (clip) {
        // A path left by the caller would join the clip. A region without rectangles clips
        // everything away, unlike a null one.
        cairo_new_path(cr);
        for (int i = 0, n = cairo_region_num_rectangles(clip); i < n; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(clip, i, &r);
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        }
        cairo_clip(cr);
    }
    // Shapes and lines land on whole pixels, as the platform draws them; text keeps its own
    // smoothing.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    paintElement(cr, root, 0, 0, true);
    cairo_restore(cr);
}

}  // namespace platform::render
