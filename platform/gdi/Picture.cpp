/*
 * Makes pictures that own one GDI bitmap handle each and expose it through IPicture and by
 * dispatch. The factory functions first put the pixels into the shared object table, then wrap the
 * handle in a Picture, so a failed allocation gives a null pointer and no half-made object. Sizes
 * are not stored: each size call looks the bitmap up again through the handle. Type none skips the
 * table altogether and carries handle 0.
 */
#include "platform/gdi/Picture.h"

#include "platform/com/GenericDispatch.h"
#include "platform/com/StdOle.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ObjectTable.h"

namespace platform::gdi {
namespace {

// The picture object with its dispatch view, so that it travels in a VARIANT as an object.
class Picture final
    : public com::ComObject<IPicture, com::DispatchImpl<Picture, com::IPictureDisp>> {
public:
    Picture(PictureType type, HGDIOBJ handle, std::vector<std::uint8_t> alpha)
        : type_(type), handle_(handle), alpha_(std::move(alpha)) {}

    PictureType Type() override { return type_; }
    HGDIOBJ Handle() override { return handle_; }
    std::int32_t Width() override { return himetricFromPixels(pixelWidth()); }
    std::int32_t Height() override { return himetricFromPixels(pixelHeight()); }
    int pixelWidth() override {
        const Bitmap* b = bitmapOf(handle_);
        return b ? b->width : 0;
    }
    int pixelHeight() override {
        const Bitmap* b = bitmapOf(handle_);
        return b ? b->height : 0;
    }
    const std::vector<std::uint8_t>* alpha() override {
        const Bitmap* b = bitmapOf(handle_);
        // The opacity must have one value per pixel. A list of another length, such as the default
        // empty one, reports nullptr, which callers read as opaque.
        bool fits = b && alpha_.size() == b->pixels.size();
        return fits ? &alpha_ : nullptr;
    }

    static const com::DispatchTable& dispatchTable() {
        using com::get;
        // Built on the first call and shared by every picture, so the getters take the instance as
        // an argument and capture nothing.
        static const com::DispatchTable t(
            com::findType(com::stdole2(), u"Picture"),
            {
                get(u"Handle", [](Picture& p) { return std::int32_t{p.Handle()}; }),
                get(u"hPal", [](Picture&) { return std::int32_t{0}; }),
                get(u"Type", [](Picture& p) { return static_cast<std::int16_t>(p.Type()); }),
                get(u"Width", [](Picture& p) { return p.Width(); }),
                get(u"Height", [](Picture& p) { return p.Height(); }),
            });
        return t;
    }

private:
    ~Picture() override {
        // The empty picture holds handle 0 and has nothing to delete.
        if (handle_) DeleteObject(handle_);
    }

    PictureType type_;
    HGDIOBJ handle_;
    std::vector<std::uint8_t> alpha_;
};

}  // namespace

std::int32_t himetricFromPixels(int pixels) {
    // An inch is 2540 HIMETRIC or 96 pixels. Adding 48, half the divisor, rounds: 28 px gives
    // 71120, then 71168 / 96 = 741. Division truncates towards zero, so negative values are
    // rounded by magnitude and -28 gives -741. The product is 64-bit so that it cannot overflow.
    std::int64_t v = std::int64_t{pixels} * 2540;
    return static_cast<std::int32_t>(v >= 0 ? (v + 48) / 96 : -((-v + 48) / 96));
}

com::ComPtr<IPicture> emptyPicture() {
    return com::makeCom<Picture>(PictureType::None, 0, std::vector<std::uint8_t>{});
}

com::ComPtr<IPicture> createPicture(int width, int height, const std::uint32_t* pixels,
                                    PictureType type, std::vector<std::uint8_t> alpha) {
    if (type == PictureType::None) return emptyPicture();
    HGDIOBJ h = detail::addBitmap(width, height, pixels, type == PictureType::Icon);
    if (!h) return nullptr;
    return com::makeCom<Picture>(type, h, std::move(alpha));
}

com::ComPtr<IPicture> createPicture(int width, int height, std::vector<std::uint32_t>&& pixels,
                                    PictureType type, std::vector<std::uint8_t> alpha) {
    if (type == PictureType::None) return emptyPicture();
    HBITMAP h = createBitmap(width, height, std::move(pixels));
    if (!h) return nullptr;
    // createBitmap takes no icon flag, so it is set on the new object here, as addBitmap does from
    // its argument in the other overload.
    if (type == PictureType::Icon) detail::find<detail::BitmapObject>(h)->icon = true;
    return com::makeCom<Picture>(type, h, std::move(alpha));
}

com::ComPtr<IPicture> pictureFromBitmap(HBITMAP bitmap) {
    const Bitmap* b = bitmapOf(bitmap);
    if (!b) return nullptr;
    // No opacity is passed on, so the new picture counts as opaque.
    return createPicture(b->width, b->height, b->pixels.data());
}

}  // namespace platform::gdi
