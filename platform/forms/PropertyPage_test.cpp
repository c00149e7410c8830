// Property pages in the property-sheet frame: the selected controls, the Changed flag that
// enables Apply, SelectionChanged and ApplyChanges, OK and Cancel.
#include "platform/forms/PropertyPage.h"

#include <gtest/gtest.h>

#include "platform/com/LateBound.h"
#include "platform/com/StdOle.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/PropertySheet.h"
#include "platform/forms/TestForm.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/testing/TestGauge.h"

// Declares formSource_GaugePage, the designer source whose address pageDesigner hands out below.
FORMS_DECLARE_SOURCE(GaugePage);

namespace platform::forms {
namespace {

using testing::Gauge;

const FormSource* pageDesigner() { return &formSource_GaugePage(); }

class GaugePage : public PropertyPageImpl<GaugePage> {
public:
    GaugePage() : PropertyPageImpl(pageClass()) {
        FORMS_HANDLE(chkRunning, Click);
        FORMS_HANDLE(txtCaption, Change);
    }
    static const PropertyPageClass& pageClass() {
        // Built on the first call and kept for the life of the program, so the constructor can
        // pass a reference to it on to the base.
        static const PropertyPageClass c{nullptr, u"GaugePage", &pageDesigner};
        return c;
    }
    static const com::DispatchTable& dispatchTable() {
        // The page's own interface has no members: IDispatch alone.
        static const com::DispatchTable t(com::findType(com::stdole2(), u"IDispatch"), {});
        return t;
    }
    // Fills the page from the first selected control. Changed(false) has to stay last: filling the
    // box and the text can run the Click and Change handlers, which set the flag, and Apply would
    // then start enabled with nothing edited.
    void PropertyPage_SelectionChanged() override {
        auto c = SelectedControls()(0);
        control<Label>(u"labValue").Caption(com::getProperty(c.get(), u"Value").toString());
        control<CheckBox>(u"chkRunning").Value(com::getProperty(c.get(), u"Running").toBool() ? 1 : 0);
        control<TextBox>(u"txtCaption").Text(com::getProperty(c.get(), u"Caption").toString());
        Changed(false);
    }
    // The reverse of SelectionChanged: copies the fields back to the same control. The count lets
    // the tests tell an apply that happened from one that was skipped.
    void PropertyPage_ApplyChanges() override {
        ++applies;
        auto c = SelectedControls()(0);
        // Just the value 1 is written as True; 0 and the greyed 2 both become False.
        com::putProperty(c.get(), u"Running", com::Variant(control<CheckBox>(u"chkRunning").Value() == 1));
        com::putProperty(c.get(), u"Caption", com::Variant(control<TextBox>(u"txtCaption").Text()));
    }
    void chkRunning_Click() { Changed(true); }
    void txtCaption_Change() { Changed(true); }
    int applies = 0;
};

class PropertyPageTest : public testing::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        gauge = createControl<Gauge>();
        gauge->InitNew();
        // The value that labValue is expected to show as "4" once the page has read the gauge.
        gauge->Value(4);
        page = createControl<GaugePage>();
    }
    // The page goes first, then the gauge is closed before its last reference here is dropped; the
    // base fixture is torn down after both.
    void TearDown() override {
        page.reset();
        gauge->Close();
        gauge.reset();
        HeadlessTest::TearDown();
    }
    // showPropertySheet keeps its sheet in a local variable, so a modal callback finds it by
    // searching the loaded forms.
    PropertySheet& sheet() {
        for (Form* f : loadedForms())
            if (auto* s = dynamic_cast<PropertySheet*>(f)) return *s;
        throw std::logic_error("no sheet");
    }
    com::ComPtr<Gauge> gauge;
    com::ComPtr<GaugePage> page;
};

TEST_F(PropertyPageTest, ApplyIsEnabledWhileTheChangedFlagIsSet) {
    // Registered before the sheet is shown, because showPropertySheet does not return until the
    // sheet closes. The callback must therefore end by clicking a button that closes it.
    h->onModal([&] {
        auto& s = sheet();
        EXPECT_EQ(s.control<Label>(u"Tab").Caption(), u"Gauge");
        EXPECT_EQ(page->control<Label>(u"labValue").Caption(), u"4");
        EXPECT_FALSE(s.Apply().Enabled());  // SelectionChanged cleared it
        // A press on a disabled button is not captured by Root::routeMouse, so no click follows
        // and the count stays 0.
        h->click(s, s.Apply());
        EXPECT_EQ(page->applies, 0);
        // A click on the page's box, through the sheet.
        auto box = page->control<CheckBox>(u"chkRunning").rootRect();
        auto area = s.Page().rootRect();
        // The box's rectangle is relative to the page and the area's to the sheet, so the two are
        // added. Rectangles are in twips and the mouse in pixels, hence the division by 15. The
        // point lies 200 twips in, just past the 13-pixel (195-twip) mark, and still counts as a
        // click on the control.
        double x = (area.left + box.left + 200) / 15, y = (area.top + box.top + box.height / 2) / 15;
        h->mouse(s, MouseAction::Down, x, y);
        h->mouse(s, MouseAction::Up, x, y);
        EXPECT_EQ(page->control<CheckBox>(u"chkRunning").Value(), 1);
        EXPECT_TRUE(s.Apply().Enabled());
        EXPECT_FALSE(gauge->Running());  // nothing reaches the control before Apply
        h->click(s, s.Apply());
        EXPECT_EQ(page->applies, 1);
        EXPECT_TRUE(gauge->Running());
        EXPECT_FALSE(s.Apply().Enabled());
        h->click(s, s.OK());  // not changed since: OK applies nothing more
    });
    showPropertySheet({com::ComPtr<com::IUnknown>(static_cast<IActiveControl*>(gauge.get()))},
                      com::ComPtr<IPropertyPage>(page.get()));
    // Still 1 after OK: the page was clean again, so OK_Click went straight to unloading.
    EXPECT_EQ(page->applies, 1);
    EXPECT_TRUE(loadedForms().empty());
}

TEST_F(PropertyPageTest, OkAppliesAPendingChangeAndCancelDropsIt) {
    // Cancel must come first. It leaves the caption "Gauge", which the OK pass then turns into
    // "Gauge!"; in the other order the Cancel pass would find the text already changed.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        auto p = createControl<GaugePage>();
        h->onModal([&] {
            auto& s = sheet();
            auto& text = p->control<TextBox>(u"txtCaption");
            // Picks the control inside the page. The typed key goes to the sheet, whose page area
            // passes it to the page's own focused control.
            text.SetFocus();
            h->type(s, u"!");
            EXPECT_TRUE(s.Apply().Enabled());
            h->click(s, ok ? s.OK() : s.Cancel());
        });
        showPropertySheet({com::ComPtr<com::IUnknown>(static_cast<IActiveControl*>(gauge.get()))},
                          com::ComPtr<IPropertyPage>(p.get()));
        EXPECT_EQ(gauge->Caption(), ok ? u"Gauge!" : u"Gauge");
    }
}

TEST_F(PropertyPageTest, TheSelectedControlsAreIndexedFromZero) {
    // No sheet is involved here: the page gets its objects directly and has no site to report to.
    page->SetObjects({com::ComPtr<com::IUnknown>(static_cast<IActiveControl*>(gauge.get()))});
    EXPECT_EQ(page->SelectedControls().Count(), 1);
    try {
        // With one object the sole valid index is 0, so 1 raises error 9, subscript out of range.
        page->SelectedControls()(1);
        ADD_FAILURE();
    } catch (const com::RuntimeError& e) {
        EXPECT_EQ(e.number(), 9);
    }
    // S_FALSE means unchanged and S_OK changed; the sheet tests for S_OK before it applies.
    EXPECT_EQ(page->IsPageDirty(), com::S_FALSE);
    com::ComPtr<com::IDispatch> d;
    EXPECT_EQ(page->QueryInterface(com::IDispatch::iid, d.putVoid()), com::S_OK);
    com::DISPID id = 0;
    // Value belongs to the gauge. The page's dispatch table lists no members, so looking the name
    // up on the page must fail.
    std::u16string name = u"Value";
    EXPECT_NE(d->GetIDsOfNames(com::IID_NULL, {&name, 1}, 0, &id), com::S_OK);
    page->Changed(true);
    EXPECT_EQ(page->IsPageDirty(), com::S_OK);
}

}  // namespace
}  // namespace platform::forms
