/*
 * Plays a video clip in a control's window. A FileName that is assigned, or a non-empty one that
 * is loaded, leads to open(), which starts or stops the engine. The engine hands its pictures to
 * show() through a callback, and resize and paint call show() with the engine's current frame.
 * Termination removes the callback and sets a flag that makes any later show() return at once.
 */
#include "platform/outside/MediaPlayer/MediaPlayer.h"

#include <algorithm>

#include "platform/gdi/CairoDrawing.h"
#include "platform/outside/MediaPlayer/MediaPlayerLibrary.h"

FORMS_DECLARE_SOURCE(MediaPlayer);

namespace platform::outside {

const forms::UserControlClass& MediaPlayer::controlClass() {
    static const forms::UserControlClass c{
        +[] { return mediaPlayerModule().typeLib(); },
        u"MediaPlayer",
        +[]() -> const forms::FormSource* { return &formSource_MediaPlayer(); },
        {}};
    return c;
}

const com::DispatchTable& MediaPlayer::dispatchTable() {
    using namespace com;
    // Handlers are tied to the type library's interface by name, so FileName must be spelt the
    // same in both places.
    static const DispatchTable t(
        findType(mediaPlayerModule().typeLib(), u"IMediaPlayer"),
        {
            get(u"FileName", [](MediaPlayer& p) { return p.FileName(); }),
            let(u"FileName", [](MediaPlayer& p, std::u16string v) { p.FileName(std::move(v)); }),
        });
    return t;
}

MediaPlayer::MediaPlayer() : UserControlImpl(controlClass()) {
    // Pictures arrive on the UI thread, between the run time's events, never inside a call.
    mPlayer.onFrame([this](const media::VideoFrame& frame) { show(frame); });
}

void MediaPlayer::FileName(std::u16string New_FileName) {
    // The name is stored before open() runs, because open() takes no argument and reads this
    // field.
    mFileName = std::move(New_FileName);
    PropertyChanged(u"FileName");
    open();
}

void MediaPlayer::open() {
    // A design-time host edits the name; only a running program plays it.
    if (mFileName.empty() || !AmbientUserMode())
        mPlayer.stop();
    else
        mPlayer.open(std::u16string_view(mFileName));
    // Drawing at once, without waiting for the callback, clears the old picture as soon as the
    // engine has no frame.
    show(mPlayer.frame());
}

void MediaPlayer::UserControl_ReadProperties(forms::PropertyBag& PropBag) {
    mFileName = PropBag.ReadProperty(u"FileName", com::Variant(u"")).toString();
    if (!mFileName.empty()) open();
}

void MediaPlayer::UserControl_WriteProperties(forms::PropertyBag& PropBag) {
    // The last argument is the default and must match the one in UserControl_ReadProperties, so
    // that a name left out of the stored set loads as the same value.
    PropBag.WriteProperty(u"FileName", com::Variant(mFileName), com::Variant(u""));
}

void MediaPlayer::UserControl_Resize() {
    // A window without any area still gives the engine a target of at least 1 x 1.
    mPlayer.setTargetSize(std::max(1, DrawableWidth()), std::max(1, DrawableHeight()));
    show(mPlayer.frame());
}

void MediaPlayer::UserControl_Paint() {
    show(mPlayer.frame());
}

void MediaPlayer::UserControl_Terminate() {
    mTerminated = true;
    mPlayer.onFrame(nullptr);
    mPlayer.stop();
}

void MediaPlayer::show(const media::VideoFrame& frame) {
    if (mTerminated) return;
    if (frame.empty()) {
        Cls();
        return;
    }
    // Straight onto the window: the host shows the changed area at once.
    int w = DrawableWidth(), h = DrawableHeight();
    if (w <= 0 || h <= 0) return;
    gdi::drawWithCairo(hDC(), {0, 0, w, h}, [&](cairo_t* cr) {
        // Cairo does not copy the pixels here, so the surface borrows the frame's memory and is
        // destroyed before this call returns. The const_cast only satisfies the signature, as the
        // surface serves purely as a source.
        cairo_surface_t* picture = cairo_image_surface_create_for_data(
            const_cast<unsigned char*>(frame.data), CAIRO_FORMAT_RGB24, frame.width, frame.height,
            frame.stride);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        // Half the spare room goes on each side: a 133 x 100 frame in a 200 x 100 window starts at
        // (33, 0), and the black painted before it forms the bars.
        cairo_set_source_surface(cr, picture, (w - frame.width) / 2, (h - frame.height) / 2);
        cairo_paint(cr);
        cairo_surface_destroy(picture);
    });
}

}  // namespace platform::outside
