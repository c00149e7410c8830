// The stored set MottletViewProps: a new instance's start values, the reading of a stored set
// and its writing.
#include "control/view/MottletView.h"
#include "platform/com/RuntimeError.h"
#include "platform/forms/Timer.h"

namespace mottlet {

using platform::com::Variant;

namespace {
// Equals BorderStyleZd::FixedSingle. Reading and writing share it, because a value left out of the
// bag as default must come back as the same default.
constexpr std::int16_t kDefaultBorderStyle = 1;
}  // namespace

void MottletView::UserControl_InitProperties() {
    mGifFile = GifFileNone;
    mStretch = false;
    Timer1().Enabled(false);
}

void MottletView::UserControl_ReadProperties(platform::forms::PropertyBag& PropBag) {
    // Any error ends the reading silently, keeping what was read before it.
    try {
        // Converted into a local first, so an error here leaves the control's present bytes
        // untouched.
        const platform::com::ByteArray bytes = PropBag.ReadProperty(u"FileData", Variant::null()).toByteArray();
        mFileBytes.Bytes = bytes.bytes;
        mFileBytes.LowerBound = bytes.lowerBound;
        mGifFile = PropBag.ReadProperty(u"GifFile", Variant(GifFileNone)).toString();
        // Autosize has to be known before the parse, whose end steps size the control by it.
        mAutosize = PropBag.ReadProperty(u"Autosize", Variant(false)).toBool();
        UserControl::BorderStyle(PropBag.ReadProperty(u"BorderStyle", Variant(kDefaultBorderStyle)).toI2());
        // A failed parse leaves Stretch and the timer as they were.
        if (!ParseGifStream()) return;
        mStretch = PropBag.ReadProperty(u"Stretch", Variant(false)).toBool();
        // Sets the timer directly, not through the Enabled property, so no change notice is sent
        // while loading.
        Timer1().Enabled(PropBag.ReadProperty(u"Enabled", Variant(false)).toBool());
        // The surface takes its size from the GIF's width and height, which the parse has just
        // set.
        if (Timer1().Enabled()) MakeAnimationSurface();
    } catch (const platform::com::RuntimeError&) {
    }
}

void MottletView::UserControl_WriteProperties(platform::forms::PropertyBag& PropBag) {
    // The lower bound is stored with the bytes, so the array comes back with the same indexing.
    PropBag.WriteProperty(u"FileData",
                          Variant(platform::com::ByteArray(mFileBytes.Bytes, mFileBytes.LowerBound)),
                          Variant::null());
    PropBag.WriteProperty(u"GifFile", Variant(mGifFile), Variant(GifFileNone));
    PropBag.WriteProperty(u"Enabled", Variant(Timer1().Enabled()), Variant(false));
    PropBag.WriteProperty(u"Stretch", Variant(mStretch), Variant(false));
    PropBag.WriteProperty(u"Autosize", Variant(mAutosize), Variant(false));
    PropBag.WriteProperty(u"BorderStyle", Variant(static_cast<std::int16_t>(UserControl::BorderStyle())),
                          Variant(kDefaultBorderStyle));
}

}  // namespace mottlet
