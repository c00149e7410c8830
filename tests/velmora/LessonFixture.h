#pragma once
// The courseware on the headless backend: the program started as the run time starts it, the
// intro passed, and the demonstration screen shown, with helpers that press its buttons and run
// its timers tick by tick on the virtual clock.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/com/Guid.h"

#include "courseware/demo/Form2.h"
#include "courseware/intro/Form1.h"
#include "platform/headless/HeadlessBackend.h"

namespace velmora::testing {

// What the program asked the sound call to play.
struct SoundRequest {
    std::string path;
    unsigned flags = 0;
};
std::vector<SoundRequest>& soundRequests();

// The program's control libraries, registered once per test program by regsvr into a registry
// of the program's own, as ./scripts/run registers them; hosted controls then come through COM.
class CoursewareTest : public ::testing::Test {
protected:
    // Classes that a recording stand-in (StandIn.h) plays instead of the real control.
    explicit CoursewareTest(std::set<platform::com::CLSID> recorded = {})
        : recorded_(std::move(recorded)) {}
    void SetUp() override;
    void TearDown() override;

    // Loads and shows the intro, as the program's entry does.
    Form1& startProgram();
    // The intro passed: the demonstration screen shown.
    Form2& startLesson();

    // A click on a button of Form2, as the user gives it.
    void press(std::u16string_view button);
    // Moves the clock on to the named timer's next tick (its interval as it stands).
    void tick(std::u16string_view timer);
    void ticks(std::u16string_view timer, int count);

    platform::forms::Line& line(std::u16string_view name, int index);
    platform::forms::Line& line(std::u16string_view name);
    platform::forms::Label& label(std::u16string_view name, int index);
    platform::forms::Label& label(std::u16string_view name);
    platform::forms::Timer& timer(std::u16string_view name);
    platform::forms::OleControl& button(std::u16string_view name);
    std::u16string caption(std::u16string_view button);

    platform::headless::HeadlessBackend* h = nullptr;
    Form2* f = nullptr;

private:
    std::set<platform::com::CLSID> recorded_;
};

inline const platform::com::CLSID kFlashPlayer =
    platform::com::makeGuid("{D27CDB6E-AE6D-11CF-96B8-444553540000}");
inline const platform::com::CLSID kMediaPlayer =
    platform::com::makeGuid("{22D6F312-B0F6-11D0-94AB-0080C74C7E95}");

}  // namespace velmora::testing
