/*
 * Decodes a GIF held in memory through giflib and paints single frames of the result for
 * comparison. Decoding walks the stream record by record, drains extensions unread and keeps an
 * index buffer and a palette for each image; an error on the way leaves as a std::runtime_error.
 * Painting works on that plain result alone, with no giflib handle open. The read position lives
 * in a local that giflib reaches through UserData, so it has to outlive the handle.
 */
#include "tests/support/GiflibReference.h"

#include <gif_lib.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace testsupport {

namespace {

struct Source {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

// giflib's read callback. The count is cut to what is left, so `at` never passes the end and the
// subtraction cannot wrap; at the end it returns 0, and giflib takes a short count as a failed
// read.
int readFromSpan(GifFileType* file, GifByteType* into, int count) {
    auto* src = static_cast<Source*>(file->UserData);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), src->bytes.size() - src->at);
    std::memcpy(into, src->bytes.data() + src->at, n);
    src->at += n;
    return static_cast<int>(n);
}

std::vector<Rgb> toPalette(const ColorMapObject* map) {
    std::vector<Rgb> out;
    if (map == nullptr) return out;
    for (int i = 0; i < map->ColorCount; ++i)
        out.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    return out;
}

[[noreturn]] void fail(const char* what, int error) {
    throw std::runtime_error(std::string("giflib: ") + what + ": " + GifErrorString(error));
}

}  // namespace

GiflibGif giflibDecode(std::span<const std::uint8_t> gif) {
    Source src{gif};
    int error = 0;
    // The deleter closes the handle on every way out, including the throws from fail(). It is
    // declared after `src`, so it is destroyed first, while the bytes are still reachable.
    std::unique_ptr<GifFileType, void (*)(GifFileType*)> file(
        DGifOpen(&src, readFromSpan, &error), [](GifFileType* f) {
            int e = 0;
            DGifCloseFile(f, &e);
        });
    if (!file) fail("open", error);

    GiflibGif out;
    out.screenWidth = file->SWidth;
    out.screenHeight = file->SHeight;
    const std::vector<Rgb> global = toPalette(file->SColorMap);
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(file.get(), &type) == GIF_ERROR) fail("record", file->Error);
        if (type == TERMINATE_RECORD_TYPE) break;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(file.get(), &code, &ext) == GIF_ERROR) fail("extension", file->Error);
            // giflib hands out an extension one sub-block at a time and sets `ext` to null after
            // the last. Stopping sooner would leave the next record read in the middle of the
            // extension.
            while (ext != nullptr)
                if (DGifGetExtensionNext(file.get(), &ext) == GIF_ERROR) fail("extension", file->Error);
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(file.get()) == GIF_ERROR) fail("image", file->Error);
        const GifImageDesc& d = file->Image;
        GiflibImage image;
        image.left = d.Left;
        image.top = d.Top;
        image.width = d.Width;
        image.height = d.Height;
        image.palette = d.ColorMap != nullptr ? toPalette(d.ColorMap) : global;
        image.indices.resize(static_cast<std::size_t>(d.Width) * d.Height);
        for (int y = 0; y < d.Height; ++y)
            if (DGifGetLine(file.get(), image.indices.data() + static_cast<std::size_t>(y) * d.Width,
                            d.Width) == GIF_ERROR)
                fail("line", file->Error);
        out.images.push_back(std::move(image));
    }
    return out;
}

ScreenImage giflibScreenFrame(const GiflibGif& gif, std::size_t frame, std::uint32_t background) {
    ScreenImage s;
    s.width = gif.screenWidth;
    s.height = gif.screenHeight;
    s.pixels.assign(static_cast<std::size_t>(s.width) * s.height, background);
    const GiflibImage& im = gif.images.at(frame);
    for (int y = 0; y < im.height; ++y) {
        for (int x = 0; x < im.width; ++x) {
            const int sx = im.left + x;
            const int sy = im.top + y;
            // GIF offsets are unsigned, so a frame can only overrun on the right and at the
            // bottom.
            if (sx >= s.width || sy >= s.height) continue;
            const std::uint8_t index = im.indices[static_cast<std::size_t>(y) * im.width + x];
            // An index past the palette paints a default Rgb instead of reading out of range, such
            // as index 5 with a table of 4.
            const Rgb c = index < im.palette.size() ? im.palette[index] : Rgb{};
            s.pixels[static_cast<std::size_t>(sy) * s.width + sx] =
                std::uint32_t{c.r} | (std::uint32_t{c.g} << 8) | (std::uint32_t{c.b} << 16);
        }
    }
    return s;
}

}  // namespace testsupport
