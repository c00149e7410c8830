// The program's End: the players enrolled, and the sound thread.
#include "platform/media/Shutdown.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/media/SoundPlayer.h"
#include "platform/media/Stoppable.h"

namespace platform::media {

namespace {

// Lives for the whole process: streaming threads and the exit handler may reach it late.
struct Enrolment {
    std::mutex mutex;
    std::vector<Stoppable*> players;
    bool shuttingDown = false;
};
Enrolment& enrolment() {
    static auto* e = new Enrolment;
    return *e;
}

void shutdownAtExit() {
    shutdown();
}

}  // namespace

void armShutdownAtExit() {
    static std::once_flag armed;
    std::call_once(armed, [] { std::atexit(shutdownAtExit); });
}

void enrol(Stoppable* s) {
    auto& e = enrolment();
    std::lock_guard lock(e.mutex);
    e.players.push_back(s);
}

void withdraw(Stoppable* s) {
    auto& e = enrolment();
    std::lock_guard lock(e.mutex);
    std::erase(e.players, s);
}

bool shuttingDown() {
    auto& e = enrolment();
    std::lock_guard lock(e.mutex);
    return e.shuttingDown;
}

void shutdown() {
    auto& e = enrolment();
    std::vector<Stoppable*> players;
    {
        std::lock_guard lock(e.mutex);
        if (e.shuttingDown) return;
        e.shuttingDown = true;
        players = e.players;
    }
    for (Stoppable* p : players) p->stopForShutdown();
    SoundPlayer::shutdown();
}

}  // namespace platform::media
