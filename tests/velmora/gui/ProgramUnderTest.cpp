/*
 * Starts a child process with posix_spawn and follows it with waitpid: running() polls without
 * blocking and reaps the child, after which ended_ stops any further wait or kill on that pid.
 */
#include "tests/velmora/gui/ProgramUnderTest.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace velmora::testing {

ProgramUnderTest::ProgramUnderTest(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    if (posix_spawn(&pid_, args[0], nullptr, nullptr, args.data(), environ) != 0) pid_ = -1;
}

ProgramUnderTest::~ProgramUnderTest() {
    if (pid_ > 0 && running()) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

bool ProgramUnderTest::running() {
    if (pid_ <= 0 || ended_) return false;
    int status = 0;
    pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == 0) return true;
    ended_ = true;
    // A child ended by a signal fails WIFEXITED, so status_ stays empty.
    if (r == pid_ && WIFEXITED(status)) status_ = WEXITSTATUS(status);
    return false;
}

}  // namespace velmora::testing
