// ReadGifFile and Clear: files that are found, not found, refused or damaged, the file always
// closed, and what the control holds afterwards.
#include "tests/mottlet/MottletScenario.h"

#include <cstdio>
#include <filesystem>

#include "platform/com/Strings.h"
#include "platform/kernel/Files.h"

namespace mottlet::scenario {
namespace {

using platform::com::Variant;
namespace kernel = platform::kernel;

// Tests of reading a GIF from disk and of clearing: they write small files, hand their paths to
// the control late-bound, and then compare properties, surface pixels and file handles. Tests
// about refusals start with holding(), because expectUnchanged() compares with the three-frame GIF
// it loads. A refusal shows as False, while damaged data shows as a raised error, so the two are
// checked differently.
class FileLoading : public MottletScenario {
protected:
    // A placed control holding a three-frame GIF, showing its frame 1.
    void holding() {
        host();
        load(animation({10, 10, 10}));
    }
    // The stream is closed before the path is returned, so the buffered bytes are on disk and no
    // handle of the test stands in the control's way. Empty input still creates the file, with
    // length zero.
    std::string write(const std::string& name, const Bytes& bytes) {
        const std::string path = scratchPath(name);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    }
    // An error raised by the control leaves through this call instead of giving a result, which is
    // why the tests of damaged files wrap it in errorOf.
    bool read(const std::string& path) {
        return call(u"ReadGifFile", {Variant(platform::com::fromUtf8(path))}).toBool();
    }
    // The file can be opened alone again: nobody holds it.
    static bool closed(const std::string& path) {
        // Share mode 0 makes the open fail while another handle to the file exists, so a handle
        // left behind by ReadGifFile shows as false. The file must exist, as a missing one gives
        // false too.
        kernel::HANDLE f = kernel::CreateFileA(path.c_str(), kernel::GENERIC_READ, 0, nullptr, kernel::OPEN_EXISTING,
                                               kernel::FILE_ATTRIBUTE_NORMAL, 0);
        if (f == kernel::INVALID_HANDLE_VALUE) return false;
        kernel::CloseHandle(f);
        return true;
    }
    // The refused files that hold a GIF have one frame, so Frames would drop from 3 to 1 if one of
    // them were loaded.
    void expectUnchanged() {
        EXPECT_EQ(get(u"Frames").toI4(), 3);
        EXPECT_EQ(get(u"GifFile").toString(), u"(GIF File)");
        EXPECT_EQ(surfacePixel(5, 5), colourOf(1));
    }
};

TEST_F(FileLoading, AGifFileIsLoadedWithoutAChangeReportAndShowsItsFrameOne) {
    host();
    const std::string path = write("new.gif", animation({10, 10, 10, 10, 10}, 20, 10));
    // Watching starts after the control is placed and the result is kept by reference, so the
    // later check sees just what the read reported.
    const auto& changes = watchChanges();
    EXPECT_TRUE(read(path));
    EXPECT_EQ(get(u"Frames").toI4(), 5);
    EXPECT_EQ(get(u"GifFile").toString(), u"(GIF File)");
    EXPECT_EQ(get(u"GifWidth").toI4(), 20);
    EXPECT_EQ(surfacePixel(5, 5), colourOf(1));
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(get(u"Enabled").toBool());
    EXPECT_TRUE(closed(path));
    // The bytes go with the next save.
    EXPECT_EQ(view().saveStored()->find(u"FileData")->toByteArray().size(),
              animation({10, 10, 10, 10, 10}, 20, 10).size());
}

TEST_F(FileLoading, WhatIsNoOrdinaryFileOrCannotBeOpenedAloneGivesFalseAndChangesNothing) {
    holding();
    const std::string gif = write("held.gif", animation({10}));
    const std::string folder = scratchPath("folder.gif");
    std::filesystem::create_directory(folder);
    // The content is as good as that of held.gif; only the leading dot of the name sets this file
    // apart.
    const std::string hidden = write(".hidden.gif", animation({10}));
    const std::string empty = write("empty.gif", {});
    EXPECT_FALSE(read(scratchPath("missing.gif")));
    expectUnchanged();
    EXPECT_FALSE(read(folder));
    expectUnchanged();
    EXPECT_FALSE(read(hidden));
    expectUnchanged();
    EXPECT_FALSE(read(empty));
    expectUnchanged();
    EXPECT_TRUE(closed(empty));
    {
        // Another open that shares nothing holds the file.
        kernel::HANDLE other = kernel::CreateFileA(gif.c_str(), kernel::GENERIC_READ, 0, nullptr,
                                                   kernel::OPEN_EXISTING, kernel::FILE_ATTRIBUTE_NORMAL, 0);
        ASSERT_NE(other, kernel::INVALID_HANDLE_VALUE);
        EXPECT_FALSE(read(gif));
        expectUnchanged();
        kernel::CloseHandle(other);
    }
    // The same file loads once the other handle is gone, so the refusal came from the sharing and
    // not from the contents.
    EXPECT_TRUE(read(gif));
    EXPECT_EQ(get(u"Frames").toI4(), 1);
}

TEST_F(FileLoading, ATextFileClearsTheControlAndLeavesItsStillPicture) {
    holding();
    put(u"Enabled", Variant(true));
    // The first step comes within these 30 ms, so the animation itself has drawn frame 1 before it
    // is switched off.
    h->advance(30);
    put(u"Enabled", Variant(false));
    // A hundred bytes are enough to hold a signature, so the file is turned down as no GIF with
    // False; one to five bytes raise error 9 instead.
    const std::string text = write("notes.gif", Bytes(100, 'x'));
    EXPECT_FALSE(read(text));
    EXPECT_EQ(get(u"GifFile").toString(), u"(No GIF)");
    EXPECT_EQ(get(u"Frames").toI4(), 0);
    EXPECT_EQ(get(u"GifWidth").toI4(), 0);
    EXPECT_FALSE(get(u"Enabled").toBool());
    EXPECT_EQ(surfacePixel(5, 5), colourOf(1));
    EXPECT_TRUE(closed(text));
    // Clear left the permission flag up.
    put(u"GifFile", Variant(u"(No GIF)"));
    put(u"FileData", Variant(platform::com::ByteArray(animation({10}))));
    put(u"GifFile", Variant(u"(GIF File)"));
    // The bytes are a valid one-frame GIF, so a count of 1 here would mean that they had been
    // loaded.
    EXPECT_EQ(get(u"Frames").toI4(), 0);
}

TEST_F(FileLoading, AStopThenATextFileStopsTheAnimationWhereItIs) {
    holding();
    put(u"Enabled", Variant(true));
    h->advance(30 + 100);
    EXPECT_FALSE(read(write("notes.txt", Bytes(100, 'x'))));
    EXPECT_FALSE(get(u"Enabled").toBool());
    // Counted after the read. The following 1000 ms would have room for ten steps at the frames'
    // delay of 100 ms.
    const std::size_t steps = form_->steps.size();
    h->advance(1000);
    EXPECT_EQ(form_->steps.size(), steps);
}

TEST_F(FileLoading, ADamagedGifRaisesItsErrorAfterTheFileIsClosed) {
    holding();
    const Bytes gif = animation({10, 10, 10, 10});
    // The first half keeps the signature but loses the later frames and the trailer, so the file
    // is taken for a GIF and then runs out of data.
    const std::string cut = write("cut.gif", Bytes(gif.begin(), gif.begin() + static_cast<std::ptrdiff_t>(gif.size() / 2)));
    EXPECT_EQ(errorOf([&] { read(cut); }), 9);
    EXPECT_EQ(get(u"GifFile").toString(), u"(GIF File)");
    EXPECT_TRUE(closed(cut));
    // The new bytes are held: the next save keeps them.
    EXPECT_EQ(view().saveStored()->find(u"FileData")->toByteArray().size(), gif.size() / 2);
}

TEST_F(FileLoading, AFileTooShortForASignatureRaisesError9AndClearsNothing) {
    holding();
    // A GIF signature with its version takes six bytes, so 5 is the longest file that is too
    // short. Length 0 is left out because an empty file gives False without an error.
    for (std::size_t n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(errorOf([&] { read(write("short.gif", Bytes(n, 'G'))); }), 9);
        EXPECT_EQ(get(u"GifFile").toString(), u"(GIF File)");
    }
}

TEST_F(FileLoading, ASmallerGifReadWhileALargerOnePlaysIsDrawnInItsTopLeftPart) {
    holding();
    put(u"Enabled", Variant(true));
    h->advance(30);
    // The point (20, 15) lies inside the large picture and outside the 10 x 6 one, so it can tell
    // whether a later draw goes beyond the small frame.
    ASSERT_EQ(surfacePixel(20, 15), colourOf(1));
    testsupport::GifBuilder b;
    b.screen(10, 6).globalTable(palette());
    b.graphicControl(10).image(testsupport::ImageBlock::filled(10, 6, 6, 3));
    b.graphicControl(10).image(testsupport::ImageBlock::filled(10, 6, 7, 3));
    EXPECT_TRUE(read(write("small.gif", b.trailer().bytes())));
    const auto around = surfacePixel(20, 15);
    h->advance(100);
    // The first 1 is the large GIF's step and the second the small one's: playing goes on after
    // the read and begins again at frame 1.
    EXPECT_EQ(stepFrames(), (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(surfacePixel(5, 5), colourOf(6));
    EXPECT_EQ(surfacePixel(20, 15), around);  // the new frame goes to its own rectangle only
    h->advance(100);
    EXPECT_EQ(surfacePixel(5, 5), colourOf(7));
}

TEST_F(FileLoading, ClearTwiceGivesTheSameState) {
    holding();
    // The second round clears a control that is already empty, which still has to give True.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(call(u"Clear").toBool());
        EXPECT_EQ(get(u"GifFile").toString(), u"(No GIF)");
        EXPECT_EQ(get(u"Frames").toI4(), 0);
        EXPECT_EQ(get(u"GifVersion").toString(), u"");
        EXPECT_EQ(get(u"GifComment").toString(), u"");
        EXPECT_EQ(get(u"GifHeight").toI4(), 0);
        // The still picture stays.
        EXPECT_EQ(surfacePixel(5, 5), colourOf(1));
    }
}

}  // namespace
}  // namespace mottlet::scenario
