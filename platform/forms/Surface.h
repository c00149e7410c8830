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
    // else the window's own private one. Handing either out shows the window's pixels as they
    // are now (below).
    gdi::HDC hDC() const;
    gdi::HDC windowDC() const;
    bool autoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on);

    void setBackColor(std::uint32_t color);
    void setPicture(com::ComPtr<gdi::IPicture> picture);
    const com::ComPtr<gdi::IPicture>& picture() const { return picture_; }

    // Rebuilds the window's pixels from the layers (a repaint, Refresh). Until the window's
    // pixels are first looked at (its DCs, its pixels, GetDC on its window) they hold the back
    // colour alone and the layers are drawn then: a surface on a form that is loaded but not
    // shown keeps no copy of its picture. From then on every change is drawn at once, since
    // whoever holds a DC may read it at any time.
    void repaint();
    // Clears the drawn graphics: with AutoRedraw on, the persistent image too.
    void cls();
    // The layers as a picture of the surface's size (the Image property).
    com::ComPtr<gdi::IPicture> image() const;
    // The window's pixels, for painting the form.
    const gdi::Bitmap* pixels() const;

    // What a paint of the window shows, without looking at it: the window's bitmap and, while the
    // layers wait for the first look and hold no more than the back colour and an opaque picture,
    // that picture, to be shown over the bitmap at its top-left and cut at the surface. While
    // they wait the bitmap holds the back colour alone, without pixels of its own, and with the
    // picture it shows what drawing the layers would.
    struct Shown {
        gdi::HBITMAP window = 0;
        com::ComPtr<gdi::IPicture> picture;
    };
    Shown shown() const;

    // Told of every change of the window's pixels, in surface pixels.
    void onDamage(std::function<void(const gdi::Rect&)> f) { onDamage_ = std::move(f); }

    // The surface that owns a window handle; null for any other.
    static Surface* fromHWnd(gdi::HWND hwnd);

private:
    void makePersistent();
    // The layers' top-left width x height pixels (at most the surface's size), rows `stride`
    // pixels apart.
    void compose(std::uint32_t* out, int stride, int width, int height, std::uint32_t back) const;
    void markDrawn(const gdi::Rect& r);
    // Draws the layers a repaint left for the first look, without telling of it again.
    void look() const;
    void draw(std::uint32_t back) const;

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
    mutable bool looked_ = false;  // a DC or the pixels were handed out
    mutable bool stale_ = false;   // the window shows the back colour, the layers wait for a look
    mutable bool quiet_ = false;   // drawing for a look, already told of
    gdi::COLORREF staleBack_ = 0;  // the back colour the waiting layers were asked with
    std::function<void(const gdi::Rect&)> onDamage_;
};

}  // namespace platform::forms
