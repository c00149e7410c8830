// Picture loading through gdk-pixbuf: BMP, JPEG, GIF (its first frame), PNG and ICO.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/RuntimeError.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/PictureFiles.h"
#include "platform/kernel/Paths.h"

namespace platform::gdi {
namespace {

[[noreturn]] void invalidPicture() { com::raiseError(errInvalidPicture, u"Invalid picture"); }

// Copies a decoded pixbuf into a new picture. The pixbuf stays the caller's and is not needed
// after the return. An opacity table is passed on only if the image has an alpha channel and at
// least one pixel is below 255.
com::ComPtr<IPicture> fromPixbuf(GdkPixbuf* pixbuf, PictureType type) {
    const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const bool hasAlpha = gdk_pixbuf_get_has_alpha(pixbuf);
    // Checked before the pixel loop, which reads one byte per channel, and a fourth channel
    // whenever the pixbuf reports alpha.
    if (w <= 0 || h <= 0 || w > kMaxBitmapSide || h > kMaxBitmapSide ||
        gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < (hasAlpha ? 4 : 3))
        invalidPicture();
    const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
    const std::size_t count = static_cast<std::size_t>(w) * h;
    std::vector<std::uint32_t> pixels(count);
    std::vector<std::uint8_t> alpha(hasAlpha ? count : 0);
    bool translucent = false;
    for (int y = 0; y < h; ++y) {
        // Each row starts at a multiple of the stride, as rows may be padded: 5 pixels of 3
        // channels fill 15 bytes, but the next row can start at byte 16.
        const guchar* p = data + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < w; ++x, p += channels) {
            std::size_t i = static_cast<std::size_t>(y) * w + x;
            pixels[i] = RGB(p[0], p[1], p[2]);
            if (hasAlpha) {
                alpha[i] = p[3];
                translucent |= p[3] != 255;
            }
        }
    }
    // An empty table makes the picture's alpha() return nullptr, its sign for fully opaque.
    if (!translucent) alpha.clear();
    auto picture = createPicture(w, h, pixels.data(), type, std::move(alpha));
    if (!picture) invalidPicture();
    return picture;
}

}  // namespace

com::ComPtr<IPicture> loadPictureFromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) invalidPicture();
    std::unique_ptr<GdkPixbufLoader, void (*)(void*)> loader(gdk_pixbuf_loader_new(),
                                                            g_object_unref);
    GError* error = nullptr;
    bool ok = gdk_pixbuf_loader_write(loader.get(), bytes.data(), bytes.size(), &error);
    // Clearing also resets the pointer to null, which GLib requires before the same variable is
    // handed to the close call.
    if (error) g_clear_error(&error);
    // Closing always, so that the loader is finished with whatever it was given.
    ok = gdk_pixbuf_loader_close(loader.get(), ok ? &error : nullptr) && ok;
    if (error) g_clear_error(&error);
    // The loader owns this pixbuf, so it must outlive the copying in fromPixbuf; the unique_ptr
    // releases it only on leaving the function.
    GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    if (!pixbuf) invalidPicture();
    GdkPixbufFormat* format = gdk_pixbuf_loader_get_format(loader.get());
    gchar* name = format ? gdk_pixbuf_format_get_name(format) : nullptr;
    bool icon = name && std::strcmp(name, "ico") == 0;
    g_free(name);
    return fromPixbuf(pixbuf, icon ? PictureType::Icon : PictureType::Bitmap);
}

com::ComPtr<IPicture> loadPicture(std::u16string_view fileName) {
    std::string path = kernel::toNativePath(fileName);
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        com::raiseError(errno == ENOTDIR ? com::errPathNotFound : com::errFileNotFound);
    // A folder passes stat, and on Linux fopen can open one for reading, so it is refused here
    // with error 75.
    if (!S_ISREG(st.st_mode)) com::raiseError(com::errPathFileAccess);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) com::raiseError(com::errPathFileAccess);
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    // fread returns 0 both at the end of the file and on a failure; only ferror tells them apart.
    if (std::ferror(f.get())) com::raiseError(com::errPathFileAccess);
    return loadPictureFromBytes(bytes);
}

}  // namespace platform::gdi
