/*
 * Takes bitmap, icon, cursor, JPEG and WAV data apart field by field, and leaves general picture
 * decoding to gdk-pixbuf. The hand-written readers walk the data with a ByteCursor, so the order
 * of the reads is the order of the fields in the file and must not be changed. Pictures come out
 * as Rasters with the top row first, whichever way the file stores them. The functions share no
 * state.
 */
#include "control/art/FileProbe.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <stdexcept>

#include "control/art/ByteCursor.h"

namespace mottlet::art {

BmpFile readBmp(std::span<const std::uint8_t> bytes) {
    ByteCursor c(bytes);
    if (c.text(2) != "BM") throw std::runtime_error("not a bitmap file");
    BmpFile f;
    f.fileSize = c.u32();
    c.skip(4);
    f.dataOffset = c.u32();
    f.infoSize = c.u32();
    f.width = c.i32();
    f.height = c.i32();
    f.planes = c.u16();
    f.bitCount = c.u16();
    f.compression = c.u32();
    // Other kinds of bitmap return with their header fields filled in and no picture, so a caller
    // can still inspect them. A top-down file has a negative height and ends here too.
    if (f.bitCount != 24 || f.compression != 0 || f.width <= 0 || f.height <= 0) return f;
    const std::size_t stride = (static_cast<std::size_t>(f.width) * 3 + 3) & ~std::size_t{3};
    f.picture = Raster(f.width, f.height);
    for (int y = 0; y < f.height; ++y) {
        // The file starts with the bottom row: of 3 rows, the top one is at dataOffset + 2 *
        // stride. Starting afresh for each row also steps over the padding.
        ByteCursor row(bytes, f.dataOffset + stride * static_cast<std::size_t>(f.height - 1 - y));
        for (int x = 0; x < f.width; ++x) {
            // Declarators are evaluated in order, so this reads blue, green, red as stored.
            const std::uint8_t b = row.u8(), g = row.u8(), r = row.u8();
            f.picture.setPixel(x, y, rgb(r, g, b));
        }
    }
    return f;
}

// Reads the whole directory first, then goes to each entry's image by its offset. Only 16-colour
// images whose own size agrees with the directory are accepted.
IconFile readIconFile(std::span<const std::uint8_t> bytes) {
    ByteCursor c(bytes);
    if (c.u16() != 0) throw std::runtime_error("not an icon file");
    IconFile f;
    f.type = c.u16();
    if (f.type != 1 && f.type != 2) throw std::runtime_error("not an icon or cursor file");
    const int count = c.u16();
    for (int i = 0; i < count; ++i) {
        IconEntry e;
        e.width = c.u8();
        e.height = c.u8();
        e.colourCount = c.u8();
        c.skip(1);
        e.planesOrHotX = c.u16();
        e.bitCountOrHotY = c.u16();
        e.bytes = c.u32();
        e.offset = c.u32();
        f.entries.push_back(e);
    }
    for (IconEntry& e : f.entries) {
        ByteCursor d(bytes, e.offset);
        const std::uint32_t infoSize = d.u32();
        const std::int32_t w = d.i32();
        e.dibHeight = d.i32();
        d.skip(2);
        e.dibBitCount = d.u16();
        const int h = e.dibHeight / 2;
        if (e.dibBitCount != 4 || w <= 0 || h <= 0 || w != e.width || h != e.height)
            throw std::runtime_error("unexpected icon image");
        // Only 16 bytes of the info header have been read, so the palette is found from the
        // header's stated size.
        d.seek(e.offset + infoSize);
        std::uint32_t palette[16];
        for (std::uint32_t& p : palette) {
            const std::uint8_t b = d.u8(), g = d.u8(), r = d.u8();
            d.skip(1);
            p = rgb(r, g, b);
        }
        // Both kinds of row are padded to 32 bits: width 17 takes (68 + 31) / 32 * 4 = 12 bytes of
        // colour and (17 + 31) / 32 * 4 = 4 of mask.
        const std::size_t xorStride = (static_cast<std::size_t>(w) * 4 + 31) / 32 * 4;
        const std::size_t andStride = (static_cast<std::size_t>(w) + 31) / 32 * 4;
        const std::size_t xorAt = d.pos();
        const std::size_t andAt = xorAt + xorStride * static_cast<std::size_t>(h);
        // The loop below indexes the bytes directly, without a cursor, so this check has to cover
        // both blocks beforehand.
        if (andAt + andStride * static_cast<std::size_t>(h) > bytes.size())
            throw std::out_of_range("icon image cut short");
        e.picture = Raster(w, h);
        for (int y = 0; y < h; ++y) {
            const std::size_t row = static_cast<std::size_t>(h - 1 - y);
            for (int x = 0; x < w; ++x) {
                const std::uint8_t packed =
                    bytes[xorAt + row * xorStride + static_cast<std::size_t>(x / 2)];
                // Two pixels share a byte, the left one in the high four bits.
                const int k = x % 2 == 0 ? packed >> 4 : packed & 0x0F;
                // The mask has one bit per pixel, leftmost highest, and a set bit means
                // transparent: x = 10 tests 0x20 in the row's second byte.
                const bool clear =
                    bytes[andAt + row * andStride + static_cast<std::size_t>(x / 8)] &
                    (0x80 >> (x % 8));
                e.picture.setPixel(x, y, clear ? 0u : palette[k]);
            }
        }
    }
    return f;
}

// Hops from segment to segment by their lengths until the first frame header, which holds the
// size, and decodes no pixels. The loop ends only by returning or throwing.
JpegInfo readJpegInfo(std::span<const std::uint8_t> bytes) {
    ByteCursor c(bytes);
    if (c.u8() != 0xFF || c.u8() != 0xD8) throw std::runtime_error("not a JPEG file");
    for (;;) {
        if (c.u8() != 0xFF) throw std::runtime_error("JPEG marker expected");
        std::uint8_t marker = c.u8();
        while (marker == 0xFF) marker = c.u8();
        // JPEG stores the high byte first, so the cursor's little-endian u16 would not do.
        const unsigned high = c.u8();
        const unsigned length = high << 8 | c.u8();
        // The length counts its own two bytes; a smaller value would make length - 2 below wrap
        // round.
        if (length < 2) throw std::runtime_error("bad JPEG segment");
        // Codes C0 to CF are frame headers except these three: C4 holds Huffman tables, C8 is
        // reserved and CC sets up arithmetic coding.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            JpegInfo info;
            info.baseline = marker == 0xC0;
            c.skip(1);  // sample precision
            const int h1 = c.u8();
            info.height = h1 << 8 | c.u8();
            const int w1 = c.u8();
            info.width = w1 << 8 | c.u8();
            info.components = c.u8();
            return info;
        }
        c.skip(length - 2);
    }
}

WavFile readWav(std::span<const std::uint8_t> bytes) {
    ByteCursor c(bytes);
    if (c.text(4) != "RIFF") throw std::runtime_error("not a RIFF file");
    const std::uint32_t riffSize = c.u32();
    // The RIFF size leaves out the tag and the size field itself: a 54-byte file stores 46.
    if (riffSize + 8 != bytes.size()) throw std::runtime_error("RIFF size does not match the file");
    if (c.text(4) != "WAVE") throw std::runtime_error("not a WAVE file");
    WavFile f;
    bool haveFormat = false;
    while (c.remaining() > 0) {
        const std::string id = c.text(4);
        const std::uint32_t size = c.u32();
        // Each chunk gets its own cursor while the outer one moves past it, so unknown chunks and
        // extra format bytes are skipped without special handling.
        ByteCursor chunk(c.take(size));
        // Chunks are padded to an even length that their size does not count: 5 bytes of data take
        // up 6.
        if (size & 1) c.skip(1);
        if (id == "fmt ") {
            f.format = chunk.u16();
            f.channels = chunk.u16();
            f.sampleRate = chunk.u32();
            f.byteRate = chunk.u32();
            f.blockAlign = chunk.u16();
            f.bitsPerSample = chunk.u16();
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || f.bitsPerSample != 16)
                throw std::runtime_error("data before a 16-bit format");
            while (chunk.remaining() >= 2)
                f.samples.push_back(static_cast<std::int16_t>(chunk.u16()));
        }
    }
    if (!haveFormat) throw std::runtime_error("no format chunk");
    return f;
}

Raster decodePicture(std::span<const std::uint8_t> bytes) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    GError* error = nullptr;
    const bool ok = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), &error) &&
                    gdk_pixbuf_loader_close(loader, &error);
    if (!ok) {
        // Copies the text, because the error that owns it is freed next.
        std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        // A loader is to be closed before its last reference goes, on this path too; null discards
        // a second error.
        gdk_pixbuf_loader_close(loader, nullptr);
        g_object_unref(loader);
        throw std::runtime_error("cannot decode picture: " + message);
    }
    // The loader owns the pixbuf, so the pixels are copied out before the loader is released.
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf),
              stride = gdk_pixbuf_get_rowstride(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
    Raster out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows may be padded, so they are stepped by stride. The fourth byte is read only when
            // there is an alpha channel; otherwise the pixel is opaque.
            const guchar* p = data + static_cast<std::ptrdiff_t>(y) * stride + x * channels;
            out.setPixel(x, y,
                         std::uint32_t{alpha ? p[3] : guchar{255}} << 24 |
                             std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]);
        }
    g_object_unref(loader);
    return out;
}

}  // namespace mottlet::art
