// The start-up: the intro sound, Form2 loaded hidden before the intro first shows, the intro's
// window, and the go-on button.
#include "platform/com/Strings.h"
#include "platform/forms/App.h"
#include "tests/velmora/LessonFixture.h"

namespace velmora::testing {
namespace {

namespace forms = platform::forms;

class StartupTest : public CoursewareTest {
protected:
    // The converted folder is followed directly by the literal, so the literal has to bring its
    // own leading backslash, as "\\music\\1.wav" does.
    static std::string programPath(const char* literal) {
        return platform::com::toUtf8(forms::App().Path) + literal;
    }
};

TEST_F(StartupTest, TheIntroSoundStartsThenForm2LoadsHiddenBeforeTheIntroShows) {
    auto& intro = forms::instance<Form1>();
    auto& demo = forms::instance<Form2>();
    // Asking for an instance does not load it, so the loads seen further down come from Show()
    // alone.
    EXPECT_FALSE(intro.loaded());
    EXPECT_FALSE(demo.loaded());
    intro.Show();
    // An ASSERT, since the next lines read element 0 and an empty list has none.
    ASSERT_EQ(soundRequests().size(), 1u);
    EXPECT_EQ(soundRequests()[0].path, programPath("\\music\\1.wav"));
    EXPECT_EQ(soundRequests()[0].flags, 1u);
    EXPECT_TRUE(demo.loaded());
    EXPECT_FALSE(demo.Visible());
    EXPECT_TRUE(intro.Visible());
    // Form2's load ran: its state stands as the load leaves it.
    EXPECT_EQ(demo.BallHalf, 180.0f);
    EXPECT_EQ(demo.RiseCount, 1);
    EXPECT_EQ(demo.EndStep, 2);
    EXPECT_EQ(demo.FallTick, 0);
    // Five images, indexes 0 to 4, each holding the same picture as imgBall2.
    for (int k = 0; k <= 4; ++k)
        EXPECT_EQ(demo.control<forms::Image>(u"Shap", k).Picture(),
                  demo.control<forms::Image>(u"imgBall2").Picture());
}

// The intro's own load, watched as it ends: Form2 and its emblem stand ready, the intro not yet
// on the screen.
struct WatchedIntro : Form1 {
    // Form1's load runs to its end first, and the readings are taken before Show() goes on to put
    // the window up.
    void Form_Load() override {
        Form1::Form_Load();
        // There may be no window yet, so a null one counts as not visible.
        auto* w = platform::headless::backend().windowOf(*this);
        introVisibleAtLoad = Visible() || (w && w->visible());
        auto& demo = forms::instance<Form2>();
        demoLoadedAtLoad = demo.loaded() && !demo.Visible();
        auto& emblem = demo.control<forms::OleControl>(u"MottletView2");
        emblemFramesAtLoad = emblem.get(u"Frames").toI4();
        emblemEnabledAtLoad = emblem.get(u"Enabled").toBool();
    }
    // Each default is the opposite of what the test expects, so the test fails if this load does
    // not run.
    bool introVisibleAtLoad = true;
    bool demoLoadedAtLoad = false;
    std::int32_t emblemFramesAtLoad = 0;
    bool emblemEnabledAtLoad = false;
};

TEST_F(StartupTest, Form2AndItsAnimatedEmblemAreReadyBeforeTheIntroFirstShows) {
    auto& intro = forms::instance<WatchedIntro>();
    intro.Show();
    EXPECT_FALSE(intro.introVisibleAtLoad);
    EXPECT_TRUE(intro.demoLoadedAtLoad);
    EXPECT_EQ(intro.emblemFramesAtLoad, 7);
    EXPECT_TRUE(intro.emblemEnabledAtLoad);
    EXPECT_TRUE(intro.Visible());
}

TEST_F(StartupTest, TheIntroCoversTheScreenWithNoFrameAndNoTaskbarEntry) {
    auto& intro = startProgram();
    auto* w = h->windowOf(intro);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->visible());
    EXPECT_EQ(w->spec().frame, forms::WindowFrame::None);
    EXPECT_TRUE(w->spec().maximized);
    EXPECT_FALSE(w->spec().inTaskbar);
    EXPECT_EQ(intro.BackColor(), 0x00000000u);
    auto& pic = intro.control<forms::PictureBox>(u"Picture1");
    // At 15 twips to the pixel, 800 x 15 = 12000 and 310 x 15 = 4650.
    EXPECT_EQ(pic.Width(), 12000);  // the intro picture's 800 x 310 pixels
    EXPECT_EQ(pic.Height(), 4650);
    auto& go = intro.control<forms::OleControl>(u"AresButton1");
    EXPECT_EQ(go.Left(), 1200);
    EXPECT_EQ(go.Top(), 3960);
    EXPECT_EQ(go.TabIndex(), 1);
}

TEST_F(StartupTest, TheGoOnButtonPlaysTheDripUnloadsTheIntroAndShowsForm2Once) {
    auto& intro = startProgram();
    auto& go = intro.control<forms::OleControl>(u"AresButton1");
    // The click is dispatched straight to the form, without a mouse. The start-up sound is request
    // 0, so the drip is request 1.
    intro.dispatchEvent(go, u"Click", {});
    ASSERT_EQ(soundRequests().size(), 2u);
    EXPECT_EQ(soundRequests()[1].path, programPath("\\music\\drip.wav"));
    EXPECT_EQ(soundRequests()[1].flags, 1u);
    EXPECT_FALSE(intro.loaded());
    auto& demo = forms::instance<Form2>();
    EXPECT_TRUE(demo.Visible());
    // Comparing the whole list shows both that the intro has left it and that Form2 is in it once.
    EXPECT_EQ(forms::loadedForms(), (std::vector<forms::Form*>{&demo}));
    auto* w = h->windowOf(demo);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->visible());
    EXPECT_EQ(w->spec().frame, forms::WindowFrame::None);
    EXPECT_TRUE(w->spec().maximized);
    EXPECT_FALSE(w->spec().inTaskbar);
}

}  // namespace
}  // namespace velmora::testing
