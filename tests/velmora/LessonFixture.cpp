/*
 * Sets up what each courseware test runs on and drives the forms for it. Once per test program the
 * control libraries are registered by child processes; then SetUp installs the headless backend,
 * decides who creates each hosted control, empties the two logs and puts a recorder in place of
 * the sound call. The helpers that take a control name work through f, which is null until
 * startLesson has run, so a test calls that first. TearDown resets the forms and puts the sound
 * call back.
 */
#include "tests/velmora/LessonFixture.h"

#include <spawn.h>
#include <sys/wait.h>

#include "courseware/demo/OutsideControls.h"
#include "platform/com/ClassCreation.h"
#include "platform/com/TestRegistry.h"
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
    // A null path is stored as an empty string, because a std::string can't be built from a null
    // pointer.
    soundRequests().push_back({path ? path : "", flags});
    return true;
}

int run(std::vector<std::string> argv) {
    // The pointers lead into argv's own strings, which stay alive until the child has been waited
    // for. posix_spawn needs the closing null to find the end of the list.
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and gives -1, as a failed spawn does, so 0 stands
    // for a normal, successful exit.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ProgramLibraries : public ::testing::Environment {
public:
    void SetUp() override {
        const std::string bin = PROGRAM_FOLDER;
        for (const char* lib : {"Mottlet.ocx", "ARESBUTTONPRO.OCX", "Flash.ocx", "msdxm.ocx"})
            ASSERT_EQ(run({bin + "/regsvr", bin + "/" + lib}), 0) << lib;
    }

private:
    platform::com::testing::TestRegistry registry_;
};

// Runs during static initialisation, before the tests start, as googletest requires of a global
// environment. Googletest owns the object and deletes it.
[[maybe_unused]] const auto* const kLibraries =
    ::testing::AddGlobalTestEnvironment(new ProgramLibraries);
}  // namespace

void CoursewareTest::SetUp() {
    h = &platform::headless::install();
    // The creator captures this, so TearDown has to remove it before the fixture is destroyed.
    forms::setObjectCreator([this](const platform::com::CLSID& clsid,
                                   const platform::com::IID& iid, void** out) {
        if (recorded_.count(clsid)) return createStandIn(clsid, iid, out);
        return platform::com::CoCreateInstance(clsid, nullptr, iid, out);
    });
    // Both logs are function statics that outlive a test; without this, entries from the last test
    // would show up in the next.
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
    h->click(intro, intro.control<forms::OleControl>(u"AresButton1"));
    f = &forms::instance<Form2>();
    return *f;
}

void CoursewareTest::press(std::u16string_view name) { h->click(*f, button(name)); }

// The interval is read afresh at each call, so ticks() follows a timer that changes its own
// interval between two ticks.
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
