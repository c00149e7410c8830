#include "tests/velmora/LessonFixture.h"

#include "courseware/demo/OutsideControls.h"
#include "courseware/intro/Winmm.h"
#include "platform/forms/Forms.h"
#include "platform/media/Sound.h"
#include "tests/velmora/StandIn.h"

namespace velmora::testing {

namespace forms = platform::forms;

std::vector<SoundRequest>& soundRequests() {
    static std::vector<SoundRequest> requests;
    return requests;
}

namespace {
bool recordSound(const char* path, unsigned flags) {
    soundRequests().push_back({path ? path : "", flags});
    return true;
}
}  // namespace

void CoursewareTest::SetUp() {
    h = &platform::headless::install();
    forms::setObjectCreator(createStandIn);
    handedOver().clear();
    soundRequests().clear();
    sndPlaySoundA = &recordSound;
}

void CoursewareTest::TearDown() {
    forms::resetForms();
    forms::setObjectCreator(nullptr);
    sndPlaySoundA = &platform::media::sndPlaySoundA;
}

Form1& CoursewareTest::startProgram() {
    auto& intro = forms::instance<Form1>();
    intro.Show();
    return intro;
}

Form2& CoursewareTest::startLesson() {
    auto& intro = startProgram();
    intro.dispatchEvent(intro.control<forms::OleControl>(u"AresButton1"), u"Click", {});
    f = &forms::instance<Form2>();
    return *f;
}

void CoursewareTest::press(std::u16string_view name) {
    auto& b = button(name);
    if (!b.Enabled()) return;  // a disabled button raises no click
    f->dispatchEvent(b, u"Click", {});
}

void CoursewareTest::tick(std::u16string_view name) { h->advance(timer(name).Interval()); }

void CoursewareTest::ticks(std::u16string_view name, int count) {
    for (int i = 0; i < count; ++i) tick(name);
}

forms::Line& CoursewareTest::line(std::u16string_view name, int index) {
    return f->control<forms::Line>(name, index);
}
forms::Line& CoursewareTest::line(std::u16string_view name) { return f->control<forms::Line>(name); }
forms::Label& CoursewareTest::label(std::u16string_view name, int index) {
    return f->control<forms::Label>(name, index);
}
forms::Label& CoursewareTest::label(std::u16string_view name) {
    return f->control<forms::Label>(name);
}
forms::Timer& CoursewareTest::timer(std::u16string_view name) {
    return f->control<forms::Timer>(name);
}
forms::OleControl& CoursewareTest::button(std::u16string_view name) {
    return f->control<forms::OleControl>(name);
}
std::u16string CoursewareTest::caption(std::u16string_view name) { return Text(button(name)); }

}  // namespace velmora::testing
