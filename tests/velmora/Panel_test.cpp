// The lesson panel: the Flash movie, the three clips, the three texts, the sound button, the
// exit button and the clock.
#include <ctime>

#include "courseware/demo/OutsideControls.h"
#include "platform/forms/App.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TimeOfDay.h"
#include "tests/velmora/LessonFixture.h"
#include "tests/velmora/StandIn.h"

namespace velmora::testing {
namespace {

namespace forms = platform::forms;
namespace com = platform::com;

// The players recorded, so that the order of what they are handed shows.
class PanelTest : public CoursewareTest {
protected:
    PanelTest() : CoursewareTest({kFlashPlayer, kMediaPlayer}) {}
    // What the players were handed, as "flash:<path>", "playing:<flag>", "player:<path>", with
    // the program's folder written as "~".
    std::vector<std::string> handed() {
        // Each call empties the log, so a result covers the puts since the call before. Tests also
        // call it and drop the result, to discard what their preparation caused. The prefix comes
        // from the dispatch id alone; a put of some other property would show as "other:" and
        // break an exact comparison.
        std::vector<std::string> out;
        std::string path = com::toUtf8(forms::App().Path);
        for (auto& h : handedOver()) {
            std::string what = h.member == DISPID_FlashMovie      ? "flash:"
                               : h.member == DISPID_FlashPlaying  ? "playing:"
                               : h.member == DISPID_PlayerFileName ? "player:"
                                                                   : "other:";
            std::string value = com::toUtf8(h.value.toString());
            // The folder alone becomes "~", and the folder followed by \movie\1.mpg becomes
            // "~\movie\1.mpg", so the expected strings hold wherever the program's folder lies.
            if (value.rfind(path, 0) == 0) value = "~" + value.substr(path.size());
            out.push_back(what + value);
        }
        handedOver().clear();
        return out;
    }
    bool shown(std::u16string_view name) {
        return f->control<forms::PictureBox>(name).Visible();
    }
    // One digit per text in the order definition, condition, question: "110" means that the
    // question is hidden and the other two are shown.
    std::string texts() {
        std::string s;
        for (auto name : {u"Label6", u"Label7", u"Label3"}) s += label(name).Visible() ? "1" : "0";
        return s;
    }
};

TEST_F(PanelTest, TheFlashButtonStopsThePlayersThenPlaysTheMovieOverTheTexts) {
    startLesson();
    handed();
    press(u"AresButton7");
    EXPECT_EQ(texts(), "111");
    handed();
    press(u"AresButton10");
    // A player is stopped by being handed the bare program folder as its path. Both stops come
    // before the new movie, and playing is set after the path.
    EXPECT_EQ(handed(), (std::vector<std::string>{"flash:~", "player:~",
                                                  "flash:~\\swf\\pianwei.SWF", "playing:True"}));
    EXPECT_TRUE(shown(u"Picture3"));
    EXPECT_FALSE(shown(u"Picture4"));
    EXPECT_EQ(texts(), "111");  // the texts are left as they are
}

TEST_F(PanelTest, EachClipButtonStopsWhatPlaysHidesTheTextsAndOpensItsClip) {
    startLesson();
    struct Case {
        const char16_t* button;
        const char* clip;
    };
    const Case cases[] = {{u"AresButton3", "player:~\\movie\\1.mpg"},
                          {u"AresButton11", "player:~\\movie\\6.mpg"},
                          {u"AresButton12", "player:~\\movie\\7.mpg"}};
    press(u"AresButton10");
    press(u"AresButton7");
    // The first case starts with the three texts shown, the later two with the previous clip's
    // panel open, so both kinds of leftover are covered.
    for (auto& c : cases) {
        handed();
        press(c.button);
        EXPECT_EQ(handed(), (std::vector<std::string>{"flash:~", "player:~", c.clip}));
        EXPECT_TRUE(shown(u"Picture4"));
        EXPECT_FALSE(shown(u"Picture3"));
        EXPECT_TRUE(f->control<forms::OleControl>(u"MediaPlayer1").Visible());
        EXPECT_EQ(texts(), "000");
    }
}

// Each button sets all three texts, whatever was shown before: AresButton8 shows the first,
// AresButton9 the first two and AresButton7 all of them. That is why AresButton9 gives "110" both
// after "111" and after "100".
TEST_F(PanelTest, TheTextButtonsShowTheDefinitionConditionAndQuestion) {
    startLesson();
    press(u"AresButton3");
    press(u"AresButton7");
    EXPECT_EQ(texts(), "111");
    EXPECT_FALSE(shown(u"Picture4"));  // the clip stopped and its panel hidden
    press(u"AresButton9");
    EXPECT_EQ(texts(), "110");  // the question goes, definition and condition stay
    press(u"AresButton8");
    EXPECT_EQ(texts(), "100");
    press(u"AresButton9");
    EXPECT_EQ(texts(), "110");
    handed();
    press(u"AresButton8");
    // A text button stops the players too, even when no clip or movie was opened since the last
    // stop.
    EXPECT_EQ(handed(), (std::vector<std::string>{"flash:~", "player:~"}));
    EXPECT_EQ(label(u"Label6").Caption(), u"定义：物体只在重力作用下从静止开始下落的运动叫做Velmora。");
    EXPECT_EQ(label(u"Label7").Caption(), u"条件：没有空气阻力或空气阻力可以忽略不计。");
    EXPECT_EQ(label(u"Label3").Caption(), u"    Velmo是匀变速直线运动吗？");
}

TEST_F(PanelTest, MediaAndTextsLeaveTheDemonstrationRunningAndStartHidesThem) {
    startLesson();
    press(u"AresButton4");
    ticks(u"TimDow", 5);
    press(u"AresButton11");
    press(u"AresButton7");
    ticks(u"TimDow", 5);
    // 5 ticks before the two presses and 5 after make exactly 10, so the presses neither paused
    // nor restarted the fall.
    EXPECT_EQ(f->FallTick, 10);
    press(u"AresButton10");
    press(u"AresButton4");  // pause: stops the movie, hides its panel and the texts
    EXPECT_FALSE(shown(u"Picture3"));
    EXPECT_EQ(texts(), "000");
    EXPECT_EQ(caption(u"AresButton4"), u"开  始");
}

TEST_F(PanelTest, TheSoundButtonHasNoHandler) {
    startLesson();
    // A clip is opened first so that a stop would be noticed: it would log two puts and hide
    // Picture4.
    press(u"AresButton3");
    handed();
    press(u"AresButton2");
    EXPECT_TRUE(handed().empty());
    EXPECT_TRUE(shown(u"Picture4"));
    EXPECT_FALSE(f->hasHandler(u"AresButton2", u"Click"));
}

TEST_F(PanelTest, TheExitButtonEndsTheProgramAtOnceInTheMiddleOfTheFall) {
    startLesson();
    press(u"AresButton4");
    ticks(u"TimDow", 5);
    press(u"AresButton3");
    press(u"AresButton1");
    EXPECT_TRUE(forms::ended());
    // A fall still running would have gone past tick 5 in these two seconds.
    h->advance(2000);
    EXPECT_EQ(f->FallTick, 5);
    EXPECT_TRUE(forms::loadedForms().empty());
}

TEST_F(PanelTest, TheClockShowsTheTimeOfDayFromOneSecondAfterTheLoad) {
    // The wall time is fixed before the program starts, so the texts expected below don't depend
    // on when the test runs.
    h->virtualClock().setWallBase(std::time_t{1700000000});
    startProgram();
    // startProgram leaves f null, so the demonstration form is fetched here; the intro is never
    // clicked through.
    auto& demo = forms::instance<Form2>();
    EXPECT_EQ(demo.control<forms::Label>(u"Labeltime").Caption(), u"");
    // One millisecond short of the first tick the label is still empty. The tick at 1000 ms then
    // shows the base plus one second, 1700000001, and the one at 2000 ms shows 1700000002.
    h->advance(999);
    EXPECT_EQ(demo.control<forms::Label>(u"Labeltime").Caption(), u"");
    h->advance(1);
    EXPECT_EQ(demo.control<forms::Label>(u"Labeltime").Caption(),
              forms::timeOfDayText(std::time_t{1700000001}));
    h->advance(1000);
    EXPECT_EQ(demo.control<forms::Label>(u"Labeltime").Caption(),
              forms::timeOfDayText(std::time_t{1700000002}));
}

// With the real players: what they were last handed reads back.
using PlayersTest = CoursewareTest;

// With no recorded classes the players are created through COM and handedOver() gets nothing from
// them. Reading back gives the last value put and not the order, which PanelTest checks.
TEST_F(PlayersTest, ThePlayersHoldThePathsTheButtonsHandedThem) {
    startLesson();
    const std::u16string path = forms::App().Path;
    auto& flash = f->control<forms::OleControl>(u"ShockwaveFlash1");
    auto& player = f->control<forms::OleControl>(u"MediaPlayer1");
    press(u"AresButton10");
    EXPECT_EQ(flash.get(DISPID_FlashMovie).toString(), path + u"\\swf\\pianwei.SWF");
    EXPECT_TRUE(flash.get(DISPID_FlashPlaying).toBool());
    // Starting the movie leaves the media player on the bare folder, its stopped state;
    // AresButton12 below does the reverse to the Flash player.
    EXPECT_EQ(player.get(DISPID_PlayerFileName).toString(), path);
    press(u"AresButton12");
    EXPECT_EQ(flash.get(DISPID_FlashMovie).toString(), path);
    EXPECT_EQ(player.get(DISPID_PlayerFileName).toString(), path + u"\\movie\\7.mpg");
    EXPECT_TRUE(player.Visible());
    press(u"AresButton6");
    EXPECT_EQ(player.get(DISPID_PlayerFileName).toString(), path);
    EXPECT_FALSE(f->control<forms::PictureBox>(u"Picture4").Visible());
}

}  // namespace
}  // namespace velmora::testing
