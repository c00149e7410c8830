// Frame drawing and export: a decoded frame painted pixel by pixel into a memory device context
// and copied to its destination; a frame alone in Picture1, as a picture or a BMP file.
#include "control/view/MottletView.h"

#include "platform/com/RuntimeError.h"
#include "platform/forms/PictureBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PictureFiles.h"

namespace mottlet {

namespace gdi = platform::gdi;

namespace {

gdi::COLORREF colourOf(const RGBTriple& c) { return gdi::RGB(c.R, c.G, c.B); }

// The memory device context and bitmap of one export, released however the export ends.
class ScratchSurface {
public:
    ScratchSurface(gdi::HDC compatibleWith, int width, int height)
        : dc_(gdi::CreateCompatibleDC(compatibleWith)),
          bitmap_(gdi::CreateCompatibleBitmap(compatibleWith, width, height)),
          previous_(gdi::SelectObject(dc_, bitmap_)) {}
    ~ScratchSurface() {
        gdi::SelectObject(dc_, previous_);
        gdi::DeleteObject(bitmap_);
        gdi::DeleteDC(dc_);
    }
    ScratchSurface(const ScratchSurface&) = delete;
    ScratchSurface& operator=(const ScratchSurface&) = delete;

    gdi::HDC dc() const { return dc_; }

private:
    gdi::HDC dc_;
    gdi::HBITMAP bitmap_;
    gdi::HGDIOBJ previous_;
};

}  // namespace

void MottletView::DrawFrame(gdi::HDC hDestDC, gdi::HDC hMemDC, std::int32_t FrameIndex, bool mayStretch) {
    if (FrameIndex < 0 || FrameIndex >= static_cast<std::int32_t>(mFrameInfo.size()) ||
        FrameIndex >= static_cast<std::int32_t>(mFramePixels.size()))
        platform::com::raiseError(platform::com::errSubscriptOutOfRange);
    const GifFrameInfo& info = mFrameInfo[static_cast<std::size_t>(FrameIndex)];
    const std::vector<std::uint8_t>& pixels = mFramePixels[static_cast<std::size_t>(FrameIndex)].Data.bytes();

    std::size_t k = 0;
    for (int y = info.Top; y < info.Top + info.Height; ++y) {
        for (int x = info.Left; x < info.Left + info.Width; ++x) {
            // Pixels painted before the frame ran out stay; nothing is copied.
            if (k >= pixels.size()) platform::com::raiseError(platform::com::errSubscriptOutOfRange);
            gdi::SetPixel(hMemDC, x, y, colourOf(info.Palette[pixels[k]]));
            ++k;
        }
    }

    if (mayStretch && mStretch) {
        gdi::StretchBlt(hDestDC, 0, 0, mViewWidth, mViewHeight, hMemDC, 0, 0, mGifWidth, mGifHeight,
                        gdi::SRCCOPY);
    } else {
        gdi::BitBlt(hDestDC, info.Left, info.Top, info.Width, info.Height, hMemDC, info.Left, info.Top,
                    gdi::SRCCOPY);
    }
}

void MottletView::ExportFrame(std::int32_t FrameIndex) {
    auto& picture = Picture1();
    picture.Width(static_cast<float>(mGifWidth));
    picture.Height(static_cast<float>(mGifHeight));

    ScratchSurface scratch(picture.hDC(), mGifWidth, mGifHeight);
    const bool ready = mAllDecoded && FrameDecoded(FrameIndex);
    if (ready || DecodeFrame(FrameIndex, FrameIndex < static_cast<std::int32_t>(mLzwMinCodeSize.size())
                                             ? mLzwMinCodeSize[static_cast<std::size_t>(FrameIndex)]
                                             : std::uint8_t{0}))
        DrawFrame(picture.hDC(), scratch.dc(), FrameIndex, false);
}

platform::forms::StdPicture MottletView::GetFrame(std::int32_t GifFrame) {
    if (GifFrame < 1 || GifFrame > mFrames) return {};
    try {
        Picture1().Cls();
        ExportFrame(GifFrame - 1);
        // A copy of the image: later exports leave this picture (the still picture) as it is.
        return Picture1().Image();
    } catch (const platform::com::RuntimeError&) {
        return {};
    }
}

bool MottletView::SaveToBmp(std::int32_t GifFrame, const std::u16string& BmpFileName) {
    if (GifFrame < 1 || GifFrame > mFrames) return false;
    try {
        // Picture1 keeps the previous export where this frame does not cover it.
        ExportFrame(GifFrame - 1);
        gdi::savePicture(Picture1().Image().get(), BmpFileName);
        return true;
    } catch (const platform::com::RuntimeError&) {
        return false;
    }
}

}  // namespace mottlet
