// Every file the platform opens is closed again on every path, the failing ones included: the
// registry, kernel file handles, picture loading and saving, library files and their type
// libraries, the sound call's wave files, and the pictures a form's data carries.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/com/Registry.h"
#include "platform/com/Resources.h"
#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"
#include "platform/com/TypeLibRegistration.h"
#include "platform/com/VersionInfo.h"
#include "platform/forms/Form.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/BmpEncoder.h"
#include "platform/gdi/PictureFiles.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/kernel/Files.h"
#include "platform/media/Sound.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/testing/TestMedia.h"
#include "platform/media/WaveWriter.h"
#include "tests/hardening/OpenFiles.h"
#include "tests/hardening/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using hardening::leftOpenBy;
using hardening::ScratchFolder;
using platform::com::fromUtf8;

std::vector<std::uint8_t> smallBmp() {
    platform::gdi::Bitmap b;
    b.width = 2;
    b.height = 2;
    b.pixels = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    return platform::gdi::encodeBmp(b);
}

// The calls capture the locals of their test by reference, so a list of cases has to be run before
// that test's scope ends.
struct Case {
    const char* what;
    std::function<void()> call;
};

// Cases run once each and in order, so a later one may build on files an earlier one made. An
// exception out of a call is swallowed by leftOpenBy and does not fail the case; where a throw is
// itself required, the call checks for it with EXPECT_THROW. A failed case does not stop those
// after it.
void expectAllClosed(const std::vector<Case>& cases) {
    for (const auto& c : cases) EXPECT_EQ(leftOpenBy(c.call), std::vector<std::string>{}) << c.what;
}

TEST(PlatformFiles, TheRegistryClosesItsFileAndLockOnEveryPath) {
    ScratchFolder dir;
    platform::com::Registry reg(dir.file("registry"));
    // The quote is never closed, so the text breaks off inside a key's name.
    platform::com::Registry damaged(dir.write("damaged", "PLATFORM REGISTRY 1\nkey \"cut"));
    // A folder that cannot be made (a file stands in its way), and a file that is a folder.
    platform::com::Registry noFolder((fs::path(dir.write("plain", "x")) / "sub" / "registry").string());
    fs::create_directories(dir.path() / "folder");
    platform::com::Registry aFolder(dir.file("folder"));

    // The order carries the states: the registry file is absent, then made by the first change,
    // then read and changed again. Likewise the damaged file is read first, which puts it aside,
    // and the change after that starts a new one.
    expectAllClosed({
        {"read of an absent file", [&] { (void)reg.read(); }},
        {"first change", [&] { reg.setValue(u"CLSID\\{X}", u"", std::u16string(u"x")); }},
        {"read", [&] { (void)reg.queryString(u"CLSID\\{X}"); }},
        {"change several", [&] { reg.update([](platform::com::RegistryTree& t) { t.deleteTree(u"CLSID"); }); }},
        {"damaged file read", [&] { (void)damaged.read(); }},
        {"change of a file put aside", [&] { damaged.setValue(u"B", u"", std::uint32_t{1}); }},
        {"a folder that cannot be made", [&] {
             EXPECT_THROW(noFolder.setValue(u"C", u"", std::uint32_t{1}), platform::com::RegistryError);
         }},
        {"a file that is a folder: read", [&] { EXPECT_THROW((void)aFolder.read(), platform::com::RegistryError); }},
        {"a file that is a folder: change", [&] {
             EXPECT_THROW(aFolder.setValue(u"D", u"", std::uint32_t{1}), platform::com::RegistryError);
         }},
    });
}

TEST(PlatformFiles, KernelHandlesCloseAndFailedOpensKeepNothing) {
    using namespace platform::kernel;
    ScratchFolder dir;
    const std::string file = dir.write("data.bin", "0123456789");
    const std::string fifo = dir.file("fifo");
    // A plain blocking open of a FIFO for reading waits until a writer comes, and none ever does
    // here. An open that did not refuse it would hang the test rather than fail it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto open = [](const std::string& name, DWORD share = 0) {
        // The default share of 0 lets no other open in while the handle lives, which the last case
        // below relies on.
        return CreateFileA(name.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
    };
    expectAllClosed({
        {"open, read, close", [&] {
             HANDLE h = open(file);
             char buf[16];
             DWORD n = 0;
             ReadFile(h, buf, sizeof buf, &n, nullptr);
             CloseHandle(h);
         }},
        {"missing file", [&] { EXPECT_EQ(open(dir.file("missing")), INVALID_HANDLE_VALUE); }},
        {"a folder", [&] { EXPECT_EQ(open(dir.path().string()), INVALID_HANDLE_VALUE); }},
        {"a FIFO", [&] { EXPECT_EQ(open(fifo), INVALID_HANDLE_VALUE); }},
        {"a device", [&] { EXPECT_EQ(open("/dev/null"), INVALID_HANDLE_VALUE); }},
        {"a file held alone by another open", [&] {
             HANDLE first = open(file);
             // Both further opens are refused, the one offering to share reads as well, because
             // the first handle shares nothing. Only the first is closed afterwards, so a
             // descriptor kept by a refused open would show up in the count.
             EXPECT_EQ(open(file), INVALID_HANDLE_VALUE);
             EXPECT_EQ(open(file, FILE_SHARE_READ), INVALID_HANDLE_VALUE);
             CloseHandle(first);
         }},
    });
}

TEST(PlatformFiles, PictureLoadingAndSavingCloseTheirFiles) {
    using namespace platform::gdi;
    ScratchFolder dir;
    const auto bmp = smallBmp();
    const std::string good = dir.write("good.bmp", std::string(bmp.begin(), bmp.end()));
    const std::string junk = dir.write("junk.bmp", "no picture at all");
    // A BMP file begins with a 14-byte file header, so 20 bytes end inside the header that follows
    // it, before any pixel.
    const std::string cut = dir.write("cut.bmp", std::string(bmp.begin(), bmp.begin() + 20));
    (void)loadPicture(fromUtf8(good));  // picture loading's own modules, loaded once
    // Kept for the saving cases below, which need a picture that is already loaded.
    const auto picture = loadPicture(fromUtf8(good));
    ASSERT_TRUE(picture);
    fs::create_directories(dir.path() / "a-folder.bmp");
    // What a failing load or save returns or throws is not looked at here; the cases ask only
    // which descriptors remain.
    expectAllClosed({
        {"load", [&] { (void)loadPicture(fromUtf8(good)); }},
        {"load a missing file", [&] { (void)loadPicture(fromUtf8(dir.file("missing.bmp"))); }},
        {"load a folder", [&] { (void)loadPicture(fromUtf8(dir.file("a-folder.bmp"))); }},
        {"load no picture", [&] { (void)loadPicture(fromUtf8(junk)); }},
        {"load a cut picture", [&] { (void)loadPicture(fromUtf8(cut)); }},
        {"save", [&] { savePicture(picture.get(), fromUtf8(dir.file("saved.bmp"))); }},
        {"save over a folder", [&] { savePicture(picture.get(), fromUtf8(dir.file("a-folder.bmp"))); }},
        {"save into a missing folder", [&] { savePicture(picture.get(), fromUtf8(dir.file("none/x.bmp"))); }},
        {"save no picture", [&] { savePicture(nullptr, fromUtf8(dir.file("none.bmp"))); }},
    });
    // The helper swallows exceptions, so this is what proves that the plain save really wrote its
    // file.
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "saved.bmp"));
    // Looks at the folder after the failed saves too: a save that gives up must also take its
    // temporary file away.
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_FALSE(e.path().filename().string().starts_with(".bmp-")) << "a temporary file stays: " << e.path();
}

TEST(PlatformFiles, LibraryFilesAndTypeLibrariesAreReadAndClosed) {
    using namespace platform::com;
    ScratchFolder dir;
    const std::string library = HARDENING_TYPELIB_LIBRARY;
    const std::string text = dir.write("text.tlb", "not a library");
    // Half of a real library keeps its genuine first bytes, so a reader can get further into it
    // than into the text file before it meets the missing part. The stream closes with the lambda,
    // before anything is counted.
    const std::string cut = dir.write("cut.ocx", [&] {
        std::ifstream in(library, std::ios::binary);
        std::string s{std::istreambuf_iterator<char>(in), {}};
        return s.substr(0, s.size() / 2);
    }());
    expectAllClosed({
        {"type library of a library", [&] {
             // The pointer goes at the end of the case, before the descriptors are counted, so
             // what is measured is what outlives the type library.
             std::shared_ptr<const TypeLib> lib;
             EXPECT_EQ(LoadTypeLib(library, &lib), S_OK);
         }},
        {"type library of a text file", [&] {
             std::shared_ptr<const TypeLib> lib;
             EXPECT_NE(LoadTypeLib(text, &lib), S_OK);
         }},
        {"type library of a cut library", [&] {
             std::shared_ptr<const TypeLib> lib;
             EXPECT_NE(LoadTypeLib(cut, &lib), S_OK);
         }},
        {"type library of a missing file", [&] {
             std::shared_ptr<const TypeLib> lib;
             EXPECT_NE(LoadTypeLib(dir.file("missing.ocx"), &lib), S_OK);
         }},
        {"resources", [&] { (void)readResources(library); }},
        {"resources of a cut library", [&] { (void)readResources(cut); }},
        {"resources of a folder", [&] { (void)readResources(dir.path().string()); }},
        {"version", [&] { (void)readVersionInfo(library); }},
    });
}

TEST(PlatformFiles, TheSoundCallClosesTheWaveFiles) {
    using namespace platform::media;
    ScratchFolder dir;
    const std::string wave = dir.file("tick.wav");
    const WaveFormat format{8000, 1};
    ASSERT_TRUE(writeWave(wave, format, makeTone(format, 440, 0.05, 0.2)));
    // The tags stand where a wave file has them, at bytes 0 and 8, so a look at the signature
    // alone accepts the file. Next comes a chunk named "not " whose length is read from the
    // letters "real", far more than the two bytes left.
    const std::string junk = dir.write("junk.wav", "RIFF????WAVEnot really");
    ASSERT_TRUE(sndPlaySoundA(wave.c_str(), SND_SYNC));  // the sound thread and its pipeline, once
    // Every call passes SND_SYNC, which returns only when the sound is over. An asynchronous call
    // could still be holding its file when the descriptors are counted. SND_NODEFAULT keeps the
    // failing calls from playing the system's default sound instead.
    expectAllClosed({
        {"a wave file", [&] { EXPECT_TRUE(sndPlaySoundA(wave.c_str(), SND_SYNC)); }},
        {"a missing file", [&] { sndPlaySoundA(dir.file("missing.wav").c_str(), SND_SYNC | SND_NODEFAULT); }},
        {"no wave file", [&] { sndPlaySoundA(junk.c_str(), SND_SYNC | SND_NODEFAULT); }},
        {"a folder", [&] { sndPlaySoundA(dir.path().c_str(), SND_SYNC | SND_NODEFAULT); }},
    });
}

TEST(PlatformFiles, TheVideoPlayerClosesEveryClipItPlayed) {
    using namespace platform::media;
    using State = VideoPlayer::State;
    ScratchFolder dir;
    const std::string clip = dir.file("clip.mpg");
    const std::string why = platform::media::testing::makeMpegClip(clip, platform::media::testing::ClipSpec{.frames = 5});
    // The helper gives an empty string on success and otherwise the reason, so a machine that
    // cannot make the clip skips the test instead of failing it.
    if (!why.empty()) GTEST_SKIP() << why;
    const std::string junk = dir.write("junk.mpg", std::string(4096, 'x'));
    // The player lives only inside this lambda, so it is stopped and destroyed before the
    // descriptors are counted.
    auto playOut = [](const std::string& file) {
        VideoPlayer player;
        player.open(file);
        // Either end state will do, since the junk and the missing file are expected to end as
        // Unplayable; waiting for Ended alone would never be satisfied by them.
        EXPECT_TRUE(platform::media::testing::pumpUntil([&] { return player.state() == State::Ended || player.state() == State::Unplayable; }));
        player.stop();
    };
    playOut(clip);  // the decoders' modules and threads, once
    expectAllClosed({
        {"a clip played to its end", [&] { playOut(clip); }},
        {"a clip stopped while it plays", [&] {
             // Nothing is pumped between open and stop, so the player is taken down before it has
             // had a chance to reach the end.
             VideoPlayer player;
             player.open(clip);
             player.stop();
         }},
        {"no clip", [&] { playOut(junk); }},
        {"a missing clip", [&] { playOut(dir.file("missing.mpg")); }},
    });
}

// Adds no handlers, so one type serves the good and the failing sources alike.
struct PictureForm : platform::forms::Form {
    explicit PictureForm(const platform::forms::FormSource& s) : Form(s) {}
};

TEST(PlatformFiles, AFormsPicturesLoadWithoutKeepingAFileOpen) {
    using namespace platform::forms;
    // Lets the forms load and show without a real display.
    platform::headless::install();
    const auto bmp = smallBmp();
    const std::vector<std::uint8_t> junk = {'j', 'u', 'n', 'k'};
    const FormAsset assets[] = {{"ball.bmp", bmp}, {"junk.bmp", junk}};
    // The same asset serves two kinds of control, so both ways of taking a picture from the form's
    // data are run.
    const FormSource good{"Pictures.frm", "begin Form Pictures\n begin Image Image1\n  Picture = file \"ball.bmp\"\n end\n"
                                          " begin PictureBox Picture1\n  Picture = file \"ball.bmp\"\n end\nend\n",
                          assets};
    const FormSource bad{"Bad.frm", "begin Form Bad\n begin Image Image1\n  Picture = file \"junk.bmp\"\n end\nend\n", assets};
    const FormSource missing{"Missing.frm", "begin Form Missing\n begin Image Image1\n  Picture = file \"none.bmp\"\n end\nend\n",
                             assets};
    {
        // What the first load sets up for good is opened here, outside the count; the form itself
        // is gone at the closing brace.
        PictureForm warm(good);
        warm.load();
    }
    expectAllClosed({
        {"pictures", [&] {
             PictureForm f(good);
             f.Show();
             EXPECT_TRUE(f.loaded());
             f.unload();
         }},
        {"no picture", [&] {
             // The form is built without error and only load throws, so the half-loaded form is
             // also destroyed within the case.
             PictureForm f(bad);
             EXPECT_THROW(f.load(), platform::com::RuntimeError);
         }},
        {"a missing asset", [&] {
             PictureForm f(missing);
             EXPECT_THROW(f.load(), platform::com::RuntimeError);
         }},
    });
    resetForms();
}

}  // namespace
