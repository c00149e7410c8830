#pragma once
// The built program run as a user runs it: a process of its own on the test's display, with
// the test's environment (its registry among it). Whatever is still running when the object
// goes is killed.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace velmora::testing {

class ProgramUnderTest {
public:
    explicit ProgramUnderTest(std::vector<std::string> argv);
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    bool started() const { return pid_ > 0; }
    // False once the process has ended; its status is kept then.
    bool running();
    // The exit status of a process that ended normally; nothing while it runs or after a signal.
    std::optional<int> exitStatus() const { return status_; }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    std::optional<int> status_;
};

}  // namespace velmora::testing
