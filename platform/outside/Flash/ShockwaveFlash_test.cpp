// The Flash player hosted on a form from form data, created through COM by its class
// identifier from Flash.ocx registered into the test's own registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/com/LateBound.h"
#include "platform/com/Strings.h"
#include "platform/forms/Forms.h"
#include "platform/forms/OleControl.h"
#include "platform/forms/PictureBox.h"
#include "platform/outside/Flash/ShockwaveFlashIds.h"
#include "platform/outside/testing/OutsideTest.h"

namespace platform::outside {
namespace {

// The player larger than its panel, the panel a window onto it.
const char* const kHostText = R"FD(
begin Form Host
  BorderStyle = 0
  Width = 4500
  Height = 3000
  BackColor = 0x00404040
  begin PictureBox Picture3
    Left = 300
    Top = 300
    Width = 3000
    Height = 2250
    BorderStyle = 0
    BackColor = 0x00004000
    Visible = False
    begin Object ShockwaveFlash1
      Class = {D27CDB6E-AE6D-11CF-96B8-444553540000}
      Left = -4500
      Top = -2100
      Width = 10500
      Height = 7800
      TabIndex = 32
    end
  end
end
)FD";

// The accessor asks the form itself for the player by name, although the form data nests it inside
// Picture3.
struct Host : forms::Form {
    explicit Host(const forms::FormSource& s) : Form(s) {}
    forms::OleControl& ShockwaveFlash1() { return control<forms::OleControl>(u"ShockwaveFlash1"); }
};

class ShockwaveFlashTest : public testing::ControlLibraryTest {
  protected:
    ShockwaveFlashTest() : ControlLibraryTest(FLASH_LIBRARY) {}
    testing::TestFormData data{"Host.frm", kHostText};
};

// The check ends by unregistering the library, so nothing that creates the control can follow it
// in this test.
TEST_F(ShockwaveFlashTest, RegistersUnderItsIdentifiersAndUnregistersCleanly) {
    checkRegistration({CLSID_ShockwaveFlash, u"ShockwaveFlashObjectsCtl.ShockwaveFlash",
                       IID_IShockwaveFlash, DIID__IShockwaveFlashEvents, u"Flash.ocx"});
}

TEST_F(ShockwaveFlashTest, TakesAnyMovieAndThePlayingFlagWithoutFailingAndShowsItsWindowEmpty) {
    Host host(data.source());
    host.Show();
    auto& flash = host.ShockwaveFlash1();
    const std::string folder = registry.dir().string();
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the first path is tried.
    std::ofstream(registry.dir() / "pianwei.SWF") << "FWS no movie this player can play";
    const std::u16string paths[] = {
        com::fromUtf8(folder + "/pianwei.SWF"),  // a file, not playable here
        com::fromUtf8(folder),                   // the program's folder alone: stop
        u"C:\\nowhere\\swf\\pianwei.SWF",        // missing
        u"",
        u"http://example.invalid/movie.swf",
    };
    // All the paths go to one and the same control, so a path that left it in a bad state would
    // also spoil the rounds after it.
    for (const auto& path : paths) {
        SCOPED_TRACE(com::toUtf8(path));
        EXPECT_NO_THROW(flash.put(DISPID_ShockwaveFlash_Movie, com::Variant(path)));
        EXPECT_NO_THROW(flash.put(DISPID_ShockwaveFlash_Playing, com::Variant(true)));
        EXPECT_EQ(flash.get(DISPID_ShockwaveFlash_Movie).toString(), path);
        EXPECT_TRUE(flash.get(DISPID_ShockwaveFlash_Playing).toBool());
        // The form data starts the panel hidden, and the end of each round hides it again, so
        // every path is shown from the same starting point.
        host.control<forms::PictureBox>(u"Picture3").Visible(true);
        h->advance(500);
        // The panel shows the player's empty window, all of it black.
        auto shot = h->snapshot(host);
        // At 15 twips a pixel the panel's 300, 300, 3000 and 2250 become 20, 20, 200 and 150,
        // hence the corners (20, 20) and (220, 170). The player spans -300 to 400 across and -140
        // to 380 down within the panel, so it covers all of it.
        EXPECT_FALSE(shot.inkBounds({20, 20, 220, 170}, 0x00000000));
        // One pixel left of the panel the form's own colour must remain, which shows that the
        // larger player is clipped to its panel.
        EXPECT_EQ(shot.pixel(19, 20), 0x00404040u);
        // Turning the flag off again makes the next round's put of True a real change, not a
        // repeat of the value already there.
        EXPECT_NO_THROW(flash.put(DISPID_ShockwaveFlash_Playing, com::Variant(false)));
        EXPECT_FALSE(flash.get(DISPID_ShockwaveFlash_Playing).toBool());
        host.control<forms::PictureBox>(u"Picture3").Visible(false);
    }
    // By name too, as a design-time host would reach them.
    flash.put(u"Movie", com::Variant(u"a.swf"));
    // The lower-case name is deliberate: a late-bound lookup must find Movie whatever the case. It
    // also goes through the extender, not through the control wrapper used for the put.
    EXPECT_EQ(com::getProperty(flash.extender().get(), u"movie").toString(), u"a.swf");
}

TEST_F(ShockwaveFlashTest, KeepsItsSettingsInItsStoredSet) {
    Host host(data.source());
    host.load();
    host.ShockwaveFlash1().put(u"Movie", com::Variant(u"C:\\swf\\pianwei.SWF"));
    host.ShockwaveFlash1().put(u"Playing", com::Variant(true));
    // The saved design is written out as form data text and parsed again, so the values pass
    // through UserControl_WriteProperties and then UserControl_ReadProperties of a second control.
    testing::TestFormData again("Again.frm", forms::writeFormData(host.saveDesign()));
    Host copy(again.source());
    copy.load();
    EXPECT_EQ(copy.ShockwaveFlash1().get(u"Movie").toString(), u"C:\\swf\\pianwei.SWF");
    // Neither stored value equals its default, an empty string or False, so a setting lost on the
    // way cannot pass unnoticed.
    EXPECT_TRUE(copy.ShockwaveFlash1().get(u"Playing").toBool());
}

}  // namespace
}  // namespace platform::outside
