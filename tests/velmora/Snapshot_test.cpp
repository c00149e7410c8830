// Form2 as it first shows, painted headless: the snapshot is written beside the tests' programs
// and compared at key pixels with the one kept in the repository.
#include <filesystem>

#include "platform/com/Strings.h"
#include "platform/forms/App.h"
#include "platform/headless/Snapshot.h"
#include "tests/velmora/LessonFixture.h"

namespace velmora::testing {
namespace {

using SnapshotTest = CoursewareTest;

struct KeyPixel {
    const char* what;
    int x, y;
};

// Client pixels of the 800 x 600 screen; the panel's origin is (80, 60).
const KeyPixel kKeyPixels[] = {
    {"the black form left of the panel", 40, 300},
    {"the black form below the panel", 400, 570},
    {"the panel's stage", 380, 330},
    {"the panel's console", 650, 140},
    {"the ball's centre", 80 + 59 + 12, 60 + 50 + 12},
    {"the start line past the ball", 80 + 200, 60 + 62},
    {"the stopwatch's border", 80 + 350, 60 + 55},
    {"the Flash button's face", 80 + 535, 60 + 48},
    {"the Start button's face", 80 + 535, 60 + 250},
    {"the exit button's face", 80 + 610, 60 + 8},
    {"the title strip", 80 + 60, 60 + 462},
    {"the emblem's first frame", 80 + 8 + 14, 60 + 456 + 9},
    {"the emblem's corner", 80 + 8, 60 + 456},
};

TEST_F(SnapshotTest, Form2AtStartLooksAsTheKeptPicture) {
    startLesson();
    auto shot = h->snapshot(*f);
    ASSERT_EQ(shot.width(), 800);
    ASSERT_EQ(shot.height(), 600);
    auto out = std::filesystem::path(platform::com::toUtf8(platform::forms::App().Path)) /
               "velmora_form2_start.png";
    EXPECT_TRUE(shot.savePng(out.string()));

    // Pixels whose meaning the layout fixes.
    EXPECT_EQ(shot.pixel(40, 300), 0x000000u);
    EXPECT_EQ(shot.pixel(80 + 200, 60 + 62), 0xC0C0C0u);  // the start line, silver
    for (int k = 1; k <= 4; ++k) EXPECT_NE(shot.pixel(80 + 100, 60 + 100 + 60 * k), 0x7E98FCu);

    auto kept = platform::headless::Snapshot::loadPng(KEPT_SNAPSHOT);
    ASSERT_TRUE(kept) << "no kept snapshot at " << KEPT_SNAPSHOT << "; this run's is at " << out;
    for (auto& p : kKeyPixels) EXPECT_EQ(shot.pixel(p.x, p.y), kept->pixel(p.x, p.y)) << p.what;
}

}  // namespace
}  // namespace velmora::testing
