// Playback: the animation surface, the Enabled setting (Timer1's running state) and the tick.
#include <algorithm>

#include "control/view/MottletView.h"
#include "platform/com/RuntimeError.h"
#include "platform/forms/Timer.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Picture.h"

namespace mottlet {

namespace gdi = platform::gdi;

namespace {
// The longest interval a timer holds; a longer delay is waited out over several periods.
constexpr std::int64_t kLongestInterval = 65535;
}  // namespace

void MottletView::MakeAnimationSurface() {
    if (mMemDCActive) ReleaseAnimationSurface();
    mDestDC = hDC();
    mMemDC = gdi::CreateCompatibleDC(hDC());
    mMemBitmap = gdi::CreateCompatibleBitmap(hDC(), mGifWidth, mGifHeight);
    mOldBitmap = gdi::SelectObject(mMemDC, mMemBitmap);
    mMemDCActive = true;
}

void MottletView::ReleaseAnimationSurface() {
    gdi::SelectObject(mMemDC, mOldBitmap);
    gdi::DeleteObject(mMemBitmap);
    gdi::DeleteDC(mMemDC);
    mMemDCActive = false;
}

bool MottletView::Enabled() const {
    return const_cast<MottletView*>(this)->Timer1().Enabled();
}

void MottletView::Enabled(bool New_Enabled) {
    if (mGifFile == GifFileNone) {
        Timer1().Enabled(false);
        PropertyChanged(u"Enabled");
        return;
    }
    if (mFrames < 2) return;

    Timer1().Enabled(New_Enabled);
    PropertyChanged(u"Enabled");
    if (New_Enabled) {
        // Frame 1, which the parse made the still picture, no longer shows beneath the frames.
        Picture(gdi::emptyPicture());
        if (mAutosize) SizeToGif();
        MakeAnimationSurface();
    } else if (mMemDCActive) {
        FreezeLastFrame();
        ReleaseAnimationSurface();
    }
}

void MottletView::FreezeLastFrame() {
    if (mFrameIndex == 0) return;
    const std::int32_t k = mFrameIndex - 1;
    // The frame stays as the persistent background: it survives repaints and Cls.
    AutoRedraw(true);
    const gdi::HDC dc = hDC();
    if (!mAutosize && mStretch) {
        gdi::StretchBlt(dc, 0, 0, mViewWidth, mViewHeight, mMemDC, 0, 0, mGifWidth, mGifHeight, gdi::SRCCOPY);
    } else if (k < static_cast<std::int32_t>(mFrameInfo.size())) {
        const GifFrameInfo& f = mFrameInfo[static_cast<std::size_t>(k)];
        gdi::BitBlt(dc, f.Left, f.Top, f.Width, f.Height, mMemDC, f.Left, f.Top, gdi::SRCCOPY);
    }
    Refresh();
    AutoRedraw(false);
}

void MottletView::SetTickInterval(std::int64_t milliseconds) {
    const std::int64_t now = std::min(milliseconds, kLongestInterval);
    mDelayLeft = milliseconds - now;
    Timer1().Interval(static_cast<long>(now));
}

void MottletView::Timer1_Timer() {
    if (mDelayLeft > 0) {
        // A delay longer than one period: this tick only waits on.
        SetTickInterval(mDelayLeft);
        return;
    }
    if (mFrameIndex > mFrames - 1) mFrameIndex = 0;
    Timer1().Interval(0);

    // Every index is bounded by the lists that exist: a walk that stopped part-way leaves them
    // of different lengths, and such a frame is passed over like one that does not decode.
    const std::int32_t f = mFrameIndex;
    const auto has = [f](const auto& list) { return f < static_cast<std::int32_t>(list.size()); };
    const auto draw = [&] {
        try {
            DrawFrame(mDestDC, mMemDC, f, true);
        } catch (const platform::com::RuntimeError&) {
            // A frame with fewer pixels than its size is simply not shown.
        }
    };
    if (!mAllDecoded) {
        if (has(mLzwMinCodeSize) && DecodeFrame(f, mLzwMinCodeSize[static_cast<std::size_t>(f)])) draw();
        if (f == mFrames - 1) mAllDecoded = true;
    } else if (FrameDecoded(f)) {
        draw();
    }
    mFrameIndex = f + 1;
    const std::int64_t d = has(mFrameDelay) ? mFrameDelay[static_cast<std::size_t>(f)] : 0;

    RaiseEvent(u"Step", {platform::com::Variant(f + 1)});
    // The host may have closed the control from inside its handler.
    if (!hasControls()) return;

    SetTickInterval(d != 0 ? d * 10 : 20);
}

}  // namespace mottlet
