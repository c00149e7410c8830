/*
 * Tests pictures from creation to file and back: sizes, dispatch access, ownership of the handle,
 * saving as BMP, loading each format, and the error numbers of failures. Tests that touch the disk
 * use the Pictures fixture, which gives each its own temporary folder. Input comes from small
 * generators, a hand-built GIF and images encoded by gdk-pixbuf, so no sample files are needed.
 * Expected values are either written out or taken from gdk-pixbuf's own decoding of the same
 * bytes. Failures are turned into plain numbers by errorOf.
 */
#include "platform/gdi/Picture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/com/LateBound.h"
#include "platform/com/RuntimeError.h"
#include "platform/com/StdOle.h"
#include "platform/com/Variant.h"
#include "platform/com/Strings.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PictureFiles.h"

using namespace platform::gdi;
using platform::com::ComPtr;
using platform::com::RuntimeError;
namespace fs = std::filesystem;

namespace {

std::u16string u16(const fs::path& p) { return platform::com::fromUtf8(p.string()); }

// Stream buffer iterators take the bytes unformatted, so whitespace values survive. A file that
// cannot be opened gives an empty vector.
std::vector<std::uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns 0 when nothing is thrown, so a missing error shows up as a wrong number. Exceptions of
// other types pass through and fail the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

class Pictures : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs and tests apart. A folder left under
        // the same name is cleared first, because some tests count the files in it.
        dir_ = fs::temp_directory_path() /
               ("gdi-pictures-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Removing entries needs write access to the folder. This covers dir_ itself; a test that
        // locks a subfolder unlocks it on its own.
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
    }
    // A picture whose every pixel differs from its neighbours.
    static ComPtr<IPicture> patterned(int w, int h) {
        // Red follows x and green follows y, so a shifted row or column shows in a comparison.
        // Pixel (2, 1), for instance, is RGB(18, 13, 2).
        std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[y * w + x] = RGB(x * 9, y * 13, (x * y) & 0xFF);
        // Passing a pointer picks the copying overload, so px may go out of scope.
        return createPicture(w, h, px.data());
    }
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        // Lists one level, and subfolders count as entries too.
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        return names;
    }
    fs::path dir_;
};

TEST(Picture, SizesInPixelsAndHimetric) {
    struct Case {
        int pixels;
        std::int32_t himetric;
    } cases[] = {{28, 741}, {18, 476}, {24, 635}, {640, 16933}, {1, 26}, {0, 0}};
    // 24 px comes out exact (60960 / 96 = 635), while 1 px is 26.46 and rounds down to 26.
    for (auto c : cases) EXPECT_EQ(himetricFromPixels(c.pixels), c.himetric) << c.pixels;

    // The sizes do not depend on pixel values, so no pixels are given.
    auto p = createPicture(28, 18, nullptr);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Type(), PictureType::Bitmap);
    EXPECT_EQ(p->pixelWidth(), 28);
    EXPECT_EQ(p->pixelHeight(), 18);
    EXPECT_EQ(p->Width(), 741);
    EXPECT_EQ(p->Height(), 476);
    EXPECT_EQ(p->alpha(), nullptr);
    // The object answers to the picture interface's identifier.
    ComPtr<IPicture> again = p.as<IPicture>();
    EXPECT_EQ(again.get(), p.get());
    EXPECT_EQ(p->iid, platform::com::makeGuid("{7BF80980-BF32-101A-8BBB-00AA00300CAB}"));

    auto empty = emptyPicture();
    EXPECT_EQ(empty->Type(), PictureType::None);
    EXPECT_EQ(empty->Handle(), 0);
    EXPECT_EQ(empty->Width(), 0);
    EXPECT_EQ(empty->pixelHeight(), 0);
    // A zero width is out of range and gives a null pointer, unlike emptyPicture, which is a real
    // object of type none.
    EXPECT_FALSE(createPicture(0, 5, nullptr));
}

TEST(Picture, TravelsInAVariantAsADispatchObject) {
    using namespace platform::com;
    auto p = createPicture(28, 18, nullptr);
    ComPtr<IPictureDisp> disp = p.as<IPictureDisp>();
    ASSERT_TRUE(disp);
    // From here on the picture is reached through IDispatch alone, as late-bound code would hold
    // it.
    Variant v(ComPtr<IDispatch>(disp.get()));
    EXPECT_TRUE(v.isObject());
    ComPtr<IDispatch> obj = v.toDispatch();
    EXPECT_EQ(getProperty(obj.get(), u"Width").toI4(), 741);
    // Height is asked for by its dispatch id and Width by name, so both ways into the dispatch
    // table are covered.
    EXPECT_EQ(getProperty(obj.get(), DISPID_PICT_HEIGHT).toI4(), 476);
    EXPECT_EQ(getProperty(obj.get(), u"Type").toI2(), 1);
    EXPECT_EQ(getProperty(obj.get(), u"Handle").toI4(), p->Handle());
    EXPECT_EQ(getProperty(obj.get(), u"hPal").toI4(), 0);
    // One object: its picture interface comes back from the dispatch view.
    EXPECT_EQ(obj.as<IPicture>().get(), p.get());
    // The empty picture has the same dispatch view and reports type 0.
    EXPECT_EQ(getProperty(emptyPicture().as<IPictureDisp>().get(), u"Type").toI2(), 0);
}

TEST(Picture, OwnsACopyOfItsPixelsAndItsHandle) {
    HBITMAP source = createBitmap(3, 2);
    HDC dc = CreateCompatibleDC(0);
    // SetPixel draws into the bitmap that the DC holds, so the source must be selected first.
    HGDIOBJ old = SelectObject(dc, source);
    SetPixel(dc, 2, 1, 0x00112233);
    auto p = pictureFromBitmap(source);
    ASSERT_TRUE(p);
    SetPixel(dc, 2, 1, 0x00FFFFFF);  // later drawing does not reach the picture
    HGDIOBJ handle = p->Handle();
    // A different handle shows that the picture did not adopt the caller's bitmap. The pixel check
    // that follows shows that its contents are separate as well.
    EXPECT_NE(handle, source);
    EXPECT_EQ(bitmapOf(handle)->at(2, 1), 0x00112233u);
    // The source leaves the DC before it is deleted, since a bitmap should not be deleted while it
    // is selected.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(source);
    p.reset();
    // The handle value was kept from before the reset, so looking it up now tells whether the
    // object is gone from the table.
    EXPECT_EQ(bitmapOf(handle), nullptr);  // the last reference deleted the bitmap
    // The source was deleted above, so its handle serves as a bad one.
    EXPECT_FALSE(pictureFromBitmap(source));
}

TEST_F(Pictures, SavedBmpReadsBackPixelForPixel) {
    // Width 28 fills its rows exactly (84 bytes), while 5, 1 and 45 each need a padding byte, so
    // both kinds of row are written.
    for (auto [w, h] : {std::pair{28, 18}, {5, 3}, {1, 1}, {45, 33}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        auto p = patterned(w, h);
        fs::path file = dir_ / ("frame " + std::to_string(w) + ".bmp");
        savePicture(p.get(), u16(file));

        auto bytes = readBytes(file);
        // BMP rows are padded to a multiple of four bytes. For 5 x 3, 15 bytes become 16, and the
        // file is 54 + 16 * 3 = 102 bytes.
        const std::size_t row = (w * 3 + 3) & ~3;
        ASSERT_EQ(bytes.size(), 54 + row * h);
        // Header numbers are little-endian, so they are put together from bytes whatever the
        // host's byte order.
        auto u16at = [&](int o) { return bytes[o] | (bytes[o + 1] << 8); };
        auto u32at = [&](int o) { return u16at(o) | (u16at(o + 2) << 16); };
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'M');
        EXPECT_EQ(u32at(2), static_cast<int>(bytes.size()));
        EXPECT_EQ(u32at(10), 54);
        EXPECT_EQ(u32at(14), 40);
        EXPECT_EQ(u32at(18), w);
        EXPECT_EQ(u32at(22), h);  // bottom-up
        EXPECT_EQ(u16at(28), 24);
        EXPECT_EQ(u32at(30), 0);
        // The bottom row comes first, blue byte first.
        const Bitmap* src = bitmapOf(p->Handle());
        // Byte 54 is the first after the headers. Green at 55 is left to the full pixel comparison
        // below.
        EXPECT_EQ(bytes[54], GetBValue(src->at(0, h - 1)));
        EXPECT_EQ(bytes[56], GetRValue(src->at(0, h - 1)));

        // An independent decoder sees the same pixels.
        auto back = loadPicture(u16(file));
        EXPECT_EQ(back->Type(), PictureType::Bitmap);
        ASSERT_EQ(back->pixelWidth(), w);
        ASSERT_EQ(back->pixelHeight(), h);
        EXPECT_EQ(bitmapOf(back->Handle())->pixels, src->pixels);
    }
    // A name at the length limit saves too.
    savePicture(patterned(2, 2).get(), u16(dir_ / (std::string(251, 'n') + ".bmp")));
    // 251 letters and the extension make 255 characters, so a temporary name that merely
    // lengthened the target would not fit. The file goes away again to keep the final count right.
    fs::remove(dir_ / (std::string(251, 'n') + ".bmp"));
    // Saving over an existing file replaces it; nothing else is left in the folder.
    savePicture(patterned(2, 2).get(), u16(dir_ / "frame 1.bmp"));
    // This file held the 1 x 1 picture, so a width of 2 proves the replacement.
    EXPECT_EQ(loadPicture(u16(dir_ / "frame 1.bmp"))->pixelWidth(), 2);
    // One file for each of the four widths in the loop.
    EXPECT_EQ(leftovers().size(), 4u);
}

TEST_F(Pictures, ASaveThatCannotWriteRaisesAndLeavesNoFile) {
    auto p = patterned(4, 4);
    fs::create_directory(dir_ / "taken.bmp");
    fs::create_directory(dir_ / "locked");
    // An error of 0 marks a case to skip: root can write into the locked folder despite its
    // permissions, so no failure can be expected there. The last path ends in a separator and
    // names no file, which counts as a missing folder.
    struct Case {
        fs::path path;
        int error;
    } cases[] = {
        {dir_ / "no such folder" / "a.bmp", 76},
        {dir_ / "taken.bmp", 75},  // a folder stands there
        {dir_ / "locked" / "a.bmp", ::geteuid() == 0 ? 0 : 75},
        {dir_ / "", 76},
    };
    // Without write permission no file, temporary or final, can be created inside. The case table
    // only builds paths, so locking after it is early enough.
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    for (const auto& c : cases) {
        if (c.error == 0) continue;
        EXPECT_EQ(errorOf([&] { savePicture(p.get(), u16(c.path)); }), c.error) << c.path;
    }
    // Full rights come back so that TearDown could also remove anything a save had left inside.
    fs::permissions(dir_ / "locked", fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(dir_ / "locked"));
    EXPECT_TRUE(fs::is_directory(dir_ / "taken.bmp"));
    // The two entries are the folders made above, taken.bmp and locked.
    EXPECT_EQ(leftovers().size(), 2u);  // no temporary file stayed behind

    // No object at all and an object without an image are different errors, 91 and 481.
    EXPECT_EQ(errorOf([&] { savePicture(nullptr, u16(dir_ / "n.bmp")); }), 91);
    EXPECT_EQ(errorOf([&] { savePicture(emptyPicture().get(), u16(dir_ / "n.bmp")); }), 481);
    EXPECT_FALSE(fs::exists(dir_ / "n.bmp"));
}

// A two-frame GIF of 2 x 2 pixels: red, green / blue, white, then an all-black frame.
std::vector<std::uint8_t> twoFrameGif() {
    std::vector<std::uint8_t> g = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x81, 0, 0};
    // Red, green, blue and white get the indices 0 to 3, so the first frame's indices 0, 1, 2, 3
    // lay them out row by row.
    for (std::uint8_t c : {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}) g.push_back(c);
    auto frame = [&](std::vector<int> indices) {
        for (std::uint8_t b : {0x21, 0xF9, 4, 0, 10, 0, 0, 0}) g.push_back(b);  // 0.1 s
        for (std::uint8_t b : {0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0, 2}) g.push_back(b);
        // 3-bit codes, clear (4) before every pair of literals so the width never grows.
        std::vector<int> codes = {4, indices[0], indices[1], 4, indices[2], indices[3], 5};
        std::vector<std::uint8_t> data;
        unsigned acc = 0, bits = 0;
        for (int c : codes) {
            // Codes are packed from the lowest bit up, and a byte leaves as soon as eight bits are
            // there. For the first frame the codes 4, 0, 1, 4, 2, 3, 5 make 21 bits, which become
            // 0x44, 0xA8 and 0x15.
            acc |= unsigned(c) << bits;
            bits += 3;
            while (bits >= 8) {
                data.push_back(acc & 0xFF);
                acc >>= 8;
                bits -= 8;
            }
        }
        // The last bits, five of them here, would be lost without this; the end code 5 is among
        // them.
        if (bits) data.push_back(acc & 0xFF);
        // Image data goes in blocks led by their length, and a block of length zero ends it. Three
        // bytes fit easily in the one-byte length.
        g.push_back(static_cast<std::uint8_t>(data.size()));
        g.insert(g.end(), data.begin(), data.end());
        g.push_back(0);
    };
    frame({0, 1, 2, 3});
    frame({3, 3, 3, 3});
    g.push_back(0x3B);
    return g;
}

// A new pixbuf of w x h, each pixel's bytes set by paint(x, y, bytes).
template <class Paint>
GdkPixbuf* paintedPixbuf(int w, int h, bool alpha, Paint paint) {
    // The caller owns the result and must unref it. It has four bytes per pixel with alpha and
    // three without.
    GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, alpha, 8, w, h);
    guchar* px = gdk_pixbuf_get_pixels(pb);
    int stride = gdk_pixbuf_get_rowstride(pb), n = gdk_pixbuf_get_n_channels(pb);
    // Rows may be padded, so each one is found by the stride and not by w * n.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) paint(x, y, px + y * stride + x * n);
    return pb;
}

// A picture of w x h saved by gdk-pixbuf in `format`: left half opaque orange, right half
// transparent when `alpha`, else blue.
fs::path savedByPixbuf(const fs::path& file, const char* format, int w, int h, bool alpha) {
    GdkPixbuf* pb = paintedPixbuf(w, h, alpha, [&](int x, int, guchar* p) {
        bool left = x < w / 2;
        p[0] = left ? 255 : 0;
        p[1] = left ? 128 : 0;
        p[2] = left ? 0 : 255;
        // Without alpha there is no fourth byte, and writing it would run into the next pixel or
        // past the row.
        if (alpha) p[3] = left ? 255 : 0;
    });
    GError* error = nullptr;
    // The null after the error argument ends the variable list of save options.
    EXPECT_TRUE(gdk_pixbuf_save(pb, file.c_str(), format, &error, nullptr)) << format;
    if (error) g_error_free(error);
    g_object_unref(pb);
    // Handing the path back lets the call stand directly in a table of cases.
    return file;
}

TEST_F(Pictures, LoadsEachFormatFromFileAndFromBytes) {
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded. Both twoFrameGif calls give the same bytes.
    std::ofstream(dir_ / "frames.gif", std::ios::binary)
        .write(reinterpret_cast<const char*>(twoFrameGif().data()), twoFrameGif().size());
    struct Case {
        fs::path file;
        PictureType type;
        int w, h;
        bool transparentRight;
        int tolerance;  // JPEG is lossy
    } cases[] = {
        {savedByPixbuf(dir_ / "a.png", "png", 24, 24, true), PictureType::Bitmap, 24, 24, true, 0},
        {savedByPixbuf(dir_ / "a.jpg", "jpeg", 32, 16, false), PictureType::Bitmap, 32, 16, false, 8},
        {savedByPixbuf(dir_ / "a.bmp", "bmp", 6, 5, false), PictureType::Bitmap, 6, 5, false, 0},
        {savedByPixbuf(dir_ / "a.ico", "ico", 32, 32, true), PictureType::Icon, 32, 32, true, 0},
    };
    // Each channel may differ by the tolerance; 0 demands equality.
    auto near = [](COLORREF a, COLORREF b, int tol) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= tol &&
               std::abs(GetGValue(a) - GetGValue(b)) <= tol &&
               std::abs(GetBValue(a) - GetBValue(b)) <= tol;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.filename().string());
        // Both entry points must give the same result for the same data.
        for (bool fromBytes : {false, true}) {
            auto p = fromBytes ? loadPictureFromBytes(readBytes(c.file)) : loadPicture(u16(c.file));
            ASSERT_TRUE(p);
            EXPECT_EQ(p->Type(), c.type);
            ASSERT_EQ(p->pixelWidth(), c.w);
            ASSERT_EQ(p->pixelHeight(), c.h);
            const Bitmap* b = bitmapOf(p->Handle());
            // Column 2 lies in the left half even for the narrowest case, where 6 / 2 = 3.
            EXPECT_TRUE(near(b->at(2, 2), RGB(255, 128, 0), c.tolerance));
            if (c.transparentRight) {
                ASSERT_NE(p->alpha(), nullptr);
                EXPECT_EQ((*p->alpha())[2], 255);
                // The index falls in row 0: for a width of 24 it is column 22, well inside the
                // transparent half.
                EXPECT_EQ((*p->alpha())[c.w - 2], 0);
            } else {
                EXPECT_EQ(p->alpha(), nullptr);
                EXPECT_TRUE(near(b->at(c.w - 2, c.h - 2), RGB(0, 0, 255), c.tolerance));
            }
        }
    }
    // A GIF gives its first frame.
    auto gif = loadPicture(u16(dir_ / "frames.gif"));
    ASSERT_EQ(gif->pixelWidth(), 2);
    const Bitmap* b = bitmapOf(gif->Handle());
    // The four pixels differ, so swapped rows, columns or colour channels would show as well as a
    // wrong frame.
    EXPECT_EQ(b->at(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(b->at(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(b->at(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(b->at(1, 1), RGB(255, 255, 255));
}

// Every pixel and opacity of a picture as gdk-pixbuf decodes it from `bytes` itself.
struct Decoded {
    int w = 0, h = 0;
    std::vector<COLORREF> pixels;
    std::vector<std::uint8_t> alpha;  // empty when every pixel is opaque
};
// Gives the expected values for comparison, with pixels in COLORREF form and rows without padding,
// as a Bitmap holds them.
Decoded decodedByPixbuf(const std::vector<std::uint8_t>& bytes) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    EXPECT_TRUE(gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), nullptr));
    EXPECT_TRUE(gdk_pixbuf_loader_close(loader, nullptr));
    // The loader owns this pixbuf, so everything is copied out before the loader is released.
    GdkPixbuf* pb = gdk_pixbuf_loader_get_pixbuf(loader);
    Decoded d;
    d.w = gdk_pixbuf_get_width(pb);
    d.h = gdk_pixbuf_get_height(pb);
    const guchar* px = gdk_pixbuf_read_pixels(pb);
    int stride = gdk_pixbuf_get_rowstride(pb), n = gdk_pixbuf_get_n_channels(pb);
    bool opaque = true;
    for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x) {
            const guchar* p = px + y * stride + x * n;
            d.pixels.push_back(RGB(p[0], p[1], p[2]));
            d.alpha.push_back(gdk_pixbuf_get_has_alpha(pb) ? p[3] : 255);
            opaque = opaque && d.alpha.back() == 255;
        }
    // An alpha channel that is 255 throughout counts as none, which matches IPicture::alpha giving
    // nullptr.
    if (opaque) d.alpha.clear();
    g_object_unref(loader);
    return d;
}

// A picture of w x h in `format` with pixels that differ from their neighbours; the opacity
// falls from left to right when `translucent`, else every pixel is opaque (still in an alpha
// channel when `alpha`). A hot spot makes an icon a cursor.
std::vector<std::uint8_t> encodedByPixbuf(const char* format, int w, int h, bool alpha, bool translucent,
                                          bool hotSpot = false) {
    GdkPixbuf* pb = paintedPixbuf(w, h, alpha, [&](int x, int y, guchar* p) {
        p[0] = x * 7 + y;
        p[1] = y * 11;
        p[2] = (x * y) ^ 0x5A;
        // Opacity falls but never reaches 0, since x stays below w: at width 37 it runs from 255
        // to 7.
        if (alpha) p[3] = translucent ? 255 - (x * 255) / w : 255;
    });
    gchar* buf = nullptr;
    gsize size = 0;
    // The save function takes lists of non-const strings ended by a null pointer, hence local
    // arrays and no literals.
    char x[] = "x_hot", y[] = "y_hot", v[] = "3";
    char* keys[] = {x, y, nullptr};
    char* values[] = {v, v, nullptr};
    EXPECT_TRUE(gdk_pixbuf_save_to_bufferv(pb, &buf, &size, format, hotSpot ? keys : nullptr,
                                           hotSpot ? values : nullptr, nullptr))
        << format;
    // The bytes are copied because the buffer belongs to GLib and must be released with g_free.
    std::vector<std::uint8_t> bytes(buf, buf + size);
    g_free(buf);
    g_object_unref(pb);
    return bytes;
}

TEST_F(Pictures, LoadedPixelsAndOpacityAreThoseOfTheDecoder) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        PictureType type;
    } cases[] = {
        // Odd widths leave a few pixels at each row's end; the larger ones pass 4 KiB.
        {"png rgb", encodedByPixbuf("png", 37, 41, false, false), PictureType::Bitmap},
        {"png translucent", encodedByPixbuf("png", 37, 41, true, true), PictureType::Bitmap},
        {"png opaque alpha", encodedByPixbuf("png", 6, 3, true, false), PictureType::Bitmap},
        {"bmp", encodedByPixbuf("bmp", 61, 30, false, false), PictureType::Bitmap},
        {"jpeg", encodedByPixbuf("jpeg", 83, 57, false, false), PictureType::Bitmap},
        {"ico", encodedByPixbuf("ico", 48, 48, true, true), PictureType::Icon},
        {"cursor", encodedByPixbuf("ico", 31, 17, true, true, true), PictureType::Icon},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The reference is the decoder's output and not the painted values, because JPEG does not
        // keep those exactly.
        const Decoded want = decodedByPixbuf(c.bytes);
        auto p = loadPictureFromBytes(c.bytes);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->Type(), c.type);
        ASSERT_EQ(p->pixelWidth(), want.w);
        ASSERT_EQ(p->pixelHeight(), want.h);
        EXPECT_EQ(bitmapOf(p->Handle())->pixels, want.pixels);
        const std::vector<std::uint8_t> none;
        // The two must agree on whether there is opacity at all, so an opaque PNG with an alpha
        // channel has to give nullptr.
        EXPECT_EQ(p->alpha() != nullptr, !want.alpha.empty());
        // An empty list stands in for nullptr, so a mismatch is reported and no null pointer is
        // read.
        EXPECT_EQ(p->alpha() ? *p->alpha() : none, want.alpha);
    }
    // The index follows the order of the table: a case added before the cursor must move it.
    EXPECT_EQ(cases[6].bytes[2], 2);  // a cursor indeed
}

TEST_F(Pictures, LoadingWhatIsNoPictureRaises) {
    std::ofstream(dir_ / "text.bmp") << "this is not a picture at all";
    auto gif = twoFrameGif();
    // The header takes 13 bytes and the colours 12 more, so the first 20 bytes end after seven
    // colour bytes.
    gif.resize(20);  // cut inside the colour table
    std::ofstream(dir_ / "cut.gif", std::ios::binary).write(reinterpret_cast<const char*>(gif.data()), gif.size());
    fs::create_directory(dir_ / "folder.png");
    EXPECT_EQ(errorOf([&] { loadPicture(u16(dir_ / "text.bmp")); }), 481);
    EXPECT_EQ(errorOf([&] { loadPicture(u16(dir_ / "cut.gif")); }), 481);
    EXPECT_EQ(errorOf([&] { loadPicture(u16(dir_ / "missing.png")); }), 53);
    // The folder exists but cannot be read as a file, so the error is 75 and neither 53 nor 481.
    EXPECT_EQ(errorOf([&] { loadPicture(u16(dir_ / "folder.png")); }), 75);
    // No bytes at all are an invalid picture too, just like the hundred equal bytes below.
    EXPECT_EQ(errorOf([&] { loadPictureFromBytes({}); }), 481);
    std::vector<std::uint8_t> junk(100, 0x42);
    EXPECT_EQ(errorOf([&] { loadPictureFromBytes(junk); }), 481);
}

}  // namespace
