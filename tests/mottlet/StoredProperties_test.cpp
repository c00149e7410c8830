// The stored set MottletViewProps through the host's form data: a newly placed control, a set
// read in full from lower-case keys, the reading that ends silently at its first error, and a
// save that loads back the same six values.
#include "tests/mottlet/MottletScenario.h"

#include <fstream>
#include <iterator>

#include "platform/com/PropertyBag.h"
#include "platform/forms/Forms.h"
#include "platform/com/Strings.h"

namespace mottlet::scenario {
namespace {

using platform::com::Variant;

// Each test opens a control from a stored set, or from nothing, then compares what it reports with
// what it saves.
class StoredProperties : public MottletScenario {
protected:
    // The text is spliced into the stored group, so each key needs its own line ending in a
    // newline.
    Host& stored(const std::string& lines) { return host(HostOptions::storedSet(lines)); }

    // What the control reports of itself.
    struct State {
        std::u16string gifFile;
        bool autosize = false;
        bool stretch = false;
        std::int32_t border = 0;
        bool enabled = false;
        std::int32_t frames = 0;
        friend bool operator==(const State&, const State&) = default;
    };
    // The initialiser fills State by position, so the order here must follow the fields. The
    // defaulted comparison then lets one EXPECT_EQ cover all six values.
    State state() {
        return {get(u"GifFile").toString(), get(u"Autosize").toBool(), get(u"Stretch").toBool(),
                get(u"BorderStyle").toI4(), get(u"Enabled").toBool(), get(u"Frames").toI4()};
    }
    // The keys the control writes when its host saves it, its own extent entries left out.
    std::vector<std::u16string> savedKeys() {
        // Keys keep the order the bag lists them in, and the tests compare whole vectors, so a
        // change in the order of writing fails them too.
        std::vector<std::u16string> keys;
        // The local keeps the bag alive for the whole loop over its entries.
        const auto bag = view().saveStored();
        for (const auto& [key, value] : bag->entries())
            if (key != u"_extentx" && key != u"_extenty") keys.push_back(key);
        return keys;
    }
    // This relies on FileData being among the saved keys, since the found entry is used without a
    // check. The tests expect that key even from an empty control.
    std::size_t savedBytes() { return view().saveStored()->find(u"FileData")->toByteArray().size(); }
};

std::string fileDataLine(const Bytes& gif) { return "      filedata = bytes hex \"" + hex(gif) + "\"\n"; }

TEST_F(StoredProperties, ANewlyPlacedControlStartsEmptyAndSavesItsBytesAlone) {
    host();
    EXPECT_EQ(state(), (State{u"(No GIF)", false, false, 1, false, 0}));
    EXPECT_EQ(savedKeys(), (std::vector<std::u16string>{u"FileData"}));
    EXPECT_EQ(savedBytes(), 0u);
}

TEST_F(StoredProperties, ASetWithLowerCaseKeysIsReadInFullAndPlaysWithoutAChangeReport) {
    // Three delays make three frames. A delay counts hundredths of a second, so 10 is 100 ms.
    const Bytes gif = animation({10, 10, 10});
    // Enabled stands before Autosize and BorderStyle here, although the control reads it last:
    // values are fetched by name, not in the order of the text.
    stored(fileDataLine(gif) +
           "      giffile = str \"(GIF File)\"\n      enabled = bool True\n"
           "      autosize = bool True\n      borderstyle = i2 0\n");
    EXPECT_EQ(state(), (State{u"(GIF File)", true, false, 0, true, 3}));
    EXPECT_FALSE(view().dirty());
    // Sized to the GIF: 28 x 18 pixels with no border.
    EXPECT_EQ(view().Width(), 420);
    // Sizes are in twips, 15 to a pixel: 28 * 15 = 420 and 18 * 15 = 270.
    EXPECT_EQ(view().Height(), 270);
    // Frame 1 stays as the still picture beneath the animation, which starts at frame 1.
    EXPECT_EQ(surfacePixel(5, 5), colourOf(1));
    // The first step comes 30 ms after loading and the next one frame delay later, at 130 ms, so
    // exactly two steps are seen.
    h->advance(30 + 100);
    EXPECT_EQ(stepFrames(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(surfacePixel(5, 5), colourOf(2));
}

TEST_F(StoredProperties, TheReadingEndsSilentlyAtItsFirstError) {
    const Bytes gif = animation({10, 10});
    const std::string bytes = fileDataLine(gif);
    const std::string marker = "      giffile = str \"(GIF File)\"\n";
    const std::string rest = "      autosize = bool True\n      borderstyle = i2 0\n";
    const std::string late = "      stretch = bool True\n      enabled = bool True\n";
    // The number opening each row name is the step that fails: 1 FileData, 2 GifFile, 3 Autosize,
    // 4 BorderStyle, 5 the parse of the bytes, 6 Stretch, 7 Enabled. Values read before that step
    // stay, and later ones keep their defaults even when the set holds good values for them.
    const struct {
        const char* row;
        std::string lines;
        State want;
        // Bytes are kept from step 2 on, even when they do not parse: the stream cut by 20 bytes
        // is saved back at that shorter length.
        std::size_t bytesKept;
    } rows[] = {
        {"1: no FileData", marker + rest + late, {u"", false, false, 1, false, 0}, 0},
        {"1: FileData of text", "      filedata = str \"GIF89a\"\n" + marker + rest, {u"", false, false, 1, false, 0}, 0},
        {"2: GifFile of Null", bytes + "      giffile = null\n" + rest + late, {u"", false, false, 1, false, 0},
         gif.size()},
        {"3: Autosize of text", bytes + marker + "      autosize = str \"maybe\"\n" + late,
         {u"(GIF File)", false, false, 1, false, 0}, gif.size()},
        {"4: BorderStyle out of 16 bits", bytes + marker + "      autosize = bool True\n      borderstyle = i4 70000\n",
         {u"(GIF File)", true, false, 1, false, 0}, gif.size()},
        {"4: BorderStyle refused", bytes + marker + "      autosize = bool True\n      borderstyle = i2 5\n",
         {u"(GIF File)", true, false, 1, false, 0}, gif.size()},
        {"5: a damaged stream", fileDataLine(Bytes(gif.begin(), gif.end() - 20)) + marker + rest + late,
         {u"(GIF File)", true, false, 0, false, 0}, gif.size() - 20},
        {"5: no GIF signature", "      filedata = bytes hex \"48656C6C6F2C20776F726C64\"\n" + marker + rest + late,
         {u"(GIF File)", true, false, 0, false, 0}, 12},
        {"6: Stretch of text", bytes + marker + "      borderstyle = i2 0\n      stretch = str \"maybe\"\n"
                                                   "      enabled = bool True\n",
         {u"(GIF File)", false, false, 0, false, 2}, gif.size()},
        {"7: Enabled of text", bytes + marker + "      borderstyle = i2 0\n      stretch = bool True\n"
                                                   "      enabled = str \"maybe\"\n",
         {u"(GIF File)", false, true, 0, false, 2}, gif.size()},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        stored(r.lines);
        EXPECT_EQ(state(), r.want);
        EXPECT_EQ(savedBytes(), r.bytesKept);
        // Silent means no message box, and no playback either: 100 ms is well past the first step
        // at 30 ms. Even row 7, with two frames parsed, stays still because Enabled was never
        // taken.
        EXPECT_TRUE(h->boxes().empty());
        h->advance(100);
        EXPECT_TRUE(form_->steps.empty());
        // The rows share one fixture, so each form is unloaded before the next row opens its own.
        platform::forms::Unload(*form_);
    }
}

TEST_F(StoredProperties, ASaveThenALoadGivesBackTheSixValues) {
    host();
    load(animation({10, 10, 10}));
    put(u"Stretch", Variant(true));
    put(u"BorderStyle", Variant(std::int32_t{0}));
    put(u"Enabled", Variant(true));
    // Autosize is missing because it still has its default of false. BorderStyle is written
    // because 0 differs from its default of 1.
    EXPECT_EQ(savedKeys(),
              (std::vector<std::u16string>{u"FileData", u"GifFile", u"Enabled", u"Stretch", u"BorderStyle"}));
    const State before = state();
    // Taken before reopening, so the second save can be compared byte for byte, which also catches
    // differences that the six values do not show.
    const auto savedBag = view().saveStored()->toBytes();
    reopen();
    EXPECT_EQ(state(), before);
    EXPECT_EQ(view().saveStored()->toBytes(), savedBag);
    // Playback resumes from the stored Enabled alone. 30 ms is just enough for the first step.
    h->advance(30);
    EXPECT_EQ(stepFrames(), (std::vector<std::int32_t>{1}));
}

TEST_F(StoredProperties, StretchAndAutosizeMayBothComeBackTrue) {
    // The reading takes each flag by itself. Assigning Stretch while Autosize is on leaves it
    // false, even though it was true before the assignment.
    stored(fileDataLine(animation({10, 10})) + "      autosize = bool True\n      stretch = bool True\n");
    EXPECT_TRUE(get(u"Autosize").toBool());
    EXPECT_TRUE(get(u"Stretch").toBool());
    // The assignment would not have allowed it.
    put(u"Stretch", Variant(true));
    EXPECT_FALSE(get(u"Stretch").toBool());
}

TEST_F(StoredProperties, ABorderStyleOfFiveEndsTheReadingBeforeTheParse) {
    // The bytes hold two good frames, yet Frames stays 0 because BorderStyle is read before they
    // are parsed. The refused 5 leaves the default border of 1.
    stored(fileDataLine(animation({10, 10})) + "      borderstyle = i2 5\n");
    EXPECT_EQ(get(u"Frames").toI4(), 0);
    EXPECT_EQ(get(u"BorderStyle").toI4(), 1);
}

TEST_F(StoredProperties, AStoredGifWithTheNoGifMarkerIsShownAndPlays) {
    // With no giffile key the marker keeps its default and the reading goes on. Frames and
    // playback depend on the bytes, not on the marker.
    stored(fileDataLine(animation({10, 10})) + "      enabled = bool True\n");
    EXPECT_EQ(get(u"GifFile").toString(), u"(No GIF)");
    EXPECT_EQ(get(u"Frames").toI4(), 2);
    h->advance(30 + 100);
    EXPECT_EQ(stepFrames(), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(StoredProperties, AOneFrameGifStoredRunningRedrawsItsFrameOnEveryTick) {
    stored(fileDataLine(animation({5})) + "      giffile = str \"(GIF File)\"\n      enabled = bool True\n");
    EXPECT_TRUE(get(u"Enabled").toBool());
    // A delay of 5 is 50 ms, so the ticks fall at 30, 80 and 130 ms and each draws frame 1 again.
    h->advance(30 + 50 + 50);
    EXPECT_EQ(stepFrames(), (std::vector<std::int32_t>{1, 1, 1}));
    // The assignment does nothing for fewer than two frames: it does not stop it.
    put(u"Enabled", Variant(false));
    EXPECT_TRUE(get(u"Enabled").toBool());
}

TEST_F(StoredProperties, AClearedControlSavesEmptyBytesAndNoMarker) {
    host();
    load(animation({10, 10}));
    call(u"Clear");
    EXPECT_EQ(savedKeys(), (std::vector<std::u16string>{u"FileData"}));
    EXPECT_EQ(savedBytes(), 0u);
    // Its reading ends at the parse, with the marker and border back.
    put(u"BorderStyle", Variant(std::int32_t{0}));
    reopen();
    EXPECT_EQ(state(), (State{u"(No GIF)", false, false, 0, false, 0}));
}

TEST_F(StoredProperties, TheCoursewaresEmblemComesUpSizedWithItsSevenFrames) {
    std::ifstream in(VELMORA_EMBLEM_GIF, std::ios::binary);
    const Bytes emblem{std::istreambuf_iterator<char>(in), {}};
    // A file that cannot be opened reads as no bytes, so the test stops here rather than failing
    // later on sizes and frames.
    ASSERT_EQ(emblem.size(), 2676u);
    HostOptions o = HostOptions::storedSet(fileDataLine(emblem) +
                                           "      giffile = str \"(GIF File)\"\n      enabled = bool True\n"
                                           "      autosize = bool True\n      borderstyle = i2 0\n");
    // The host gives no size of its own, which leaves the stored extents and Autosize to decide
    // it.
    o.withSize = false;
    // Extents are in hundredths of a millimetre. At 96 pixels an inch, 28 * 2540 / 96 is about 741
    // and 18 * 2540 / 96 about 476.
    o.stored = "      _extentx = i4 741\n      _extenty = i4 476\n" + o.stored;
    host(o);
    EXPECT_EQ(view().Width(), 420);
    EXPECT_EQ(view().Height(), 270);
    EXPECT_EQ(get(u"Frames").toI4(), 7);
    EXPECT_EQ(get(u"GifWidth").toI4(), 28);
    EXPECT_EQ(get(u"GifHeight").toI4(), 18);
    // The first step is at 30 ms and one follows every 500 ms, so the eighth falls at 3530 ms and
    // wraps round to frame 1.
    h->advance(30 + 7 * 500);
    EXPECT_EQ(stepFrames(), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 1}));
}

}  // namespace
}  // namespace mottlet::scenario
