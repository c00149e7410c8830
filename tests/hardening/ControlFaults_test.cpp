// Fault cases of the control as a host meets it: the files ReadGifFile and SaveToBmp open are
// closed on every path; frame delays of 0 and 65535; a logical screen of 65535 x 65535 under
// Autosize; a control destroyed while its Step handler runs. Under the sanitizer build these
// also show that nothing leaks or is touched after it is gone.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "control/typelib/MottletTypeLib.h"
#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"
#include "platform/forms/Forms.h"
#include "platform/forms/OleControl.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Files.h"
#include "tests/hardening/OpenFiles.h"
#include "tests/hardening/ScratchFolder.h"
#include "tests/mottlet/MottletScenario.h"

namespace mottlet::scenario {
namespace {

using hardening::leftOpenBy;
using platform::com::fromUtf8;
using platform::com::Variant;

class ControlFaults : public MottletScenario {
protected:
    void SetUp() override {
        MottletScenario::SetUp();
        // The stock bitmap and font the platform makes at its first device context, and keeps.
        platform::gdi::DeleteDC(platform::gdi::CreateCompatibleDC(0));
    }
    bool readGifFile(const std::string& path) { return call(u"ReadGifFile", {Variant(fromUtf8(path))}).toBool(); }
    bool saveToBmp(std::int32_t frame, const std::string& path) {
        return call(u"SaveToBmp", {Variant(frame), Variant(fromUtf8(path))}).toBool();
    }
    void expectNothingLeftOpen(const char* what, const std::function<void()>& call) {
        EXPECT_EQ(leftOpenBy(call), std::vector<std::string>{}) << what;
    }
    hardening::ScratchFolder dir;
};

TEST_F(ControlFaults, ReadGifFileClosesTheFileOnEveryPath) {
    host();
    const Bytes gif = animation({10, 10});
    const std::string good = dir.write("good.gif", std::string(gif.begin(), gif.end()));
    const std::string damaged = dir.write("damaged.gif", std::string(gif.begin(), gif.begin() + 40));
    const std::string text = dir.write("text.gif", "This is not a GIF at all");
    const std::string empty = dir.write("empty.gif", "");
    const std::string fifo = dir.file("fifo.gif");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = dir.file("huge.gif");  // 2 GiB, sparse: refused by its size alone
    {
        std::ofstream(huge) << "GIF89a";
        std::filesystem::resize_file(huge, std::uintmax_t{1} << 31);
    }
    struct Case {
        const char* what;
        std::string path;
        bool loads;
    } cases[] = {
        {"a GIF", good, true},           {"a damaged GIF (error 9)", damaged, false},
        {"a text file", text, false},    {"an empty file", empty, false},
        {"a FIFO", fifo, false},         {"a file of 2 GiB", huge, false},
        {"a folder", dir.path().string(), false}, {"a missing file", dir.file("missing.gif"), false},
    };
    for (const auto& c : cases) {
        bool loaded = false;
        expectNothingLeftOpen(c.what, [&] { loaded = readGifFile(c.path); });
        EXPECT_EQ(loaded, c.loads) << c.what;
    }
    // A file another open holds alone is refused.
    namespace kernel = platform::kernel;
    const kernel::HANDLE held = kernel::CreateFileA(good.c_str(), kernel::GENERIC_READ, 0, nullptr,
                                                    kernel::OPEN_EXISTING, kernel::FILE_ATTRIBUTE_NORMAL, 0);
    ASSERT_NE(held, kernel::INVALID_HANDLE_VALUE);
    bool loaded = true;
    expectNothingLeftOpen("a file held elsewhere", [&] { loaded = readGifFile(good); });
    EXPECT_FALSE(loaded);
    kernel::CloseHandle(held);
}

TEST_F(ControlFaults, SaveToBmpClosesItsFileAndReleasesItsSurfaceOnEveryPath) {
    host();
    load(animation({10, 10, 10}));
    std::filesystem::create_directories(dir.path() / "folder.bmp");
    (void)saveToBmp(1, dir.file("warm.bmp"));
    const std::size_t objects = gdiObjects();
    struct Case {
        const char* what;
        std::int32_t frame;
        std::string path;
        bool saves;
    } cases[] = {
        {"frame 1", 1, dir.file("1.bmp"), true},
        {"the last frame", 3, dir.file("3.bmp"), true},
        {"frame 0", 0, dir.file("0.bmp"), false},
        {"a frame beyond the last", 4, dir.file("4.bmp"), false},
        {"a missing folder", 2, dir.file("missing/2.bmp"), false},
        {"a folder in the file's place", 2, dir.file("folder.bmp"), false},
        {"an empty name", 2, "", false},
    };
    for (const auto& c : cases) {
        bool saved = false;
        expectNothingLeftOpen(c.what, [&] { saved = saveToBmp(c.frame, c.path); });
        EXPECT_EQ(saved, c.saves) << c.what;
        EXPECT_EQ(gdiObjects(), objects) << c.what;
    }
}

TEST_F(ControlFaults, DelaysOfZeroAndOfTheLargestValuePlayOn) {
    // 0 plays at 20 ms; 65535 hundredths (655.35 s) is waited out whole, beyond the timer's range.
    host();
    load(animation({0, 65535, 0}));
    put(u"Enabled", Variant(true));
    h->advance(30 + 20);
    ASSERT_EQ(stepFrames(), (std::vector<std::int32_t>{1, 2}));
    const std::int64_t second = form_->steps.back().at;
    h->advance(655350 - 1);
    EXPECT_EQ(stepFrames().size(), 2u) << "frame 2's delay is not yet over";
    h->advance(1);
    ASSERT_EQ(stepFrames(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(form_->steps.back().at - second, 655350);
    h->advance(20);
    EXPECT_EQ(stepFrames().back(), 1);
    EXPECT_TRUE(h->boxes().empty());
}

TEST_F(ControlFaults, ALogicalScreenOf65535SquaredUnderAutosizePlaysAndExportsWithoutFailing) {
    const std::size_t before = gdiObjects();
    testsupport::GifBuilder b;
    b.screen(65535, 65535).globalTable(palette()).graphicControl(10)
        .image(testsupport::ImageBlock::filled(8, 8, 2, 3)).graphicControl(10)
        .image(testsupport::ImageBlock::filled(8, 8, 3, 3).at(65527, 65527));
    const Bytes gif = b.trailer().bytes();
    // From the stored set, as a host form carries it ...
    host(HostOptions::storedSet("filedata = bytes hex \"" + hex(gif) +
                                "\"\ngiffile = str \"(GIF File)\"\nautosize = bool True\nenabled = bool True"));
    EXPECT_EQ(get(u"GifWidth").toI4(), 65535);
    EXPECT_FLOAT_EQ(view().Width(), 65535.0f * 15);
    EXPECT_FLOAT_EQ(view().Height(), 65535.0f * 15);
    h->advance(1000);
    EXPECT_GE(form_->steps.size(), 5u);
    (void)frame(2);
    EXPECT_TRUE(saveToBmp(2, dir.file("corner.bmp")));
    // ... and loaded while it plays.
    put(u"Autosize", Variant(true));
    load(gif);
    put(u"Enabled", Variant(true));
    h->advance(1000);
    (void)h->snapshot(*form_);
    EXPECT_TRUE(h->boxes().empty());
    platform::forms::Unload(*form_);
    EXPECT_EQ(gdiObjects(), before) << "the surfaces go with the control";
}

// A form file can give a placed control any extent, far beyond what a surface holds.
TEST_F(ControlFaults, AnExtentBeyondAnyScreenPlaysAndStretchesWithoutFailing) {
    const std::size_t before = gdiObjects();
    auto o = HostOptions::sized(8.9e25f, 8.9e25f);
    o.stored = "filedata = bytes hex \"" + hex(animation({10, 10})) +
               "\"\ngiffile = str \"(GIF File)\"\nstretch = bool True\nenabled = bool True";
    host(o);
    h->advance(500);
    EXPECT_GE(form_->steps.size(), 2u);
    (void)h->snapshot(*form_);
    EXPECT_TRUE(h->boxes().empty());
    platform::forms::Unload(*form_);
    EXPECT_EQ(gdiObjects(), before);
}

// A form of its own default instance, which its Step handler releases: the form, its hosted
// control and the control's timer all go while the control's tick is on the stack.
const platform::forms::FormSource& releasingSource() {
    static const std::string gif = [] {
        const Bytes b = animation({10, 10});
        return hex(b);
    }();
    static const std::string text = "begin Form Releasing\n  begin Object MottletView1\n    ProgID = \"" +
                                    platform::com::toUtf8(ProgID_MottletView) + "\"\n    group Stored\n"
                                    "      filedata = bytes hex \"" + gif + "\"\n      giffile = str \"(GIF File)\"\n"
                                    "      enabled = bool True\n    end\n  end\nend\n";
    static const platform::forms::FormSource source{"Releasing.frm", text, {}};
    return source;
}

struct Releasing : platform::forms::Form {
    Releasing() : Form(releasingSource()) { FORMS_HANDLE(MottletView1, Step); }
    void MottletView1_Step(std::int32_t GifFrame) {
        ++steps;
        lastFrame = GifFrame;
        platform::forms::releaseInstance<Releasing>();
    }
    static inline int steps = 0;
    static inline std::int32_t lastFrame = 0;
};

TEST_F(ControlFaults, AControlDestroyedWhileItsStepHandlerRunsEndsItsTickThere) {
    const std::size_t before = gdiObjects();
    Releasing::steps = 0;
    platform::forms::instance<Releasing>().Show();
    h->advance(1000);
    EXPECT_EQ(Releasing::steps, 1);
    EXPECT_EQ(Releasing::lastFrame, 1);
    EXPECT_FALSE(platform::forms::hasInstance<Releasing>());
    EXPECT_TRUE(h->boxes().empty());
    EXPECT_EQ(gdiObjects(), before);
    // A new instance plays as the first did: nothing of the first is left in its way.
    platform::forms::instance<Releasing>().Show();
    h->advance(1000);
    EXPECT_EQ(Releasing::steps, 2);
}

}  // namespace
}  // namespace mottlet::scenario
