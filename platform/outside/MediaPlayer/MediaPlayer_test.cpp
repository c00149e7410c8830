// The media player hosted on a form from form data, created through COM by its class
// identifier from msdxm.ocx registered into the test's own registry, playing clips made at
// test time.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/com/LateBound.h"
#include "platform/com/Strings.h"
#include "platform/forms/Forms.h"
#include "platform/forms/OleControl.h"
#include "platform/forms/PictureBox.h"
#include "platform/media/testing/TestMedia.h"
#include "platform/outside/MediaPlayer/MediaPlayerIds.h"
#include "platform/outside/testing/OutsideTest.h"

namespace platform::outside {
namespace {

using media::testing::ClipSpec;
using media::testing::MpegKind;
using media::testing::pumpUntil;
using media::testing::windowsStyle;

// The video panel and, inside it at (6, 2), the player: 200 x 100 pixels.
const char* const kHostText = R"FD(
begin Form Host
  BorderStyle = 0
  Width = 4500
  Height = 3000
  BackColor = 0x00404040
  begin PictureBox Picture4
    Left = 300
    Top = 300
    Width = 3180
    Height = 1560
    BorderStyle = 0
    BackColor = 0x00C0E0FF
    Visible = False
    begin Object MediaPlayer1
      Class = {22D6F312-B0F6-11D0-94AB-0080C74C7E95}
      Left = 90
      Top = 30
      Width = 3000
      Height = 1500
      TabIndex = 34
      Visible = False
    end
  end
end
)FD";

constexpr unsigned kRedClip = 0xffff0000;  // 0xAARRGGBB
constexpr unsigned kBlueClip = 0xff0000ff;
constexpr int kPlayerX = 26, kPlayerY = 22;  // the player's top-left on the form, pixels

bool isRed(gdi::COLORREF c) {
    return (c & 0xFF) > 180 && ((c >> 8) & 0xFF) < 80 && ((c >> 16) & 0xFF) < 80;
}
bool isBlue(gdi::COLORREF c) {
    return ((c >> 16) & 0xFF) > 180 && ((c >> 8) & 0xFF) < 80 && (c & 0xFF) < 80;
}

struct Host : forms::Form {
    explicit Host(const forms::FormSource& s) : Form(s) {}
    forms::OleControl& MediaPlayer1() { return control<forms::OleControl>(u"MediaPlayer1"); }
    forms::PictureBox& Picture4() { return control<forms::PictureBox>(u"Picture4"); }
};

class MediaPlayerTest : public testing::ControlLibraryTest {
  protected:
    MediaPlayerTest() : ControlLibraryTest(MEDIAPLAYER_LIBRARY) {}

    void SetUp() override {
        ControlLibraryTest::SetUp();
        host = std::make_unique<Host>(data.source());
        host->Show();
    }
    void TearDown() override {
        host.reset();
        ControlLibraryTest::TearDown();
    }

    // A clip of one colour, 3 seconds long; empty (and the test skipped) when no encoder is
    // installed.
    std::string clip(const std::string& name, unsigned colour) {
        std::string path = folder.file(name);
        std::string why = media::testing::makeMpegClip(
            path, ClipSpec{MpegKind::Mpeg1System, 160, 120, 75, colour});
        if (!why.empty()) skipWhy = why;
        return why.empty() ? windowsStyle(path) : std::string();
    }

    // As the courseware plays a clip: the file name, the panel shown, the player visible.
    void play(const std::string& windowsPath) {
        host->MediaPlayer1().put(DISPID_MediaPlayer_FileName,
                                 com::Variant(com::fromUtf8(windowsPath)));
        host->Picture4().Visible(true);
        com::putProperty(host->MediaPlayer1().extender().get(), u"Visible", com::Variant(true));
    }
    void stop(const std::string& windowsPath) {
        host->MediaPlayer1().put(DISPID_MediaPlayer_FileName,
                                 com::Variant(com::fromUtf8(windowsPath)));
    }

    gdi::COLORREF at(int x, int y) { return h->snapshot(*host).pixel(kPlayerX + x, kPlayerY + y); }
    bool shows(bool (*colour)(gdi::COLORREF)) {
        return pumpUntil([&] { return colour(at(100, 50)); });
    }
    // Nothing but the player's black, for a while.
    bool showsNothing() {
        bool black = true;
        pumpUntil(
            [&] {
                auto shot = h->snapshot(*host);
                black = black &&
                        !shot.inkBounds({kPlayerX, kPlayerY, kPlayerX + 200, kPlayerY + 100}, 0);
                return !black;
            },
            std::chrono::milliseconds(400));
        return black;
    }

    media::testing::TempFolder folder;
    testing::TestFormData data{"Host.frm", kHostText};
    std::unique_ptr<Host> host;
    std::string skipWhy;
};

#define CLIP(var, name, colour)                 \
    const std::string var = clip(name, colour); \
    if (var.empty()) GTEST_SKIP() << skipWhy

TEST_F(MediaPlayerTest, RegistersUnderItsIdentifiersAndUnregistersCleanly) {
    checkRegistration({CLSID_MediaPlayer, u"MediaPlayerCtl.MediaPlayer", IID_IMediaPlayer,
                       DIID__MediaPlayerEvents, u"msdxm.ocx"});
}

TEST_F(MediaPlayerTest, PlaysTheClipByItselfOnceFileNameIsSetScaledIntoItsWindow) {
    CLIP(red, "1.mpg", kRedClip);
    play(red);
    EXPECT_EQ(host->MediaPlayer1().get(DISPID_MediaPlayer_FileName).toString(), com::fromUtf8(red));
    ASSERT_TRUE(shows(isRed));
    // A 4:3 picture in a 2:1 window: full height, centred, black bars left and right.
    EXPECT_TRUE(isRed(at(100, 1)));
    EXPECT_TRUE(isRed(at(100, 98)));
    EXPECT_TRUE(isRed(at(40, 50)));
    EXPECT_EQ(at(5, 50), 0u);
    EXPECT_EQ(at(195, 50), 0u);
    // The panel around the player keeps its own colour.
    EXPECT_EQ(h->snapshot(*host).pixel(kPlayerX - 3, kPlayerY + 50), 0x00C0E0FFu);
}

TEST_F(MediaPlayerTest, TheFolderAloneOrAFileThatIsNoClipStopsItAndShowsNothingWithoutFailing) {
    CLIP(red, "1.mpg", kRedClip);
    std::ofstream(folder.file("6.mpg")) << "this is no clip";
    const std::string stops[] = {
        windowsStyle(folder.path()),  // the program's folder alone
        windowsStyle(folder.file("missing.mpg")),
        windowsStyle(folder.file("6.mpg")),
        "",
    };
    for (const auto& path : stops) {
        SCOPED_TRACE(path);
        play(red);
        ASSERT_TRUE(shows(isRed));
        EXPECT_NO_THROW(stop(path));
        EXPECT_EQ(at(100, 50), 0u) << "the picture goes at once";
        EXPECT_TRUE(showsNothing());
        EXPECT_EQ(host->MediaPlayer1().get(u"FileName").toString(), com::fromUtf8(path));
    }
}

TEST_F(MediaPlayerTest, AnotherClipTakesThePlaceOfTheOneThatPlays) {
    CLIP(red, "1.mpg", kRedClip);
    CLIP(blue, "7.mpg", kBlueClip);
    play(red);
    ASSERT_TRUE(shows(isRed));
    play(blue);
    ASSERT_TRUE(shows(isBlue));
    // The red clip is gone for good.
    bool red_again = pumpUntil([&] { return isRed(at(100, 50)); }, std::chrono::milliseconds(400));
    EXPECT_FALSE(red_again);
    stop(windowsStyle(folder.path()));
    play(red);
    EXPECT_TRUE(shows(isRed));
}

TEST_F(MediaPlayerTest, KeepsItsFileNameInItsStoredSet) {
    host->MediaPlayer1().put(u"FileName", com::Variant(u"C:\\movie\\1.mpg"));
    testing::TestFormData again("Again.frm", forms::writeFormData(host->saveDesign()));
    Host copy(again.source());
    copy.load();
    EXPECT_EQ(copy.MediaPlayer1().get(u"FileName").toString(), u"C:\\movie\\1.mpg");
}

}  // namespace
}  // namespace platform::outside
