/*
 * Keeps a window's pixels in step with its layers. Changes of size, colour or picture end in
 * repaint(), which fills the window with the back colour or draws the layers through draw() and
 * compose(). Until the first look() that drawing is put off: repaint() sets stale_, and handing
 * out a DC or the pixels settles it. Damage to the persistent bitmap feeds drawn_, the mask
 * compose() reads, while damage to the window goes to onDamage_ unless quiet_ is set.
 */
#include "platform/forms/Surface.h"

#include <algorithm>
#include <memory>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/SystemColors.h"
#include "platform/forms/WindowHandles.h"

namespace platform::forms {

namespace {
// A window's surface is a bitmap: it keeps to the sizes the platform's bitmaps can have.
void clampSize(int& width, int& height) {
    constexpr long long kMaxPixels = 16ll << 20;  // four times a large monitor
    width = std::clamp(width, 1, gdi::kMaxBitmapSide);
    height = std::clamp(height, 1, gdi::kMaxBitmapSide);
    // The width wins and only the height is cut: where the side limit allows it, 8192 x 4096
    // becomes 8192 x 2048. The product is taken in long long so that it cannot overflow int.
    if (static_cast<long long>(width) * height > kMaxPixels)
        height = static_cast<int>(kMaxPixels / width);
}
}  // namespace

Surface* Surface::fromHWnd(gdi::HWND hwnd) { return surfaceFromHWnd(hwnd); }

Surface::Surface(int width, int height, std::uint32_t backColor)
    : width_(width), height_(height), backColor_(backColor) {
    // Clamps the members themselves, so the bitmap, the drawn_ mask and width() and height() agree
    // on one size.
    clampSize(width_, height_);
    hwnd_ = allocateWindowHandle(nullptr, this);
    windowDC_ = gdi::createSurface(width_, height_, gdi::resolveColor(backColor_));
    gdi::setWindowSurface(hwnd_, windowDC_);
    gdi::setDamageListener(gdi::selectedBitmap(windowDC_), [this](const gdi::Rect& r) {
        if (onDamage_ && !quiet_) onDamage_(r);
    });
    gdi::setLookListener(windowDC_, [this] { look(); });
}

Surface::~Surface() {
    if (persistentDC_) {
        // GDI does not delete a bitmap that is still selected into a DC, so the DC's first bitmap
        // goes back in before the delete.
        gdi::SelectObject(persistentDC_, persistentOld_);
        gdi::DeleteObject(persistentBitmap_);
        gdi::DeleteDC(persistentDC_);
    }
    gdi::setWindowSurface(hwnd_, 0);
    gdi::destroySurface(windowDC_);
    releaseWindowHandle(hwnd_);
}

// Runs once; the image then stays until the destructor, and its presence makes repaint() go
// through the layers. The mask starts at zero, so the new bitmap hides nothing until it is drawn
// on.
void Surface::makePersistent() {
    if (persistentDC_) return;
    persistentDC_ = gdi::CreateCompatibleDC(0);
    persistentBitmap_ = gdi::createBitmap(width_, height_);
    persistentOld_ = gdi::SelectObject(persistentDC_, persistentBitmap_);
    drawn_.assign(static_cast<std::size_t>(width_) * height_, 0);
    gdi::setDamageListener(persistentBitmap_, [this](const gdi::Rect& r) { markDrawn(r); });
}

// Right and bottom are exclusive: on a surface 100 wide, left -5 and right 10 mark columns 0 to 9.
// The whole rectangle counts as drawn, whatever colours it holds.
void Surface::markDrawn(const gdi::Rect& r) {
    int x0 = std::max(0, r.left), y0 = std::max(0, r.top);
    int x1 = std::min(width_, r.right), y1 = std::min(height_, r.bottom);
    for (int y = y0; y < y1; ++y)
        std::fill_n(drawn_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + x0,
                    std::max(0, x1 - x0), std::uint8_t{1});
}

void Surface::resize(int width, int height) {
    clampSize(width, height);
    if (width == width_ && height == height_) return;
    if (persistentDC_) {
        // The persistent image keeps what still fits.
        const gdi::Bitmap* old = gdi::bitmapOf(persistentBitmap_);
        std::vector<std::uint32_t> px(static_cast<std::size_t>(width) * height, 0);
        std::vector<std::uint8_t> drawn(px.size(), 0);
        for (int y = 0; y < std::min(height, height_); ++y)
            for (int x = 0; x < std::min(width, width_); ++x) {
                // Reads by the old row length and writes by the new: going from 100 to 80 wide,
                // pixel (5, 2) moves from index 205 to 165.
                px[static_cast<std::size_t>(y) * width + x] = old->at(x, y);
                drawn[static_cast<std::size_t>(y) * width + x] =
                    drawn_[static_cast<std::size_t>(y) * width_ + x];
            }
        gdi::HBITMAP fresh = gdi::createBitmap(width, height, px.data());
        // Selecting the new bitmap releases the old one for deletion. persistentOld_ stays as it
        // is, since the destructor needs the DC's first bitmap.
        gdi::SelectObject(persistentDC_, fresh);
        gdi::DeleteObject(persistentBitmap_);
        persistentBitmap_ = fresh;
        drawn_ = std::move(drawn);
        // The earlier listener was set on the bitmap just deleted. Without a new one, later
        // drawing would go unmarked and compose() would skip it.
        gdi::setDamageListener(persistentBitmap_, [this](const gdi::Rect& r) { markDrawn(r); });
    }
    width_ = width;
    height_ = height;
    gdi::resizeSurface(windowDC_, width_, height_, gdi::resolveColor(backColor_));
    repaint();
}

void Surface::setAutoRedraw(bool on) {
    // Made before the flag is set, so hDC() has a persistent DC to return.
    if (on) makePersistent();
    autoRedraw_ = on;
}

void Surface::setBackColor(std::uint32_t color) {
    backColor_ = color;
    repaint();
}

void Surface::setPicture(com::ComPtr<gdi::IPicture> picture) {
    picture_ = std::move(picture);
    repaint();
}

void Surface::compose(std::uint32_t* out, int stride, int width, int height,
                      std::uint32_t back) const {
    for (int y = 0; y < height; ++y)
        std::fill_n(out + static_cast<std::size_t>(y) * stride, width, back);
    if (picture_ && picture_->Handle()) {
        if (const gdi::Bitmap* b = gdi::bitmapOf(picture_->Handle())) {
            const auto* alpha = picture_->alpha();
            for (int y = 0; y < std::min(height, b->height); ++y)
                for (int x = 0; x < std::min(width, b->width); ++x) {
                    std::size_t i = static_cast<std::size_t>(y) * b->width + x;
                    // Alpha is a switch here, not a blend: 127 leaves the back colour, 128
                    // replaces it entirely.
                    if (alpha && (*alpha)[i] < 128) continue;
                    out[static_cast<std::size_t>(y) * stride + x] = b->pixels[i] & 0x00FFFFFF;
                }
        }
    }
    if (persistentDC_) {
        if (const gdi::Bitmap* p = gdi::bitmapOf(persistentBitmap_))
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    // Rows of the image and the mask are width_ long, even when fewer columns are
                    // composed.
                    std::size_t i = static_cast<std::size_t>(y) * width_ + x;
                    if (i < p->pixels.size() && drawn_[i])
                        out[static_cast<std::size_t>(y) * stride + x] = p->pixels[i] & 0x00FFFFFF;
                }
    }
}

void Surface::repaint() {
    const gdi::COLORREF back = gdi::resolveColor(backColor_);
    stale_ = false;
    // Most surfaces show their back colour alone: one fill, which keeps no pixels.
    if (!(picture_ && picture_->Handle()) && !persistentDC_) {
        gdi::fillRect(windowDC_, {0, 0, width_, height_}, back);
        return;
    }
    if (!looked_) {
        // The same fill tells of the whole surface, as drawing the layers would.
        stale_ = true;
        // Set before the fill, so a damage listener that calls shown() already finds the layers
        // waiting.
        staleBack_ = back;
        gdi::fillRect(windowDC_, {0, 0, width_, height_}, back);
        return;
    }
    draw(back);
}

void Surface::draw(std::uint32_t back) const {
    // The layers go straight into the window's pixels.
    gdi::writeSurface(windowDC_, [this, back](gdi::Bitmap& window) {
        const gdi::Rect r{0, 0, std::min(width_, window.width), std::min(height_, window.height)};
        compose(window.pixels.data(), window.width, r.right, r.bottom, back);
        return r;
    });
}

void Surface::look() const {
    // Set even when nothing waits, so later repaints draw at once. Clearing stale_ before drawing
    // makes a nested look return early.
    looked_ = true;
    if (!stale_) return;
    stale_ = false;
    quiet_ = true;
    draw(staleBack_);
    quiet_ = false;
}

// Drawing into the persistent DC only marks drawn_; the window shows it at the next repaint().
gdi::HDC Surface::hDC() const {
    look();
    return autoRedraw_ ? persistentDC_ : windowDC_;
}

gdi::HDC Surface::windowDC() const {
    look();
    return windowDC_;
}

void Surface::cls() {
    // Clearing the mask is enough, as compose() ignores unmarked pixels. With AutoRedraw off the
    // mask stays, and the repaint brings the persistent drawing back.
    if (autoRedraw_ && persistentDC_) std::fill(drawn_.begin(), drawn_.end(), std::uint8_t{0});
    repaint();
}

// Composes into its own buffer, so it does not count as a look and leaves out drawing made
// straight onto the window.
com::ComPtr<gdi::IPicture> Surface::image() const {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(width_) * height_);
    compose(px.data(), width_, width_, height_, gdi::resolveColor(backColor_));
    return gdi::createPicture(width_, height_, px.data());
}

Surface::Shown Surface::shown() const {
    // Nothing is drawn into the layers before the first look, so they are the back colour and
    // the picture. A picture with transparent parts is drawn by the layers' rule (opaque or
    // not), which a paint that blends would not match.
    const bool still = picture_ && picture_->Handle();
    if (stale_ && !(still && picture_->alpha()))
        return {gdi::selectedBitmap(windowDC_), still ? picture_ : nullptr};
    // Calls windowDC() rather than reading the member, so waiting layers are drawn before the
    // bitmap is handed out.
    return {gdi::selectedBitmap(windowDC()), nullptr};
}

const gdi::Bitmap* Surface::pixels() const {
    look();
    return gdi::bitmapOf(gdi::selectedBitmap(windowDC_));
}

}  // namespace platform::forms
