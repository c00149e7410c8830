// The emblem on Form2: the instance of Mottlet that the form creates from its stored set, with
// the whole GIF inside the form data, animating from the form's load on.
#include "control/gif/GifState.h"
#include "platform/gdi/Bitmap.h"
#include "platform/forms/Forms.h"
#include "tests/velmora/LessonFixture.h"

namespace velmora::testing {
namespace {

namespace forms = platform::forms;

using EmblemTest = CoursewareTest;

forms::OleControl& emblemOf(Form2& demo) { return demo.control<forms::OleControl>(u"MottletView2"); }

std::vector<std::uint32_t> surfaceOf(forms::OleControl& emblem) {
    const auto* b = platform::gdi::bitmapOf(emblem.activeControl()->SurfaceBitmap());
    return b ? b->pixels : std::vector<std::uint32_t>{};
}

TEST_F(EmblemTest, ItsStoredBytesWalkToSevenFramesOfHalfASecondAndItComesUpAtTheGifsSize) {
    startProgram();
    auto& emblem = emblemOf(forms::instance<Form2>());
    EXPECT_EQ(emblem.Left(), 120);
    EXPECT_EQ(emblem.Top(), 6840);
    EXPECT_EQ(emblem.Width(), 420);
    EXPECT_EQ(emblem.Height(), 270);
    EXPECT_EQ(emblem.TabIndex(), 1);
    EXPECT_EQ(emblem.get(u"Frames").toI4(), 7);
    EXPECT_EQ(emblem.get(u"GifVersion").toString(), u"GIF89a");
    EXPECT_EQ(emblem.get(u"GifComment").toString().size(), 118u);
    EXPECT_EQ(emblem.get(u"GifWidth").toI4(), 28);
    EXPECT_EQ(emblem.get(u"GifHeight").toI4(), 18);
    EXPECT_EQ(emblem.get(u"GifFile").toString(), u"(GIF File)");
    EXPECT_TRUE(emblem.get(u"Enabled").toBool());
    EXPECT_TRUE(emblem.get(u"Autosize").toBool());
    EXPECT_FALSE(emblem.get(u"Stretch").toBool());
    EXPECT_EQ(emblem.get(u"BorderStyle").toI4(), 0);

    // The bytes as the control gives them back to its host.
    auto bag = emblem.saveStored();
    const auto* data = bag->find(u"FileData");
    ASSERT_NE(data, nullptr);
    auto bytes = data->toByteArray();
    EXPECT_EQ(bytes.lbound(), 0);
    EXPECT_EQ(bytes.bytes.size(), 2676u);
    mottlet::GifState gif;
    gif.mFileBytes.Bytes = bytes.bytes;
    ASSERT_TRUE(gif.ParseGifStream());
    EXPECT_EQ(gif.mFrames, 7);
    EXPECT_EQ(gif.mFrameDelay, std::vector<std::int32_t>(7, 50));
    EXPECT_EQ(gif.mGifComment.size(), 118u);
    EXPECT_EQ(gif.mGifWidth, 28);
    EXPECT_EQ(gif.mGifHeight, 18);
}

TEST_F(EmblemTest, ItAnimatesHiddenBeforeTheIntroIsFirstShownAndLoopsForEver) {
    auto& intro = forms::instance<Form1>();
    intro.Show();
    auto& demo = forms::instance<Form2>();
    ASSERT_TRUE(demo.loaded());
    ASSERT_FALSE(demo.Visible());
    auto& emblem = emblemOf(demo);
    // Frame k of the control's own export, as the animation should show it.
    auto frame = [&](int k) {
        auto picture = emblem.call(u"GetFrame", {platform::com::Variant(std::int32_t{k})})
                           .toUnknown()
                           .as<platform::gdi::IPicture>();
        const auto* b = picture ? platform::gdi::bitmapOf(picture->Handle()) : nullptr;
        return b ? b->pixels : std::vector<std::uint32_t>{};
    };
    ASSERT_EQ(frame(1).size(), 28u * 18u);
    EXPECT_EQ(surfaceOf(emblem), frame(1));  // the still picture, from the parse
    // The first tick comes 30 ms after the load; each frame then stays for its 0.5 s.
    h->advance(31);
    for (int turn = 0; turn < 2; ++turn)
        for (int k = 1; k <= 7; ++k) {
            EXPECT_EQ(surfaceOf(emblem), frame(k)) << "turn " << turn << " frame " << k;
            h->advance(500);
        }
    EXPECT_FALSE(demo.Visible());
}

}  // namespace
}  // namespace velmora::testing
