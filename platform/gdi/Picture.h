#pragma once
// The standard OLE picture object: a bitmap or an icon with its size in pixels and in HIMETRIC
// (0.01 mm), or the empty picture (type none). The null picture is no object at all (an empty
// ComPtr). A picture owns its GDI handle and deletes it when the last reference goes.
// Every picture also answers to IPictureDisp (platform/com/StdOle.h): Handle, hPal, Type, Width
// and Height by dispatch, so that it travels in a VARIANT as a dispatch object.
#include <cstdint>
#include <vector>

#include "platform/com/Unknown.h"
#include "platform/gdi/Types.h"

namespace platform::gdi {

enum class PictureType : std::int16_t { None = 0, Bitmap = 1, Icon = 3 };

struct IPicture : com::IUnknown {
    static constexpr com::IID iid = com::makeGuid("{7BF80980-BF32-101A-8BBB-00AA00300CAB}");
    using Base = com::IUnknown;

    virtual PictureType Type() = 0;
    // The HBITMAP or HICON; 0 for the empty picture.
    virtual HGDIOBJ Handle() = 0;
    // HIMETRIC, from the pixels at 96 per inch, rounded: 28 px -> 741.
    virtual std::int32_t Width() = 0;
    virtual std::int32_t Height() = 0;

    virtual int pixelWidth() = 0;
    virtual int pixelHeight() = 0;
    // Per-pixel opacity (0 to 255, row after row) of a loaded picture with transparent parts;
    // nullptr when every pixel is opaque.
    virtual const std::vector<std::uint8_t>* alpha() = 0;
};

// Pixels (at 15 twips, 96 per inch) to HIMETRIC, rounded to the nearest.
std::int32_t himetricFromPixels(int pixels);

// A picture of type none: no handle, no size.
com::ComPtr<IPicture> emptyPicture();

// A bitmap (or icon) picture of its own copy of the pixels, with optional opacity; null when
// the size is out of range or memory runs out.
com::ComPtr<IPicture> createPicture(int width, int height, const std::uint32_t* pixels,
                                    PictureType type = PictureType::Bitmap,
                                    std::vector<std::uint8_t> alpha = {});
// The same, taking over `pixels` (width * height values) without a copy.
com::ComPtr<IPicture> createPicture(int width, int height, std::vector<std::uint32_t>&& pixels,
                                    PictureType type = PictureType::Bitmap,
                                    std::vector<std::uint8_t> alpha = {});

// A bitmap picture holding a copy of a bitmap's pixels (an image of a surface, say); null for
// a bad handle.
com::ComPtr<IPicture> pictureFromBitmap(HBITMAP bitmap);

}  // namespace platform::gdi
