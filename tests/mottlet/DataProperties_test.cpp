// The data properties through the control's dispatch interface: FileData, GifFile under the
// library's one-shot permission flag, the five reporting properties and their read-only box,
// the surface events, and the About entry.
#include "tests/mottlet/MottletScenario.h"

#include <algorithm>

#include "platform/com/Strings.h"
#include "platform/com/PropertyBag.h"

#include "control/typelib/MottletTypeLib.h"
#include "platform/com/DispatchError.h"
#include "platform/com/LateBound.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"

namespace mottlet::scenario {
namespace {

using platform::com::ByteArray;
using platform::com::DISPID;
using platform::com::Variant;

class DataProperties : public MottletScenario {
protected:
    void fileData(const Bytes& bytes) { put(u"FileData", Variant(ByteArray(bytes))); }
    void gifFile(std::u16string marker) { put(u"GifFile", Variant(marker)); }
    std::u16string gifFile() { return get(u"GifFile").toString(); }
    std::int32_t frames() { return get(u"Frames").toI4(); }
};

TEST_F(DataProperties, GifFileActsOnlyOnAMarkerAndOnlyUnderThePermissionFlag) {
    host();
    lowerPermission();
    const auto& changes = watchChanges();
    fileData(animation({10, 10, 10}));
    EXPECT_EQ(changes, (std::vector<DISPID>{DISPID_FileData}));
    EXPECT_EQ(frames(), 0);  // nothing is parsed

    gifFile(u"(GIF File)");  // the flag is clear
    EXPECT_EQ(gifFile(), u"(No GIF)");
    EXPECT_EQ(frames(), 0);
    EXPECT_EQ(changes.size(), 1u);

    // Clear raises the flag (and empties the bytes).
    call(u"Clear");
    fileData(animation({10, 10, 10}));
    gifFile(u"(gif file)");  // no marker: ignored, and the flag stays
    gifFile(u"C:\\emblem.gif");
    EXPECT_EQ(gifFile(), u"(No GIF)");
    gifFile(u"(GIF File)");
    EXPECT_EQ(gifFile(), u"(GIF File)");
    EXPECT_EQ(frames(), 3);
    EXPECT_EQ(surfacePixel(5, 5), colourOf(1));  // frame 1 at once
    EXPECT_EQ(changes, (std::vector<DISPID>{DISPID_FileData, DISPID_FileData, DISPID_GifFile}));

    // The flag went with that assignment.
    fileData(animation({10, 10}));
    gifFile(u"(GIF File)");
    gifFile(u"(No GIF)");
    EXPECT_EQ(frames(), 3);
    EXPECT_EQ(gifFile(), u"(GIF File)");
}

TEST_F(DataProperties, TheMarkerRightAfterClearParsesNothingAndRaisesError9) {
    host();
    load(animation({10, 10}));
    put(u"Enabled", Variant(true));
    call(u"Clear");
    EXPECT_EQ(errorOf([&] { gifFile(u"(GIF File)"); }), 9);
    EXPECT_EQ(gifFile(), u"(GIF File)");
    EXPECT_FALSE(get(u"Enabled").toBool());
    // The flag is still up: the next marker acts.
    gifFile(u"(No GIF)");
    EXPECT_EQ(gifFile(), u"(No GIF)");
    gifFile(u"(GIF File)");
    EXPECT_EQ(gifFile(), u"(No GIF)");
}

TEST_F(DataProperties, AMarkerAssignedWhilePlayingHoldsTheTimerOffAndGivesItBack) {
    host();
    const Bytes first = animation({10, 10, 10, 10});
    load(first);
    put(u"Enabled", Variant(true));
    h->advance(30 + 100);
    ASSERT_EQ(stepFrames(), (std::vector<std::int32_t>{1, 2}));
    // Raise the flag on a second control, then assign the marker to this one while it plays.
    Host& other = anotherHost();
    other.MottletView1().call(u"Clear");
    put(u"FileData", Variant(ByteArray(animation({30, 30, 30}))));
    gifFile(u"(GIF File)");
    EXPECT_TRUE(get(u"Enabled").toBool());
    EXPECT_EQ(frames(), 3);
    h->advance(100);
    EXPECT_EQ(stepFrames(), (std::vector<std::int32_t>{1, 2, 1}));
    EXPECT_EQ(surfacePixel(5, 5), colourOf(1));
}

TEST_F(DataProperties, ClearOnOneControlLetsNoGifClearASecondOne) {
    host();
    load(animation({10, 10}));
    lowerPermission();
    load(animation({10, 10}));
    Host& other = anotherHost();
    // load() ended with the flag lowered; Clear on the other control raises it.
    other.MottletView1().call(u"Clear");
    gifFile(u"(No GIF)");
    EXPECT_EQ(frames(), 0);
    EXPECT_EQ(gifFile(), u"(No GIF)");
    // ... and this assignment lowered it again.
    other.MottletView1().put(u"FileData", Variant(ByteArray(animation({10}))));
    other.MottletView1().put(u"GifFile", Variant(u"(GIF File)"));
    EXPECT_EQ(other.MottletView1().get(u"Frames").toI4(), 0);
}

TEST_F(DataProperties, TheReportingPropertiesDescribeTheGif) {
    host();
    testsupport::GifBuilder b;
    b.screen(28, 18).globalTable(palette()).comment("made for the lesson").comment(", twice");
    b.image(testsupport::ImageBlock::filled(20, 10, 1, 3)).image(testsupport::ImageBlock::filled(8, 4, 2, 3));
    load(b.trailer().bytes());
    EXPECT_EQ(frames(), 2);
    EXPECT_EQ(get(u"GifVersion").toString(), u"GIF89a");
    EXPECT_EQ(get(u"GifComment").toString(), u"made for the lesson, twice");
    EXPECT_EQ(get(u"GifWidth").toI4(), 28);
    EXPECT_EQ(get(u"GifHeight").toI4(), 18);
}

TEST_F(DataProperties, AssigningAReportingPropertyShowsTheBoxWhileTheAnimationTicksOn) {
    host();
    load(animation({10, 10, 10}));
    put(u"Enabled", Variant(true));
    h->advance(30);
    const struct {
        const char16_t* member;
        Variant value;
    } cases[] = {
        {u"Frames", Variant(std::int32_t{5})},          {u"GifVersion", Variant(u"GIF87a")},
        {u"GifComment", Variant(u"nothing")},            {u"GifWidth", Variant(std::int32_t{1})},
        {u"GifHeight", Variant(std::int32_t{1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::com::toUtf8(c.member));
        const Variant before = get(c.member);
        const std::size_t steps = form_->steps.size();
        h->answerBoxes({{platform::forms::vbOK, 500}});
        EXPECT_EQ(errorOf([&] { put(c.member, c.value); }), 0);
        ASSERT_FALSE(h->boxes().empty());
        const auto& box = h->boxes().back();
        EXPECT_EQ(box.text, u"Property is read only!");
        EXPECT_EQ(box.title, u"Waring");
        EXPECT_EQ(box.style, platform::forms::vbOKOnly | platform::forms::vbCritical);
        EXPECT_TRUE(Variant::sameValue(get(c.member), before));
        // Five frames of 100 ms went by while the box was open.
        EXPECT_EQ(form_->steps.size(), steps + 5);
    }
    EXPECT_EQ(h->boxes().size(), 5u);
}

TEST_F(DataProperties, FileDataTakesOnlyAByteArrayWithBytesInIt) {
    host();
    load(animation({10, 10}));
    const auto& changes = watchChanges();
    EXPECT_EQ(errorOf([&] { put(u"FileData", Variant(u"GIF89a")); }), 13);
    EXPECT_EQ(errorOf([&] { put(u"FileData", Variant(std::int32_t{7})); }), 13);
    EXPECT_EQ(errorOf([&] { put(u"FileData", Variant::null()); }), 13);
    EXPECT_EQ(errorOf([&] { put(u"FileData", Variant(ByteArray())); }), 9);
    EXPECT_TRUE(changes.empty());
    // The bytes held are those of before: the marker parses them again.
    call(u"Clear");
    EXPECT_EQ(errorOf([&] { gifFile(u"(GIF File)"); }), 9);  // Clear emptied them
}

TEST_F(DataProperties, FileDataWithAnotherLowerBoundIsTakenFromItsFirstByte) {
    host();
    call(u"Clear");
    put(u"FileData", Variant(ByteArray(animation({10, 10, 10}), 5)));
    gifFile(u"(GIF File)");
    EXPECT_EQ(frames(), 3);
    // The stored set keeps them from 0.
    auto bag = view().saveStored();
    auto stored = bag->find(u"FileData");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->toByteArray().lbound(), 0);
}

TEST_F(DataProperties, FileDataCanOnlyBeAssigned) {
    host();
    EXPECT_EQ(errorOf([&] { get(u"FileData"); }), 438);
    // Through the dispatch id as well.
    EXPECT_EQ(errorOf([&] { view().get(DISPID_FileData); }), 438);
}

TEST_F(DataProperties, SurfaceEventsComeWhateverEnabledHoldsAndWithoutAGif) {
    host();
    h->click(*form_, view());
    h->doubleClick(*form_, view());
    h->key(*form_, 'A', platform::forms::vbShiftMask);
    h->type(*form_, u"q");
    ASSERT_GE(form_->events.size(), 7u);
    // The middle of a 70 x 61 pixel control with a border of 2: (33, 28.5) inside.
    EXPECT_EQ(form_->events[0], "MouseMove 0 0 33 28.5");
    EXPECT_EQ(form_->events[1], "MouseDown 1 0 33 28.5");
    EXPECT_EQ(form_->events[2], "MouseUp 1 0 33 28.5");
    EXPECT_EQ(form_->events[3], "Click");
    const auto has = [&](const std::string& e) {
        return std::find(form_->events.begin(), form_->events.end(), e) != form_->events.end();
    };
    EXPECT_TRUE(has("DblClick"));
    EXPECT_TRUE(has("KeyDown 65 1"));
    EXPECT_TRUE(has("KeyUp 65 1"));
    EXPECT_TRUE(has("KeyPress 113"));
}

TEST_F(DataProperties, AKeyAsciiTheHostChangesComesBackThroughTheControl) {
    host();
    form_->onKeyPress = [](short& KeyAscii) { KeyAscii = 0; };
    short key = 'q';
    view().activeControl()->Char(key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(form_->events.back(), "KeyPress 113");
}

TEST_F(DataProperties, TheAboutEntryAnswersToItsStandardDispatchIdAndShowsTheAboutBox) {
    host();
    EXPECT_EQ(platform::com::dispIdOf(view().Object().get(), u"ShowAboutBox"), platform::com::DISPID_ABOUTBOX);
    bool shown = false;
    h->onModal([&] {
        for (platform::forms::Form* f : platform::forms::loadedForms())
            if (f->Caption() == u"About") {
                shown = true;
                h->closeBox(*f);
            }
    });
    EXPECT_EQ(errorOf([&] { view().call(platform::com::DISPID_ABOUTBOX); }), 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(h->boxes().empty());
    EXPECT_TRUE(h->dialogs().empty());
}

}  // namespace
}  // namespace mottlet::scenario
