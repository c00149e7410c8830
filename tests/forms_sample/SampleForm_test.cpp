// The sample form: every kind of control and a hosted control from its own library, loaded from
// form data (created by its class identifier through the registry), its events routed, its
// stored set saved and loaded back, its snapshot showing each control at its twips.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/com/ServerExports.h"
#include "platform/com/TestRegistry.h"
#include "platform/com/Strings.h"
#include "platform/forms/App.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/OleControl.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/headless/HeadlessBackend.h"

// Makes formSource_Sample() known here; the default constructor loads from it, and the save test
// borrows its assets.
FORMS_DECLARE_SOURCE(Sample);

namespace platform::forms {
namespace {

// Registers Gauge.ocx in a registry of the test's own, by the library's own entry point, as
// regsvr would.
class GaugeRegistration {
public:
    GaugeRegistration() {
        // The library is needed here only for its registration call, so its symbols stay local and
        // it is closed again once the entries are written. A library that won't load, lacks the
        // entry point or returns a failure throws, which fails the suite's set-up instead of
        // leaving later tests without a control.
        void* lib = dlopen(FORMS_SAMPLE_GAUGE, RTLD_NOW | RTLD_LOCAL);
        if (!lib) throw std::runtime_error(dlerror());
        auto reg = reinterpret_cast<com::DllRegisterServerFn>(dlsym(lib, com::kDllRegisterServer));
        if (!reg || com::FAILED(reg())) throw std::runtime_error("Gauge.ocx did not register");
        dlclose(lib);
    }

private:
    // Built before the constructor's body runs, so the entries are written to this registry and
    // not the user's. It must outlive the tests that create the gauge by class identifier or
    // ProgID.
    com::testing::TestRegistry registry_;
};

struct Sample : Form {
    Sample() : Sample(formSource_Sample()) {}
    // Takes any form data, so the tests can load a saved copy or a cut-down form with the same
    // handlers. kByProgId holds just Gauge1, so attaching a handler has to accept names the data
    // lacks.
    explicit Sample(const FormSource& s) : Form(s) {
        FORMS_HANDLE(cmdGo, Click);
        FORMS_HANDLE(chkOn, Click);
        FORMS_HANDLE(Timer1, Timer);
        FORMS_HANDLE(imgStrip, Click);
        FORMS_HANDLE(Gauge1, Changed);
        FORMS_HANDLE(Gauge1, Click);
    }
    void Form_Load() override { log.push_back("Load"); }
    // Setting Value raises the gauge's Changed before put returns, so the log reads "Go" and then
    // "changed 45".
    void cmdGo_Click() {
        log.push_back("Go");
        Gauge1().put(u"Value", com::Variant(std::int32_t{45}));
    }
    // Logs the value after the click has switched it: the box loads as 1, so a first click logs
    // "chkOn 0".
    void chkOn_Click() { log.push_back("chkOn " + std::to_string(control<CheckBox>(u"chkOn").Value())); }
    void Timer1_Timer() { log.push_back("tick"); }
    // imgStrip is a control array, so its handler also receives the index of the element clicked.
    void imgStrip_Click(short Index) { log.push_back("strip " + std::to_string(Index)); }
    void Gauge1_Changed(std::int32_t Value) { log.push_back("changed " + std::to_string(Value)); }
    void Gauge1_Click() { log.push_back("gauge click"); }
    OleControl& Gauge1() { return control<OleControl>(u"Gauge1"); }
    std::vector<std::string> log;
};

class SampleFormTest : public ::testing::Test {
protected:
    // One registration serves the whole suite; the control's entries stay in place from the first
    // test to the last.
    static void SetUpTestSuite() { registration = new GaugeRegistration(); }
    static void TearDownTestSuite() {
        delete registration;
        registration = nullptr;
    }
    void SetUp() override { h = &headless::install(); }
    // Drops the default instances, so the next test's instance<Sample>() loads anew with an empty
    // log.
    void TearDown() override { resetForms(); }
    headless::HeadlessBackend* h = nullptr;
    static GaugeRegistration* registration;
};

GaugeRegistration* SampleFormTest::registration = nullptr;

TEST_F(SampleFormTest, LoadsEveryKindOfControlFromItsFormData) {
    auto& f = instance<Sample>();
    f.Show();
    EXPECT_EQ(f.log, (std::vector<std::string>{"Load"}));
    EXPECT_EQ(f.control<Label>(u"lblTitle").Caption(), u"定义：自由落体");
    EXPECT_GT(f.control<Label>(u"lblTitle").Width(), 0);  // sized to its text by pango
    EXPECT_EQ(f.control<Label>(u"labInner").container().children().size(), 2u);
    // ScaleWidth leaves out the border: 2 pixels on either side at 15 twips a pixel take 60 from
    // 3000.
    EXPECT_EQ(f.control<PictureBox>(u"Picture1").ScaleWidth(), 3000 - 60);
    // 24 pixels at 15 twips each make 360, so the image took its size from its picture.
    EXPECT_EQ(f.control<Image>(u"imgBall").Width(), 360);  // the picture's 24 pixels
    EXPECT_EQ(f.control<Image>(u"imgStrip", 1).Width(), 1200);  // stretched
    EXPECT_EQ(f.control<Line>(u"Line2").BorderStyle(), 3);
    EXPECT_EQ(f.control<Timer>(u"Timer1").Interval(), 500);
    EXPECT_EQ(f.control<CheckBox>(u"chkOn").Value(), 1);
    EXPECT_EQ(f.control<CommandButton>(u"cmdGo").Caption(), u"&Go");
    EXPECT_EQ(f.control<TextBox>(u"txtNote").Text(), u"line one\r\nline two");
    EXPECT_EQ(f.Gauge1().get(u"Value").toI4(), 30);
    EXPECT_EQ(f.Gauge1().get(u"Caption").toString(), u"主");
    EXPECT_EQ(f.ActiveControl(), &f.control<CommandButton>(u"cmdGo"));
}

TEST_F(SampleFormTest, RaisesAndRoutesEvents) {
    auto& f = instance<Sample>();
    f.Show();
    // The headless clock moves only when told to: 1000 ms at an interval of 500 gives exactly two
    // ticks, before any click.
    h->advance(1000);
    h->click(f, f.control<CommandButton>(u"cmdGo"));
    h->click(f, f.control<CheckBox>(u"chkOn"));
    h->click(f, f.control<Image>(u"imgStrip", 1));
    h->click(f, f.Gauge1());
    // Alt+R is the check box's access key and switches it back, which gives the closing "chkOn 1".
    h->key(f, 'R', vbAltMask);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Load", "tick", "tick", "Go", "changed 45",
                                               "chkOn 0", "strip 1", "gauge click", "chkOn 1"}));
}

TEST_F(SampleFormTest, SavesTheHostedControlsSetAndLoadsItBackEqual) {
    auto& f = instance<Sample>();
    f.Show();
    f.Gauge1().put(u"Caption", com::Variant(u"转"));
    f.Gauge1().put(u"Running", com::Variant(true));
    EXPECT_TRUE(f.Gauge1().dirty());
    std::string saved = writeFormData(f.saveDesign());
    // The saved text goes with the assets of the original source, as writeFormData returns the
    // text alone.
    FormSource again{"again", saved, formSource_Sample().assets};
    // A form of its own beside the default instance, so both stay loaded and their stored sets can
    // be compared.
    Sample copy(again);
    copy.load();
    auto& g = copy.Gauge1();
    EXPECT_EQ(g.get(u"Caption").toString(), u"转");
    EXPECT_TRUE(g.get(u"Running").toBool());
    // Value was not touched after loading, so it must come back as the 30 of the form data.
    EXPECT_EQ(g.get(u"Value").toI4(), 30);
    auto a = f.Gauge1().saveStored(), b = g.saveStored();
    EXPECT_EQ(a->toBytes(), b->toBytes());
    // Saving the loaded copy must give the same text again, so nothing is lost or added on a round
    // trip.
    EXPECT_EQ(writeFormData(copy.saveDesign()), saved);
}

// Names the control by ProgID and gives no stored properties, so the gauge has to start from its
// own defaults.
const FormSource kByProgId{"ByProgId.frm", R"(
begin Form Sample
  begin Object Gauge1
    ProgID = "GaugeLib.Gauge"
    Width = 900
    Height = 300
  end
end
)", {}};

TEST_F(SampleFormTest, AHostedControlMayBeNamedByItsProgId) {
    Sample f(kByProgId);
    f.load();
    EXPECT_EQ(f.Gauge1().get(u"Caption").toString(), u"Gauge");  // no stored set: InitProperties
}

TEST_F(SampleFormTest, ItsSnapshotShowsEachControlAtItsTwips) {
    auto& f = instance<Sample>();
    f.Show();
    auto shot = h->snapshot(f);
    ASSERT_EQ(shot.width(), 600);
    ASSERT_EQ(shot.height(), 400);
    auto out = std::filesystem::path(com::toUtf8(App().Path)) / "forms_sample.png";
    EXPECT_TRUE(shot.savePng(out.string()));
    struct Probe {
        const char* what;
        int x, y;
        // Colours are 0x00BBGGRR, so 0x0000FF is red and 0xFF0000 is blue.
        gdi::COLORREF color;
    };
    // Points are pixels, twips divided by 15. The label at (300, 150) starts at (20, 10) and is
    // probed one pixel inside, at (21, 11). The line at 1200 lies 80 pixels below the picture
    // box's inner top of 62. The gauge at 5000 starts at 333.
    const Probe probes[] = {
        {"the form", 5, 5, 0x404040},
        {"the label's fill from (300, 150)", 21, 11, 0x008000},
        {"the picture box's border at 300", 20, 80, 0x808080},
        {"the picture box's inside", 26, 66, 0xC0E0FF},
        {"its line at 1200 inside", 60, 62 + 80, 0x0000FF},
        {"the image's blue half", 242, 62, 0xFF0000},
        {"the image's yellow half", 258, 62, 0x00FFFF},
        {"the stretched strip", 270, 105, 0xFF00FF},
        {"the solid line at 2700", 150, 180, 0xFFFFFF},
        {"the check box's tick", 26, 220, 0x000000},
        {"the button", 23, 243, gdi::resolveColor(0x8000000F)},
        {"the text box", 270, 295, 0xFFFFFF},
        {"its vertical scroll bar", 291, 270, gdi::resolveColor(0x80000000)},
        {"the gauge's border at 5000", 333, 70, 0x808080},
        {"the gauge's bar", 340, 80, 0x00A000},
        {"the gauge past its bar", 380, 80, 0xFFFFFF},
    };
    // EXPECT rather than ASSERT, so one wrong pixel does not hide the others, and the label tells
    // which probe failed.
    for (auto& p : probes) EXPECT_EQ(shot.pixel(p.x, p.y), p.color) << p.what;
    // The label's box ends where pango's measure put it.
    auto& title = f.control<Label>(u"lblTitle");
    // The width comes from the font's measure and need not be a whole number of pixels. The checks
    // therefore look one pixel to either side of the edge and leave out the edge pixel itself.
    int right = static_cast<int>((title.Left() + title.Width()) / 15);
    EXPECT_EQ(shot.pixel(right - 1, 11), 0x008000u);
    EXPECT_EQ(shot.pixel(right + 1, 11), 0x404040u);
}

}  // namespace
}  // namespace platform::forms
