// Sizing and display settings: Stretch, BorderStyle, Autosize, the resize notice and the
// Autosize sizing.
#include <algorithm>
#include <cmath>
#include <limits>

#include "control/view/MottletView.h"
#include "platform/com/RuntimeError.h"
#include "platform/forms/Screen.h"

namespace mottlet {

namespace {
// A product of a screen's twips per pixel and a GIF size, passed on in single precision.
float twipsOf(double twipsPerPixel, std::int32_t pixels) {
    const double twips = twipsPerPixel * pixels;
    if (std::abs(twips) > std::numeric_limits<float>::max())
        platform::com::raiseError(platform::com::errOverflow);
    return static_cast<float>(twips);
}
}  // namespace

void MottletView::Stretch(bool New_Stretch) {
    mStretch = mAutosize ? false : New_Stretch;
    PropertyChanged(u"Stretch");
}

BorderStyleZd MottletView::BorderStyle() const {
    return static_cast<BorderStyleZd>(UserControl::BorderStyle());
}

void MottletView::BorderStyle(BorderStyleZd New_BorderStyle) {
    const auto value = static_cast<std::int32_t>(New_BorderStyle);
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        platform::com::raiseError(platform::com::errOverflow);
    UserControl::BorderStyle(static_cast<short>(value));
    PropertyChanged(u"BorderStyle");
}

void MottletView::Autosize(bool New_Autosize) {
    mAutosize = New_Autosize;
    PropertyChanged(u"Autosize");
    if (New_Autosize && GifLoaded()) {
        SizeToGif();
        mStretch = false;
    }
}

void MottletView::SizeToGif() {
    const auto screen = platform::forms::Screen();
    Size(twipsOf(screen.TwipsPerPixelX(), mGifWidth), twipsOf(screen.TwipsPerPixelY(), mGifHeight));
}

// A host can give any extent; the cached size keeps to what a whole number of pixels can say.
void MottletView::CacheViewSize() {
    const auto pixels = [](double scale) {
        constexpr double kLargest = std::numeric_limits<std::int32_t>::max();
        return static_cast<std::int32_t>(std::nearbyint(std::clamp(scale, 0.0, kLargest)));
    };
    mViewWidth = pixels(ScaleWidth());
    mViewHeight = pixels(ScaleHeight());
}

void MottletView::UserControl_Resize() {
    CacheViewSize();
    // The notice that the sizing itself causes caches the new size and asks no more: a host
    // that keeps another size then keeps it, and the sizing ends.
    if (mSizingInResize || !mAutosize || !GifLoaded()) return;
    mSizingInResize = true;
    try {
        SizeToGif();
    } catch (...) {
        mSizingInResize = false;
        throw;
    }
    mSizingInResize = false;
}

}  // namespace mottlet
