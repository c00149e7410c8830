#pragma once
// The drawing surface of a windowed control (a picture box, a user control): a window handle,
// the window's pixels with their private device context (valid for the surface's whole life),
// the still picture, and the persistent image.
//
// What shows is built in layers: the background colour, the still picture at the top-left
// corner, then whatever was drawn while the persistent image was on (AutoRedraw). A repaint
// rebuilds the window's pixels from those layers, so drawing made straight onto the window
// (AutoRedraw off) is lost on a repaint and by Cls, while what was drawn into the persistent
// image survives both, also after AutoRedraw is switched off again.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Picture.h"
#include "platform/gdi/Types.h"

namespace platform::forms {

class Surface {
public:
    Surface(int width, int height, std::uint32_t backColor);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    gdi::HWND hWnd() const { return hwnd_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels kept where they still fit; the rest takes the layers.
    void resize(int width, int height);

    // The device context that drawing goes to: the persistent image's while AutoRedraw is on,
    // else the window's own private one.
    gdi::HDC hDC() const { return autoRedraw_ ? persistentDC_ : windowDC_; }
    gdi::HDC windowDC() const { return windowDC_; }
    bool autoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on);

    void setBackColor(std::uint32_t color);
    void setPicture(com::ComPtr<gdi::IPicture> picture);
    const com::ComPtr<gdi::IPicture>& picture() const { return picture_; }

    // Rebuilds the window's pixels from the layers (a repaint, Refresh).
    void repaint();
    // Clears the drawn graphics: with AutoRedraw on, the persistent image too.
    void cls();
    // The layers as a picture of the surface's size (the Image property).
    com::ComPtr<gdi::IPicture> image() const;
    // The window's pixels, for painting the form.
    const gdi::Bitmap* pixels() const;

    // Told of every change of the window's pixels, in surface pixels.
    void onDamage(std::function<void(const gdi::Rect&)> f) { onDamage_ = std::move(f); }

    // The surface that owns a window handle; null for any other.
    static Surface* fromHWnd(gdi::HWND hwnd);

private:
    void makePersistent();
    // The layers' top-left width x height pixels (at most the surface's size), rows `stride`
    // pixels apart.
    void compose(std::uint32_t* out, int stride, int width, int height) const;
    void markDrawn(const gdi::Rect& r);

    gdi::HWND hwnd_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t backColor_ = 0;
    com::ComPtr<gdi::IPicture> picture_;
    gdi::HDC windowDC_ = 0;
    gdi::HDC persistentDC_ = 0;
    gdi::HBITMAP persistentBitmap_ = 0;
    gdi::HGDIOBJ persistentOld_ = 0;
    std::vector<std::uint8_t> drawn_;  // per pixel of the persistent image: drawn into
    bool autoRedraw_ = false;
    std::function<void(const gdi::Rect&)> onDamage_;
};

}  // namespace platform::forms
