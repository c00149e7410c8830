// Sizing and display settings: Autosize to the GIF's logical screen, Stretch under Autosize,
// the border inside the outer size, a host that resizes, and one that will not take the size.
#include "tests/mottlet/MottletScenario.h"

#include "control/typelib/MottletTypeLib.h"
#include "platform/com/ClassCreation.h"
#include "platform/com/LateBound.h"
#include "platform/com/ObjectInterfaces.h"
#include "platform/com/Strings.h"
#include "platform/forms/ActiveX.h"

namespace mottlet::scenario {
namespace {

using platform::com::DISPID;
using platform::com::Variant;
namespace forms = platform::forms;

// The sizes follow from 15 twips to the pixel: the default host is 1050 x 915 twips, or 70 x 61
// pixels, and the usual GIF of 28 x 18 pixels is 420 x 270 twips.
class Sizing : public MottletScenario {};

TEST_F(Sizing, AutosizeSizesTheControlToTheGifAndTurnsStretchOffUnreported) {
    host();
    load(animation({10, 10}));
    put(u"Stretch", Variant(true));
    // Watching starts after Stretch is switched on, so that change is not in the list and only
    // what Autosize causes is counted.
    const auto& changes = watchChanges();
    put(u"Autosize", Variant(true));
    EXPECT_EQ(view().Width(), 420);
    EXPECT_EQ(view().Height(), 270);
    EXPECT_FALSE(get(u"Stretch").toBool());
    EXPECT_EQ(changes, (std::vector<DISPID>{DISPID_Autosize}));
    // Off again: the size stays, and so does Stretch.
    put(u"Autosize", Variant(false));
    EXPECT_EQ(view().Width(), 420);
    EXPECT_FALSE(get(u"Stretch").toBool());
}

// With no GIF there is nothing to size to, so switching Autosize on changes neither the size nor
// Stretch. The later parse does the sizing but, unlike switching Autosize on with a GIF loaded,
// leaves Stretch on.
TEST_F(Sizing, AutosizeWithoutAGifWaitsForTheNextParse) {
    host();
    put(u"Stretch", Variant(true));
    put(u"Autosize", Variant(true));
    EXPECT_EQ(view().Width(), 1050);
    EXPECT_TRUE(get(u"Stretch").toBool());
    load(animation({10, 10}));
    EXPECT_EQ(view().Width(), 420);
    EXPECT_EQ(view().Height(), 270);
    EXPECT_TRUE(get(u"Stretch").toBool());
}

// No GIF is loaded here: Autosize alone is enough to refuse Stretch. The refusal raises no error,
// and the notification goes out although the value stays the same.
TEST_F(Sizing, StretchUnderAutosizeStaysOffAndIsStillReported) {
    host();
    put(u"Autosize", Variant(true));
    const auto& changes = watchChanges();
    put(u"Stretch", Variant(true));
    EXPECT_FALSE(get(u"Stretch").toBool());
    EXPECT_EQ(changes, (std::vector<DISPID>{DISPID_Stretch}));
}

TEST_F(Sizing, TheBorderTakesOnlyItsTwoValues) {
    host();
    const auto& changes = watchChanges();
    // The two bad values fail differently: 2 fits a 16-bit integer but is no border style, while
    // 70000 does not fit one at all. Neither changes the property or is reported.
    EXPECT_EQ(errorOf([&] { put(u"BorderStyle", Variant(std::int32_t{2})); }), 380);
    EXPECT_EQ(errorOf([&] { put(u"BorderStyle", Variant(std::int32_t{70000})); }), 6);
    EXPECT_EQ(get(u"BorderStyle").toI4(), 1);
    EXPECT_TRUE(changes.empty());
    put(u"BorderStyle", Variant(std::int32_t{0}));
    EXPECT_EQ(get(u"BorderStyle").toI4(), 0);
    // Without a border the surface is the full outer width, 1050 / 15 = 70 pixels.
    EXPECT_EQ(view().activeControl()->Pixels()->width, 70);
    EXPECT_EQ(changes, (std::vector<DISPID>{DISPID_BorderStyle}));
}

TEST_F(Sizing, UnderAutosizeASingleBorderCutsOffTheRightAndBottomOfThePicture) {
    host();
    put(u"Autosize", Variant(true));
    load(animation({10, 10}));
    EXPECT_EQ(view().Width(), 420);
    const auto* inner = view().activeControl()->Pixels();
    // Autosize sets the outer size to 28 x 18 and the border takes 2 pixels from each side, which
    // leaves 24 x 14 for the picture.
    EXPECT_EQ(inner->width, 24);
    EXPECT_EQ(inner->height, 14);
    put(u"BorderStyle", Variant(std::int32_t{0}));
    EXPECT_EQ(view().activeControl()->Pixels()->width, 28);
    EXPECT_EQ(view().Width(), 420);
}

TEST_F(Sizing, AHostThatResizesTheControlSeesItSpringBackToTheGif) {
    host();
    put(u"Autosize", Variant(true));
    load(animation({10, 10}));
    // Each assignment is undone under Autosize, so both sizes are back at the GIF's when they are
    // read.
    view().Width(1200);
    view().Height(600);
    EXPECT_EQ(view().Width(), 420);
    EXPECT_EQ(view().Height(), 270);
    // Without Autosize the host's size stands.
    put(u"Autosize", Variant(false));
    view().Width(1200);
    EXPECT_EQ(view().Width(), 1200);
}

// Two paths lead to the size. Switching Autosize on skips a screen with a zero side and keeps
// 1050; the parse applies it as it stands, giving 0 wide and 18 x 15 = 270 high.
TEST_F(Sizing, ALogicalScreenWithoutWidthIsNotSizedByAutosizeButByTheParse) {
    host();
    testsupport::GifBuilder b;
    b.screen(0, 18).globalTable(palette()).image(testsupport::ImageBlock::filled(4, 4, 1, 3));
    load(b.trailer().bytes());
    put(u"Autosize", Variant(true));
    EXPECT_EQ(view().Width(), 1050);
    // The parse sizes with no test of the sizes.
    put(u"GifFile", Variant(u"(GIF File)"));  // the flag is clear: nothing
    call(u"Clear");
    // The builder already holds its trailer from the first load, so bytes() gives the same GIF
    // again.
    put(u"FileData", Variant(platform::com::ByteArray(b.bytes())));
    put(u"GifFile", Variant(u"(GIF File)"));
    EXPECT_EQ(view().Width(), 0);
    EXPECT_EQ(view().Height(), 270);
}

// A host of its own that will not take the control's size: each time the control sizes
// itself, the host puts its own size back.
class StubbornSite final : public platform::com::ComObject<forms::IControlSite> {
public:
    platform::com::HRESULT GetExtender(platform::com::IDispatch** out) override {
        *out = nullptr;
        return platform::com::E_NOTIMPL;
    }
    platform::com::HRESULT OnPropertyChanged(const std::u16string&) override { return platform::com::S_OK; }
    platform::com::HRESULT OnExtentChanged(double, double) override {
        ++refusals;
        if (refusals > 100) return platform::com::S_OK;  // the test has failed; end it
        // This calls back into the control while it is still reporting its own size, so the two
        // can nest. The count above bounds that nesting should the control never give in.
        return control->SetExtent(forms::himetricFromTwips(900), forms::himetricFromTwips(600));
    }
    platform::com::HRESULT OnInvalidate(const platform::gdi::Rect&) override { return platform::com::S_OK; }
    bool UserMode() override { return true; }
    // A plain pointer, not a counted one, so site and control do not keep each other alive. The
    // test must keep the control alive while the site is in use.
    forms::IActiveControl* control = nullptr;
    int refusals = 0;
};

TEST_F(Sizing, AHostThatWillNotTakeTheSizeEndsTheSizing) {
    platform::com::CLSID clsid{};
    ASSERT_EQ(platform::com::CLSIDFromProgID(ProgID_MottletView, &clsid), platform::com::S_OK);
    platform::com::ComPtr<forms::IActiveControl> control;
    ASSERT_EQ(platform::com::CoCreateInstance(clsid, &control), platform::com::S_OK);
    auto site = platform::com::makeCom<StubbornSite>();
    // Filled in before SetSite, because OnExtentChanged uses the pointer without checking it.
    site->control = control.get();
    control->SetSite(site.get());
    // There is no form to load the control's state here, so the test starts it with InitNew itself
    // before using it.
    control.as<platform::com::IPersistPropertyBag>()->InitNew();
    auto ctl = control.as<platform::com::IDispatch>();
    // The same three steps as load(), sent straight to the control's IDispatch since view() needs
    // a form.
    platform::com::callMethod(ctl.get(), u"Clear");
    platform::com::putProperty(ctl.get(), u"FileData", Variant(platform::com::ByteArray(animation({10, 10}))));
    platform::com::putProperty(ctl.get(), u"GifFile", Variant(u"(GIF File)"));
    platform::com::putProperty(ctl.get(), u"Autosize", Variant(true));
    // A few rounds, then the control keeps what the host gave it.
    EXPECT_LT(site->refusals, 5);
    double cx = 0, cy = 0;
    control->GetExtent(&cx, &cy);
    // Extents are in hundredths of a millimetre: 900 twips are 1587.5 of them. The comparison
    // allows for the tiny rounding of the way there and back.
    EXPECT_DOUBLE_EQ(forms::twipsFromHimetric(cx), 900);
    EXPECT_DOUBLE_EQ(forms::twipsFromHimetric(cy), 600);
    EXPECT_TRUE(h->boxes().empty());
    // The control is closed and let go of its site by hand, as no form does it, while both objects
    // are still alive.
    control->Close();
    control->SetSite(nullptr);
}

}  // namespace
}  // namespace mottlet::scenario
