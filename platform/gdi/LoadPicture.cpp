// Picture loading through gdk-pixbuf: BMP, JPEG, GIF (its first frame), PNG and ICO.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/RuntimeError.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/PictureFiles.h"
#include "platform/kernel/Paths.h"

namespace platform::gdi {
namespace {

[[noreturn]] void invalidPicture() { com::raiseError(errInvalidPicture, u"Invalid picture"); }

using LoaderPtr = std::unique_ptr<GdkPixbufLoader, void (*)(void*)>;

// How many bytes an untyped loader holds back to guess the format from; a typed loader is given
// its data in the same two pieces, so that each format's decoder sees what it always saw.
constexpr std::size_t kSniffBytes = 4096;

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

// The loader module that the untyped loader's guess (the shared MIME database's magic) gives
// these bytes to; nullptr for the rest, which go through that guess. Knowing it spares the guess,
// which matches the data against every type's magic.
const char* knownFormat(std::span<const std::uint8_t> b) {
    using namespace std::string_view_literals;
    if (startsWith(b, "BM"sv) && ((b.size() >= 8 && b[6] == 0 && b[7] == 0) ||
                                  (b.size() >= 15 && (b[14] == 12 || b[14] == 40 || b[14] == 64))))
        return "bmp";
    if (startsWith(b, "\xFF\xD8"sv)) return "jpeg";
    if (startsWith(b, "\x89PNG"sv)) return "png";
    if (startsWith(b, "GIF8"sv)) return "gif";
    // Not cursors: a targa header can begin as a cursor does, and the guess may take it for one.
    if (startsWith(b, "\0\0\1\0"sv) && b.size() >= 6 && b[5] == 0) return "ico";
    return nullptr;
}

// Feeds the loader and finishes it; false when the data is no picture of its format.
bool feed(GdkPixbufLoader* loader, std::span<const std::uint8_t> bytes, bool typed) {
    GError* error = nullptr;
    const std::size_t first = typed ? std::min(bytes.size(), kSniffBytes) : bytes.size();
    bool ok = gdk_pixbuf_loader_write(loader, bytes.data(), first, &error);
    if (ok && first < bytes.size())
        ok = gdk_pixbuf_loader_write(loader, bytes.data() + first, bytes.size() - first, &error);
    if (error) g_clear_error(&error);
    // Closing always, so that the loader is finished with whatever it was given.
    ok = gdk_pixbuf_loader_close(loader, ok ? &error : nullptr) && ok;
    if (error) g_clear_error(&error);
    return ok;
}

// Rows of `channels` bytes a pixel (red, green, blue, then the opacity when the pixbuf has one)
// to 0x00BBGGRR pixels; the opacity goes to `alpha` when some pixel is not opaque. Channels is
// the count known at compile time, or 0 for the count given.
template <int Channels>
void convert(const guchar* data, int w, int h, int stride, int channels, bool hasAlpha,
             std::uint32_t* out, std::vector<std::uint8_t>& alpha) {
    const int n = Channels ? Channels : channels;
    // Whole words read at once hold the pixels in little-endian order: four pixels in three
    // words, or one pixel a word; never a byte past the pixels, as the last row may end there.
    constexpr bool words = std::endian::native == std::endian::little && Channels != 0;
    std::uint32_t opaque = 0xFF000000u;  // the opacities ANDed, in the top byte
    for (int y = 0; y < h; ++y) {
        const guchar* p = data + static_cast<std::size_t>(y) * stride;
        std::uint32_t* o = out + static_cast<std::size_t>(y) * w;
        int x = 0;
        if constexpr (words && Channels == 3) {
            for (; x + 4 <= w; x += 4, p += 12) {
                std::uint32_t v[3];
                std::memcpy(v, p, 12);
                o[x] = v[0] & 0x00FFFFFFu;
                o[x + 1] = (v[0] >> 24) | ((v[1] & 0xFFFFu) << 8);
                o[x + 2] = (v[1] >> 16) | ((v[2] & 0xFFu) << 16);
                o[x + 3] = v[2] >> 8;
            }
        } else if constexpr (words && Channels == 4) {
            for (; x < w; ++x, p += 4) {
                std::uint32_t v;
                std::memcpy(&v, p, 4);
                o[x] = v & 0x00FFFFFFu;
                opaque &= v;
            }
        }
        for (; x < w; ++x, p += n) {
            o[x] = RGB(p[0], p[1], p[2]);
            if (Channels != 3 && hasAlpha) opaque &= std::uint32_t{p[3]} << 24;
        }
    }
    if (!hasAlpha || opaque == 0xFF000000u) return;
    alpha.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const guchar* p = data + static_cast<std::size_t>(y) * stride + 3;
        std::uint8_t* a = alpha.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x, p += n) a[x] = *p;
    }
}

com::ComPtr<IPicture> fromPixbuf(GdkPixbuf* pixbuf, PictureType type) {
    const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const bool hasAlpha = gdk_pixbuf_get_has_alpha(pixbuf);
    if (w <= 0 || h <= 0 || w > kMaxBitmapSide || h > kMaxBitmapSide ||
        static_cast<std::size_t>(w) * h > kMaxBitmapPixels ||
        gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 || channels < (hasAlpha ? 4 : 3))
        invalidPicture();
    const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    std::vector<std::uint8_t> alpha;
    auto* c = channels == 3 ? convert<3> : channels == 4 ? convert<4> : convert<0>;
    c(data, w, h, stride, channels, hasAlpha, pixels.data(), alpha);
    auto picture = createPicture(w, h, std::move(pixels), type, std::move(alpha));
    if (!picture) invalidPicture();
    return picture;
}

}  // namespace

com::ComPtr<IPicture> loadPictureFromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) invalidPicture();
    LoaderPtr loader(nullptr, g_object_unref);
    bool typed = false;
    if (const char* format = knownFormat(bytes)) {
        // Without the format's module the untyped loader decides, as it always did.
        loader.reset(gdk_pixbuf_loader_new_with_type(format, nullptr));
        typed = loader != nullptr;
    }
    if (!loader) loader.reset(gdk_pixbuf_loader_new());
    GdkPixbuf* pixbuf = feed(loader.get(), bytes, typed) ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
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
