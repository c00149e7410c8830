// User controls: the stored-set procedures, the size operation and its nested resize, the
// border, the persistent image against Cls and repaint, events through the connection point.
#include "platform/forms/UserControl.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/com/LateBound.h"
#include "platform/com/PropertyBag.h"
#include "platform/forms/TestForm.h"
#include "platform/forms/Timer.h"
#include "platform/forms/testing/TestGauge.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ObjectTable.h"

namespace platform::forms {
namespace {

using testing::Gauge;

// A host that records what the control reports, so tests can compare calls, sizes and repaint
// areas. It offers no extender, and its ambient mode is run time.
struct FakeSite : com::ComObject<IControlSite> {
    com::HRESULT GetExtender(com::IDispatch** out) override {
        *out = nullptr;
        return com::E_NOTIMPL;
    }
    com::HRESULT OnPropertyChanged(const std::u16string& name) override {
        changed.push_back(name);
        return com::S_OK;
    }
    com::HRESULT OnExtentChanged(double cx, double cy) override {
        // Converted back to twips and narrowed to float, so that the values compare directly with
        // Width() and Height().
        extents.push_back({static_cast<float>(twipsFromHimetric(cx)),
                           static_cast<float>(twipsFromHimetric(cy))});
        return com::S_OK;
    }
    com::HRESULT OnInvalidate(const gdi::Rect& r) override {
        ++invalidations;
        invalidated.push_back(r);
        return com::S_OK;
    }
    bool UserMode() override { return true; }
    std::vector<std::u16string> changed;
    std::vector<std::pair<float, float>> extents;
    int invalidations = 0;
    std::vector<gdi::Rect> invalidated;
};

// An event sink that records each event's dispatch id and can change by-reference arguments.
struct Sink : com::ComObject<com::IDispatch> {
    // The interface id is that of the event interface the sink stands for; queryOther has to
    // answer to it, since a connection point asks its sink for that interface.
    explicit Sink(com::IID iid) : iid_(iid) {}
    com::HRESULT GetTypeInfoCount(unsigned* n) override {
        *n = 0;
        return com::S_OK;
    }
    com::HRESULT GetTypeInfo(unsigned, com::LCID, com::TypeInfoRef*) override { return com::E_NOTIMPL; }
    com::HRESULT GetIDsOfNames(const com::IID&, std::span<const std::u16string>, com::LCID,
                               com::DISPID*) override {
        return com::E_NOTIMPL;
    }
    com::HRESULT Invoke(com::DISPID id, const com::IID&, com::LCID, std::uint16_t,
                        com::DISPPARAMS* p, com::Variant*, com::EXCEPINFO*, unsigned*) override {
        // Recorded before the callback runs, so the list keeps the order in which events arrived,
        // whatever the callback does.
        events.push_back(id);
        if (onEvent) onEvent(id, p);
        return com::S_OK;
    }
    void* queryOther(const com::IID& iid) override {
        return iid == iid_ ? static_cast<com::IDispatch*>(this) : nullptr;
    }
    com::IID iid_;
    std::vector<com::DISPID> events;
    std::function<void(com::DISPID, com::DISPPARAMS*)> onEvent;
};

// Gives each test an initialised, sited control with no stored set yet, so a test that needs one
// calls InitNew or Load itself.
class UserControlTest : public testing::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        gauge = createControl<Gauge>();
        site = com::makeCom<FakeSite>();
        gauge->SetSite(site.get());
    }
    void TearDown() override {
        // The control is closed and released before the base class takes down the environment it
        // runs in. A test may already have closed it, as a second Close does nothing.
        if (gauge) gauge->Close();
        gauge.reset();
        HeadlessTest::TearDown();
    }
    com::ComPtr<Gauge> gauge;
    com::ComPtr<FakeSite> site;
};

TEST_F(UserControlTest, ExactlyOneOfInitAndReadPropertiesOnce) {
    EXPECT_EQ(gauge->InitNew(), com::S_OK);
    // The first call used up the single chance, so this one and the Load below are refused before
    // any procedure runs, which is why the counts stay at 1 and 0.
    EXPECT_EQ(gauge->InitNew(), com::E_UNEXPECTED);
    auto bag = com::makeCom<com::PropertyBag>();
    EXPECT_EQ(gauge->Load(bag.get()), com::E_UNEXPECTED);
    EXPECT_EQ(gauge->initProperties, 1);
    EXPECT_EQ(gauge->readProperties, 0);
    EXPECT_EQ(gauge->Caption(), u"Gauge");
}

TEST_F(UserControlTest, ASavedSetLoadsBackEqual) {
    gauge->InitNew();
    gauge->Value(7);
    gauge->Caption(u"定义");
    gauge->Running(true);
    auto bag = com::makeCom<com::PropertyBag>();
    ASSERT_EQ(gauge->Save(bag.get(), true, false), com::S_OK);
    // Goes through bytes rather than handing over the same bag, so the stored format is tested as
    // well as the procedures.
    auto again = com::PropertyBag::fromBytes(bag->toBytes());
    auto copy = createControl<Gauge>();
    ASSERT_EQ(copy->Load(again.get()), com::S_OK);
    EXPECT_EQ(copy->Value(), 7);
    EXPECT_EQ(copy->Caption(), u"定义");
    EXPECT_TRUE(copy->Running());
    // Load takes the place of InitNew, so the defaults procedure must not have run on the copy.
    EXPECT_EQ(copy->initProperties, 0);
    auto bag2 = com::makeCom<com::PropertyBag>();
    copy->Save(bag2.get(), true, false);
    // Saving the copy must give identical bytes, which also catches a property that is read but
    // not written back.
    EXPECT_EQ(bag2->toBytes(), bag->toBytes());
    copy->Close();
    // Values equal to their defaults are not kept.
    auto fresh = createControl<Gauge>();
    fresh->InitNew();
    auto bag3 = com::makeCom<com::PropertyBag>();
    fresh->Save(bag3.get(), true, false);
    EXPECT_TRUE(bag3->entries().empty());
    fresh->Close();
}

TEST_F(UserControlTest, TheSizeOperationRaisesResizeWheneverTheSizeChangesAlsoFromInside) {
    // A case holds the size the gauge's Resize forces, if any, the size asked for, the number of
    // Resize calls expected, and the size it ends with.
    struct Case {
        const char* what;
        std::optional<std::pair<float, float>> lock;
        std::pair<float, float> asked;
        int resizes;
        std::pair<float, float> final;
    };
    // In the case that springs back, Size(600, 300) runs the first Resize, which asks for 420 x
    // 270 and so runs the second; that one asks for 420 x 270 again, finds it already set, and
    // stops at 2. The second case asks for the default size, so nothing happens.
    const Case cases[] = {
        {"a plain change", std::nullopt, {600, 300}, 1, {600, 300}},
        {"the same size", std::nullopt, {1050, 915}, 0, {1050, 915}},
        // Resize springs back to 420 x 270: the nested Resize finds the size settled.
        {"springs back", std::pair{420.0f, 270.0f}, {600, 300}, 2, {420, 270}},
        {"fractions kept", std::nullopt, {420.5f, 270.25f}, 1, {420.5f, 270.25f}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = createControl<Gauge>();
        auto s = com::makeCom<FakeSite>();
        g->SetSite(s.get());
        g->lockSize = c.lock;
        g->Size(c.asked.first, c.asked.second);
        EXPECT_EQ(g->resizes, c.resizes);
        EXPECT_EQ(g->Width(), c.final.first);
        EXPECT_EQ(g->Height(), c.final.second);
        if (c.resizes) {
            // The site is told before each Resize, so its list ends with the settled size. With no
            // Resize there was no report to look at.
            ASSERT_FALSE(s->extents.empty());
            EXPECT_EQ(s->extents.back(), c.final);
        }
        // The host's own resize (SetExtent) springs back the same way.
        g->resizes = 0;
        // The site is not told of this size itself, but the Resize that follows may still force
        // the locked one.
        g->SetExtent(himetricFromTwips(900), himetricFromTwips(900));
        EXPECT_EQ(g->Width(), c.lock ? c.lock->first : 900.0f);
        // TearDown closes only the fixture's gauge, so each gauge made in the loop is closed here.
        g->Close();
    }
}

TEST_F(UserControlTest, TheBorderLiesInsideTheOuterSize) {
    // At 15 twips a pixel. The border takes 2 pixels on each side, so the inner size drops from 28
    // x 18 to 24 x 14 while the outer size stays the same.
    gauge->Size(420, 270);  // 28 x 18 pixels
    gauge->BorderStyle(0);
    EXPECT_EQ(gauge->ScaleWidth(), 28);
    EXPECT_EQ(gauge->ScaleHeight(), 18);
    gauge->BorderStyle(1);
    EXPECT_EQ(gauge->ScaleWidth(), 24);
    EXPECT_EQ(gauge->ScaleHeight(), 14);
    EXPECT_EQ(gauge->Width(), 420);
    // The surface is as large as the inner area, not the outer one.
    EXPECT_EQ(gauge->surface().width(), 24);
    for (short bad : {2, -1, 5}) {
        try {
            gauge->BorderStyle(bad);
            ADD_FAILURE() << bad;
        } catch (const com::RuntimeError& e) {
            EXPECT_EQ(e.number(), 380);
        }
        // A refused value raises the error before anything is stored, so the earlier style
        // remains.
        EXPECT_EQ(gauge->BorderStyle(), 1);
    }
    // The inner size in pixels keeps a fraction when the outer size is not whole pixels.
    gauge->BorderStyle(0);
    // 1000 twips is 66.67 pixels; the scale width reports the fraction, although the surface has
    // to be whole pixels.
    gauge->Size(1000, 270);
    EXPECT_FLOAT_EQ(gauge->ScaleWidth(), 1000.0f / 15);
}

TEST_F(UserControlTest, TheDeviceContextStaysValidFromOneTickToTheNext) {
    gauge->InitNew();
    gdi::HDC dc = gauge->hDC();
    EXPECT_EQ(gdi::GetDC(gauge->hWnd()), dc);
    gauge->Running(true);
    h->advance(100);
    EXPECT_EQ(gauge->Value(), 3);
    // Resizing must keep the same device context, since a control may hold on to the handle
    // between ticks. The pixel set afterwards shows that it can still be drawn on.
    gauge->Size(600, 600);
    EXPECT_EQ(gauge->hDC(), dc);
    EXPECT_NE(gdi::SetPixel(dc, 1, 1, 0x0000FF), gdi::CLR_INVALID);
}

TEST_F(UserControlTest, ThePersistentImageSurvivesRepaintsAndClsAfterItIsSwitchedOff) {
    gauge->Size(300, 300);  // 20 x 20 pixels with no border
    gauge->BorderStyle(0);
    // Reads what the host would show. Colours here are COLORREF values with red in the lowest
    // byte, so 0x0000FF is red and 0xFF0000 is blue.
    auto pixel = [&](int x, int y) { return gauge->Pixels()->at(x, y); };
    const gdi::COLORREF red = 0x0000FF, blue = 0xFF0000, back = 0xFFFFFF;
    // Drawn straight onto the window: gone with the next repaint.
    gdi::SetPixel(gauge->hDC(), 2, 2, red);
    EXPECT_EQ(pixel(2, 2), red);
    gauge->Repaint();
    EXPECT_EQ(pixel(2, 2), back);
    // Drawn while the persistent image is on, then refreshed: it stays as the background.
    gauge->AutoRedraw(true);
    gdi::SetPixel(gauge->hDC(), 5, 5, blue);
    gauge->Refresh();
    gauge->AutoRedraw(false);
    EXPECT_EQ(pixel(5, 5), blue);
    // Drawn after the persistent image was switched off, so it belongs to the window alone: the
    // repaint removes it and leaves the blue pixel.
    gdi::SetPixel(gauge->hDC(), 6, 6, red);
    gauge->Repaint();  // covered and uncovered
    EXPECT_EQ(pixel(5, 5), blue);
    EXPECT_EQ(pixel(6, 6), back);
    gdi::SetPixel(gauge->hDC(), 6, 6, red);
    gauge->Cls();
    EXPECT_EQ(pixel(5, 5), blue);
    EXPECT_EQ(pixel(6, 6), back);
    // The still picture is no drawn graphic: Cls leaves it too.
    std::vector<std::uint32_t> green(4, 0x00FF00);
    // The picture is 2 x 2 and sits in the top-left corner, so it covers (0, 0) but does not hide
    // the blue pixel at (5, 5).
    gauge->Picture(gdi::createPicture(2, 2, green.data()));
    gauge->Cls();
    EXPECT_EQ(pixel(0, 0), 0x00FF00u);
    EXPECT_EQ(pixel(5, 5), blue);
    // Cls while the persistent image is on clears it.
    gauge->AutoRedraw(true);
    // The same call that spared the blue pixel above now removes it, because the persistent image
    // is on; the repaint then shows the back colour there.
    gauge->Cls();
    gauge->AutoRedraw(false);
    gauge->Repaint();
    EXPECT_EQ(pixel(5, 5), back);
}

TEST_F(UserControlTest, ARepaintWritesItsLayersIntoTheWindowOnceAndABareOneKeepsNoPixels) {
    gauge->Size(300, 150);  // 20 x 10 pixels with no border
    gauge->BorderStyle(0);
    const gdi::HBITMAP window = gauge->SurfaceBitmap();
    auto pixel = [&](int x, int y) { return gauge->Pixels()->at(x, y); };
    const gdi::COLORREF back = 0xFFFFFF, green = 0x00FF00, red = 0x0000FF;
    gauge->Repaint();
    EXPECT_TRUE(gdi::solidBitmapOf(window));  // the back colour alone
    // The far corner must still read as the back colour, though the bitmap counts as one solid
    // colour.
    EXPECT_EQ(gdi::GetPixel(gauge->hDC(), 19, 9), back);

    // A picture with transparent pixels (alpha below a half), then a persistent drawing.
    std::vector<std::uint32_t> picture(6, green);
    // One alpha value per pixel, row by row: 0 and 127 are below a half, so (1, 0) and (1, 1) are
    // transparent, while 128 just counts as opaque.
    gauge->Picture(gdi::createPicture(3, 2, picture.data(), gdi::PictureType::Bitmap,
                                      {255, 0, 255, 255, 127, 128}));
    gauge->AutoRedraw(true);
    // Lies on a transparent pixel of the picture, while (10, 5) is outside it; both must survive
    // the repaint.
    gdi::SetPixel(gauge->hDC(), 1, 0, red);
    gdi::SetPixel(gauge->hDC(), 10, 5, red);
    gauge->AutoRedraw(false);
    gdi::SetPixel(gauge->hDC(), 15, 5, red);  // straight onto the window: gone on a repaint
    // Counted before and after the refresh, so that a repaint which leaves a drawing object behind
    // is noticed.
    const std::size_t objects = gdi::detail::objects().size();
    // Earlier drawing may have reported areas of its own; after clearing, the refresh must add
    // exactly one, the whole 20 x 10 window.
    site->invalidated.clear();
    gauge->Refresh();
    EXPECT_EQ(site->invalidated, (std::vector<gdi::Rect>{{0, 0, 20, 10}}));
    EXPECT_EQ(gdi::detail::objects().size(), objects);
    EXPECT_FALSE(gdi::solidBitmapOf(window));
    const std::vector<std::pair<int, int>> greens{{0, 0}, {2, 0}, {0, 1}, {2, 1}};
    const std::vector<std::pair<int, int>> reds{{1, 0}, {10, 5}};
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const std::pair xy{x, y};
            // Red is looked up first because the persistent drawing lies over the picture. The
            // pixel at (15, 5) is in neither list, so it is expected to be gone.
            const gdi::COLORREF want = std::ranges::count(reds, xy)     ? red
                                       : std::ranges::count(greens, xy) ? green
                                                                        : back;
            ASSERT_EQ(pixel(x, y), want) << x << "," << y;
        }
    // The Image property shows the same layers.
    auto image = gauge->surface().image();
    EXPECT_EQ(gdi::bitmapOf(image->Handle())->pixels, gauge->Pixels()->pixels);
}

TEST_F(UserControlTest, AHiddenPictureBoxKeepsItsImageAsAPicture) {
    gauge->InitNew();
    gauge->Value(5);
    auto first = gauge->Snapshot();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pixelWidth(), 20);
    EXPECT_EQ(first->pixelHeight(), 10);
    const gdi::Bitmap* b = gdi::bitmapOf(first->Handle());
    // With a value of 5 the pixel at x = 4 is red and the next one is background, so the edge of
    // the drawing falls between them.
    EXPECT_EQ(b->at(4, 0), 0x0000FFu);
    EXPECT_EQ(b->at(5, 0), 0xFFFFFFu);  // the box's background, the system window colour
    gauge->Value(1);
    auto second = gauge->Snapshot();
    // Drawing the value 1 turns this pixel back to background in the second snapshot, but the
    // first must keep its red.
    EXPECT_EQ(gdi::bitmapOf(first->Handle())->at(4, 0), 0x0000FFu);  // a copy
    EXPECT_EQ(gdi::bitmapOf(second->Handle())->at(4, 0), 0xFFFFFFu);
}

TEST_F(UserControlTest, EventsGoThroughTheConnectionPointWithArgumentsByReference) {
    gauge->InitNew();
    com::ComPtr<com::IConnectionPoint> cp;
    ASSERT_EQ(gauge->FindConnectionPoint(testing::DIID___Gauge, cp.put()), com::S_OK);
    // Uses the same id as the connection point, so that the sink answers when it is asked for that
    // interface.
    auto sink = com::makeCom<Sink>(testing::DIID___Gauge);
    std::uint32_t cookie = 0;
    ASSERT_EQ(cp->Advise(sink->unknown(), &cookie), com::S_OK);
    sink->onEvent = [](com::DISPID id, com::DISPPARAMS* p) {
        // COM passes arguments in reverse order, so rgvarg[0] is the last one: the only argument
        // of the key event, and y in the mouse event.
        if (id == 4) p->rgvarg[0].assignThrough(com::Variant(std::int16_t{0}));  // KeyAscii = 0
        if (id == 3) p->rgvarg[0].assignThrough(com::Variant(99.5f));            // y
    };
    short ascii = 'a';
    gauge->Char(ascii);
    // The zero travels from the sink through the event's by-reference argument into the caller's
    // variable, which is how a host learns that the key was cancelled.
    EXPECT_EQ(ascii, 0);
    MouseInput down;
    down.action = MouseAction::Down;
    down.button = vbLeftButton;
    down.x = 4;
    down.y = 5;
    gauge->Mouse(down);
    gauge->Click(false);
    gauge->Value(3);
    // The ids appear in the order of the calls above: key, mouse button, click, and the change of
    // value.
    EXPECT_EQ(sink->events, (std::vector<com::DISPID>{4, 3, 2, 1}));
    // A single entry also shows that InitNew reported no property changes.
    EXPECT_EQ(site->changed, (std::vector<std::u16string>{u"Value"}));
    cp->Unadvise(cookie);
}

TEST_F(UserControlTest, ItsInterfaceIsTheGenericDispatchOverItsTypeLibrary) {
    gauge->InitNew();
    com::ComPtr<com::IDispatch> d;
    ASSERT_EQ(gauge->QueryInterface(com::IDispatch::iid, d.putVoid()), com::S_OK);
    com::putProperty(d.get(), u"Value", com::Variant(std::int32_t{12}));
    EXPECT_EQ(gauge->Value(), 12);
    // The name is in lower case on purpose: dispatch names are matched without regard to case.
    EXPECT_EQ(com::getProperty(d.get(), u"caption").toString(), u"Gauge");
    try {
        // The error raised by the setter must come through the dispatch call with its number
        // intact.
        com::putProperty(d.get(), u"Border", com::Variant(std::int16_t{2}));
        ADD_FAILURE();
    } catch (const com::RuntimeError& e) {
        EXPECT_EQ(e.number(), 380);
    }
    com::ComPtr<com::IProvideClassInfo> ci;
    ASSERT_EQ(gauge->QueryInterface(com::IProvideClassInfo::iid, ci.putVoid()), com::S_OK);
    com::TypeInfoRef info;
    ci->GetClassInfo(&info);
    EXPECT_EQ(info.info->guid, testing::CLSID_Gauge);
    com::ComPtr<com::IUnknown> viaDefault;
    // The default interface's own id must be answered too, not just the general IDispatch.
    EXPECT_EQ(gauge->QueryInterface(testing::IID__Gauge, viaDefault.putVoid()), com::S_OK);
}

TEST_F(UserControlTest, TerminateRunsOnceWhenTheHostIsDone) {
    gauge->InitNew();
    gauge->Running(true);
    gauge->Close();
    gauge->Close();
    EXPECT_EQ(gauge->terminates, 1);
    // Closing destroyed the child controls, so even with the gauge running, moving the clock on
    // raises no tick and the value stays 0.
    h->advance(200);  // its timer went with it
    EXPECT_EQ(gauge->Value(), 0);
}

}  // namespace
}  // namespace platform::forms
