// The data properties (FileData, GifFile, the five reporting ones) and the events the control
// raises again from its surface.
#include "control/view/MottletView.h"
#include "control/view/modGIFbas.h"
#include "platform/com/RuntimeError.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Timer.h"

namespace mottlet {

using platform::com::Variant;

namespace {
// Shows the message and returns without raising an error, so the assignment that led here ends
// normally and the caller's code goes on.
void RefuseReadOnly() {
    platform::forms::MsgBox(u"Property is read only!", platform::forms::vbOKOnly | platform::forms::vbCritical,
                            u"Waring");
}
}  // namespace

// Only stores the bytes. The frames stay those of the previous stream until ParseGifStream runs,
// for instance through GifFile set to GifFileLoaded. Both checks come before the store, so a
// refused value leaves the old bytes in place.
void MottletView::FileData(Variant& New_FileData) {
    if (!New_FileData.isByteArray()) platform::com::raiseError(platform::com::errTypeMismatch);
    platform::com::ByteArray bytes = New_FileData.toByteArray();
    if (bytes.empty()) platform::com::raiseError(platform::com::errSubscriptOutOfRange);
    // The walk reads the stream from index 0, whatever bounds the caller's array had.
    mFileBytes.Bytes = std::move(bytes.bytes);
    mFileBytes.LowerBound = 0;
    PropertyChanged(u"FileData");
}

// Accepts just the two marker texts, and those only while gAllowGifFile is set; anything else is
// dropped without an error. An accepted value closes the gate again, so a second assignment has no
// effect until something such as Clear() reopens it.
void MottletView::GifFile(const std::u16string& New_GifFile) {
    if (New_GifFile != GifFileNone && New_GifFile != GifFileLoaded) return;
    if (!gAllowGifFile) return;
    mGifFile = New_GifFile;
    PropertyChanged(u"GifFile");
    if (New_GifFile == GifFileLoaded) {
        // No tick should meet frames that are half replaced. The timer gets its earlier state back
        // whether or not the parse succeeds, so a stopped animation stays stopped.
        const bool running = Timer1().Enabled();
        Timer1().Enabled(false);
        ParseGifStream();
        Timer1().Enabled(running);
    } else {
        Clear();
    }
    // Must come after the branches, because Clear() sets the flag to true.
    gAllowGifFile = false;
}

void MottletView::Frames(std::int32_t) { RefuseReadOnly(); }
void MottletView::GifVersion(const std::u16string&) { RefuseReadOnly(); }
void MottletView::GifComment(const std::u16string&) { RefuseReadOnly(); }
void MottletView::GifWidth(std::int32_t) { RefuseReadOnly(); }
void MottletView::GifHeight(std::int32_t) { RefuseReadOnly(); }

// The event names here and below must match those declared in mottletViewEvents.
void MottletView::UserControl_Click() { RaiseEvent(u"Click"); }

void MottletView::UserControl_DblClick() { RaiseEvent(u"DblClick"); }

// Variant::ref passes the caller's own variables on, so what a handler writes to them is seen by
// whoever called this method.
void MottletView::UserControl_MouseDown(short& Button, short& Shift, float& X, float& Y) {
    RaiseEvent(u"MouseDown", {Variant::ref(Button), Variant::ref(Shift), Variant::ref(X), Variant::ref(Y)});
}

void MottletView::UserControl_MouseMove(short& Button, short& Shift, float& X, float& Y) {
    RaiseEvent(u"MouseMove", {Variant::ref(Button), Variant::ref(Shift), Variant::ref(X), Variant::ref(Y)});
}

void MottletView::UserControl_MouseUp(short& Button, short& Shift, float& X, float& Y) {
    RaiseEvent(u"MouseUp", {Variant::ref(Button), Variant::ref(Shift), Variant::ref(X), Variant::ref(Y)});
}

void MottletView::UserControl_KeyDown(short& KeyCode, short& Shift) {
    RaiseEvent(u"KeyDown", {Variant::ref(KeyCode), Variant::ref(Shift)});
}

void MottletView::UserControl_KeyUp(short& KeyCode, short& Shift) {
    RaiseEvent(u"KeyUp", {Variant::ref(KeyCode), Variant::ref(Shift)});
}

void MottletView::UserControl_KeyPress(short& KeyAscii) { RaiseEvent(u"KeyPress", {Variant::ref(KeyAscii)}); }

}  // namespace mottlet
