/*
 * Paints the button in two stages. The face, or a bevel when no face has a picture, goes first
 * into a plain pixel array, where greying is a simple loop. The array then becomes a bitmap
 * selected into a memory device context, over which the caption and the focus rectangle are drawn.
 * The order matters, since each stage works on what the one before it left.
 */
#include "platform/outside/AresButton/ButtonFace.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/CairoDrawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/TextLayout.h"

namespace platform::outside {

namespace {

constexpr gdi::COLORREF kWhite = 0x00FFFFFF;
constexpr gdi::COLORREF kShadow = 0x00808080;
constexpr gdi::COLORREF kBlack = 0x00000000;

class Canvas {
  public:
    Canvas(int width, int height, gdi::COLORREF fill)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}
    int width() const { return width_; }
    int height() const { return height_; }
    // There is no range check here, so callers keep x and y inside the canvas; hline and vline
    // clip for themselves and include both end points.
    gdi::COLORREF& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    std::vector<gdi::COLORREF>& pixels() { return pixels_; }

    void hline(int x0, int x1, int y, gdi::COLORREF c) {
        if (y < 0 || y >= height_) return;
        for (int x = std::max(0, x0); x <= std::min(width_ - 1, x1); ++x) at(x, y) = c;
    }
    void vline(int x, int y0, int y1, gdi::COLORREF c) {
        if (x < 0 || x >= width_) return;
        for (int y = std::max(0, y0); y <= std::min(height_ - 1, y1); ++y) at(x, y) = c;
    }

  private:
    int width_;
    int height_;
    std::vector<gdi::COLORREF> pixels_;
};

// The face picture stretched over the whole canvas, nearest pixel; transparent parts keep the
// canvas's fill.
void stretchFace(Canvas& canvas, gdi::IPicture& face) {
    const gdi::Bitmap* b = gdi::bitmapOf(face.Handle());
    // Without a bitmap or with an empty one the canvas keeps its plain fill, and no bevel is drawn
    // in its place.
    if (!b || b->width <= 0 || b->height <= 0) return;
    const auto* alpha = face.alpha();
    for (int y = 0; y < canvas.height(); ++y) {
        // Multiplying before dividing keeps the result below the picture's size: a 10 pixel row on
        // a 20 pixel canvas maps y = 19 to 190 / 20 = 9. The wide type keeps the product from
        // overflowing.
        int sy = static_cast<int>(static_cast<long long>(y) * b->height / canvas.height());
        for (int x = 0; x < canvas.width(); ++x) {
            int sx = static_cast<int>(static_cast<long long>(x) * b->width / canvas.width());
            std::size_t i = static_cast<std::size_t>(sy) * b->width + sx;
            // A pixel less than half opaque is skipped whole; nothing is blended.
            if (alpha && i < alpha->size() && (*alpha)[i] < 128) continue;
            canvas.at(x, y) = b->pixels[i] & 0x00FFFFFF;
        }
    }
}

// A plain button's edges: raised, or sunken while pressed.
void bevel(Canvas& c, bool sunken) {
    int r = c.width() - 1, b = c.height() - 1;
    gdi::COLORREF light = sunken ? kBlack : kWhite, dark = sunken ? kWhite : kBlack;
    c.hline(0, r, 0, light);
    c.vline(0, 0, b, light);
    // Drawn after the light edges, the dark ones take the top right and bottom left corners.
    c.hline(0, r, b, dark);
    c.vline(r, 0, b, dark);
    // The grey shadow inside the dark edge.
    if (sunken) {
        c.hline(1, r - 1, 1, kShadow);
        c.vline(1, 1, b - 1, kShadow);
    } else {
        c.hline(1, r - 1, b - 1, kShadow);
        c.vline(r - 1, 1, b - 1, kShadow);
    }
}

// Disabled: the face loses its colour and most of its contrast, staying light enough for the
// grey caption to show on it.
void grey(Canvas& c) {
    for (auto& p : c.pixels()) {
        int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
        // The weights add up to 256, so the brightness l stays within 0 to 255 and v within 176 to
        // 239. Pure blue gives l = 7395 >> 8 = 28 and v = 176 + 7 = 183.
        int l = (r * 77 + g * 150 + b * 29) >> 8;
        int v = 176 + l / 4;
        p = static_cast<gdi::COLORREF>(v | v << 8 | v << 16);
    }
}

// The dotted focus rectangle, inverting what lies beneath so that it shows on any face.
void focusRect(gdi::HDC dc, int width, int height) {
    const int inset = 2;
    int x0 = inset, y0 = inset, x1 = width - 1 - inset, y1 = height - 1 - inset;
    // Below 7 pixels in width or height there is no room for a rectangle, and none is drawn.
    if (x1 - x0 < 2 || y1 - y0 < 2) return;
    auto invert = [&](int x, int y) {
        // Pixels with an even x + y are inverted: (2, 2) and (4, 2), but not (3, 2).
        if ((x + y) % 2) return;
        gdi::SetPixel(dc, x, y, gdi::GetPixel(dc, x, y) ^ 0x00FFFFFF);
    };
    for (int x = x0; x <= x1; ++x) {
        invert(x, y0);
        invert(x, y1);
    }
    // The corners belong to the rows above; inverting them a second time would restore them.
    for (int y = y0 + 1; y < y1; ++y) {
        invert(x0, y);
        invert(x1, y);
    }
}

}  // namespace

com::ComPtr<gdi::IPicture> ButtonFace::render(int width, int height) const {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const bool pressed = enabled && state == FaceState::Pressed;
    Canvas canvas(width, height, gdi::resolveColor(gdi::vbButtonFace));
    // A disabled button starts from the normal face whatever its state; a state without a picture
    // also falls back to it.
    const auto& chosen = faces[static_cast<std::size_t>(enabled ? state : FaceState::Normal)];
    const auto& face = chosen && chosen->Handle() ? chosen : faces[0];
    if (face && face->Handle())
        stretchFace(canvas, *face);
    else
        bevel(canvas, pressed);
    // Greying comes before the caption, whose 0x80 grey is darker than the 176 or more of the
    // face.
    if (!enabled) grey(canvas);

    gdi::HBITMAP bitmap = gdi::createBitmap(width, height, canvas.pixels().data());
    if (!bitmap) return {};
    gdi::HDC dc = gdi::CreateCompatibleDC(0);
    gdi::HGDIOBJ old = gdi::SelectObject(dc, bitmap);
    if (!text.empty()) {
        gdi::TextExtent extent = gdi::measureText(font, text);
        // Rounding down puts the caption on a whole pixel: 97 wide with a 40 wide text gives 28. A
        // text wider than the button starts left of it and loses both ends.
        double x = std::floor((width - extent.width) / 2);
        double y = std::floor((height - extent.height) / 2);
        // A pressed face moves its picture one pixel down and right; the caption goes with it.
        if (pressed) x += 1, y += 1;
        gdi::drawWithCairo(dc, {0, 0, width, height}, [&](cairo_t* cr) {
            gdi::drawText(cr, font, text, enabled ? foreColor : kShadow, x, y);
        });
    }
    // The rectangle comes last so that it inverts the caption too where they cross.
    if (focused) focusRect(dc, width, height);
    // The bitmap has to leave the device context before it can be deleted.
    gdi::SelectObject(dc, old);
    gdi::DeleteDC(dc);
    auto picture = gdi::pictureFromBitmap(bitmap);
    gdi::DeleteObject(bitmap);
    return picture;
}

}  // namespace platform::outside
