// Hosting: a form creates its control by class identifier, sites it, feeds it its stored set,
// routes its events to the form's procedures, saves the set back and destroys it with itself.
#include "platform/forms/OleControl.h"

#include <gtest/gtest.h>

#include "platform/com/LateBound.h"
#include "platform/forms/TestForm.h"
#include "platform/forms/testing/TestGauge.h"

namespace platform::forms {
namespace {

using testing::Gauge;

// The extents are the size in HIMETRIC, 2540 to the inch against 1440 twips: 900 twips is 1587.5,
// stored as 1588, and 450 is 793.75, stored as 794. Converted back, 1588 gives a little over 900,
// so a test can tell which of the two sizes was used.
const FormSource kHost = testing::textSource("Host.frm", R"FD(
begin Form Host
  Width = 6000
  Height = 4000
  begin Object Gauge1
    Class = {3E5B2C40-7A1D-4E8F-9B21-6C0D00000004}
    Events = {3E5B2C40-7A1D-4E8F-9B21-6C0D00000003}
    Left = 120
    Top = 240
    Width = 900
    Height = 450
    TabIndex = 1
    ToolTipText = "gauge"
    group Stored
      _extentx = i4 1588
      _extenty = i4 794
      value = i4 5
      caption = str "定义"
      running = bool True
    end
  end
end
)FD");

const FormSource kNoClass = testing::textSource("NoClass.frm", R"FD(
begin Form Host
  begin Object Ghost
    Class = {00000000-1111-2222-3333-444444444444}
  end
end
)FD");

// Gauges in order of creation, without a reference held: an entry is valid only while a host or a
// test keeps its gauge alive.
std::vector<Gauge*> made;

struct Host : Form {
    explicit Host(const FormSource& s = kHost) : Form(s) {
        FORMS_HANDLE(Gauge1, Changed);
        FORMS_HANDLE(Gauge1, Click);
        FORMS_HANDLE(Gauge1, MouseDown);
        FORMS_HANDLE(Gauge1, KeyPress);
    }
    void Gauge1_Changed(std::int32_t Value) {
        changes.push_back(Value);
        // Shares the flag with Click, so a timer tick can unload the form as well. The value is
        // recorded first, so the test can still see which tick did it.
        if (unloadOnClick) Unload(*this);
    }
    void Gauge1_Click() {
        ++clicks;
        if (unloadOnClick) Unload(*this);
    }
    bool unloadOnClick = false;
    void Gauge1_MouseDown(short& Button, short& Shift, float& X, float& Y) {
        downs.push_back({Button, Shift, X, Y});
    }
    void Gauge1_KeyPress(short& KeyAscii) {
        // Recorded before the argument, passed by reference, is set to zero; the other way round
        // keys would hold 0.
        keys.push_back(KeyAscii);
        KeyAscii = 0;
    }
    OleControl& Gauge1() { return control<OleControl>(u"Gauge1"); }
    std::vector<std::int32_t> changes;
    int clicks = 0;
    struct Down {
        short button, shift;
        float x, y;
    };
    std::vector<Down> downs;
    std::vector<short> keys;
};

class OleControlTest : public testing::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        made.clear();
        // Stands in for COM's registry, so the tests need no registered control. A class other
        // than the gauge's fails as an unregistered one would, which is what Ghost relies on.
        setObjectCreator([](const com::CLSID& clsid, const com::IID& iid, void** out) {
            if (clsid != testing::CLSID_Gauge) return com::REGDB_E_CLASSNOTREG;
            auto g = createControl<Gauge>();
            made.push_back(g.get());
            // The reference handed out here keeps the gauge alive for the host once the local g is
            // gone.
            return g->QueryInterface(iid, out);
        });
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        setObjectCreator(nullptr);
    }
};

TEST_F(OleControlTest, AFormCreatesItsControlAndFeedsItTheStoredSet) {
    Host f;
    f.Show();
    ASSERT_EQ(made.size(), 1u);
    Gauge& g = *made[0];
    // A form with a Stored group has its control read that set; the control is not also
    // initialised as new.
    EXPECT_EQ(g.readProperties, 1);
    EXPECT_EQ(g.initProperties, 0);
    EXPECT_EQ(g.Value(), 5);
    EXPECT_EQ(g.Caption(), u"定义");
    EXPECT_EQ(g.Width(), 900);  // the form data's size, not the rounded extent
    EXPECT_EQ(g.Height(), 450);
    EXPECT_EQ(f.Gauge1().get(u"Caption").toString(), u"定义");
    // Its timer was stored running: ticks reach the form's procedure as events.
    h->advance(60);
    // The stored value is 5 and two ticks fall within the 60 advanced, giving 6 and then 7.
    EXPECT_EQ(f.changes, (std::vector<std::int32_t>{6, 7}));
}

TEST_F(OleControlTest, InputReachesTheControlAndItsEventsComeBackByReference) {
    Host f;
    f.Show();
    auto& g1 = f.Gauge1();
    h->click(f, g1);
    EXPECT_EQ(f.clicks, 1);
    ASSERT_EQ(f.downs.size(), 1u);
    // The middle of a 60 x 30 pixel control with a two-pixel border: (28, 13) inside.
    EXPECT_EQ(f.downs[0].button, vbLeftButton);
    EXPECT_FLOAT_EQ(f.downs[0].x, 28);
    EXPECT_FLOAT_EQ(f.downs[0].y, 13);
    EXPECT_TRUE(g1.focused());
    // The key goes to the gauge because the click above gave it the focus.
    h->type(f, u"q");
    EXPECT_EQ(f.keys, (std::vector<short>{'q'}));
    // A disabled control gets no input at all.
    g1.Enabled(false);
    h->click(f, g1);
    EXPECT_EQ(f.clicks, 1);
}

TEST_F(OleControlTest, TheExtenderAnswersForTheHostAndPassesTheRestOn) {
    Host f;
    f.Show();
    auto x = f.Gauge1().extender();
    ASSERT_TRUE(x);
    EXPECT_EQ(com::getProperty(x.get(), u"Name").toString(), u"Gauge1");
    EXPECT_EQ(com::getProperty(x.get(), u"ToolTipText").toString(), u"gauge");
    // 300.5 has an exact float form, so the comparison below can be for equality.
    com::putProperty(x.get(), u"Left", com::Variant(300.5f));
    EXPECT_EQ(f.Gauge1().Left(), 300.5f);
    // Value is not one of the extender's names, so the call goes on to the gauge; the lower case
    // shows that case does not matter.
    EXPECT_EQ(com::getProperty(x.get(), u"value").toI4(), 5);  // the control's own member
    com::putProperty(x.get(), u"Value", com::Variant(std::int32_t{9}));
    EXPECT_EQ(made[0]->Value(), 9);
    com::callMethod(x.get(), u"SetFocus");
    EXPECT_TRUE(f.Gauge1().focused());
    auto own = com::getProperty(x.get(), u"Object").toDispatch();
    EXPECT_EQ(com::getProperty(own.get(), u"Value").toI4(), 9);
}

TEST_F(OleControlTest, SizesGoBothWays) {
    Host f;
    f.Show();
    Gauge& g = *made[0];
    f.Gauge1().Width(1200);
    EXPECT_EQ(g.Width(), 1200);
    // From here the gauge accepts only 420 by 270. Asking for a height of 600 on a box 1200 wide
    // therefore changes both dimensions of the host, not just the one set.
    g.lockSize = std::pair{420.0f, 270.0f};
    f.Gauge1().Height(600);  // the control springs back, and the host follows
    EXPECT_EQ(f.Gauge1().Width(), 420);
    EXPECT_EQ(f.Gauge1().Height(), 270);
}

TEST_F(OleControlTest, TheStoredSetIsSavedAndLoadsBackEqual) {
    Host f;
    f.Show();
    // Stopped first, so no tick can move the value off 11 before the save.
    made[0]->Running(false);
    made[0]->Value(11);
    EXPECT_TRUE(f.Gauge1().dirty());
    FormNode saved = f.saveDesign();
    std::string text = writeFormData(saved);
    const FormGroup* stored = saved.children[0].group("Stored");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->properties[0].key, "_extentx");
    EXPECT_EQ(stored->properties[0].value.number, 1588);
    FormSource again{"again", text, {}};
    Host copy(again);
    // Loading without showing is enough to create the second gauge and feed it.
    copy.load();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1]->Value(), 11);
    EXPECT_EQ(made[1]->Caption(), u"定义");
    EXPECT_FALSE(made[1]->Running());
    // Saving the copy must give the same text, so nothing is lost, added or reordered on the way
    // through.
    EXPECT_EQ(writeFormData(copy.saveDesign()), text);
}

TEST_F(OleControlTest, TheControlGoesWithTheForm) {
    Host f;
    f.Show();
    // This extra reference lets the gauge outlive the form, so its state after Unload can be read;
    // made[0] alone could dangle.
    com::ComPtr<Gauge> keep(made[0]);
    Unload(f);
    EXPECT_EQ(keep->terminates, 1);
    EXPECT_EQ(keep->site(), nullptr);
}

TEST_F(OleControlTest, AnEventProcedureMayUnloadTheFormThatHoldsTheControl) {
    Host f;
    f.Show();
    f.unloadOnClick = true;
    // The form is unloaded while the gauge is still inside its own event call, so the host has to
    // survive until that call returns.
    h->click(f, f.Gauge1());
    EXPECT_EQ(f.clicks, 1);
    EXPECT_FALSE(f.loaded());
}

TEST_F(OleControlTest, ATickOfTheControlMayLeadItsHostToUnload) {
    Host f;
    f.Show();
    f.unloadOnClick = true;
    h->advance(100);
    // 100 is time enough for more than one tick, as 60 gives two above, yet only the first is seen
    // because it unloads the form.
    EXPECT_EQ(f.changes, (std::vector<std::int32_t>{6}));
    EXPECT_FALSE(f.loaded());
}

TEST_F(OleControlTest, AClassThatCannotBeCreatedIsAnErrorNamingIt) {
    Host f(kNoClass);
    try {
        f.load();
        // Reached only if load returns without throwing.
        ADD_FAILURE();
    } catch (const FormDataError& e) {
        EXPECT_EQ(e.line(), 3);
        EXPECT_NE(e.description().find(u"{00000000-1111-2222-3333-444444444444}"), std::u16string::npos)
            << com::toUtf8(e.description());
    }
    EXPECT_FALSE(f.loaded());
}

}  // namespace
}  // namespace platform::forms
