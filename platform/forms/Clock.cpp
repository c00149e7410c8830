/*
 * The real clock measures intervals on the steady clock, which changes of the system time do not
 * disturb, and the virtual one derives its wall time from its own milliseconds.
 */
#include "platform/forms/Clock.h"

namespace platform::forms {

std::int64_t RealClock::now() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::time_t RealClock::wallTime() const { return std::time(nullptr); }

VirtualClock::VirtualClock() : wallBase_(std::time(nullptr)) {}

std::time_t VirtualClock::wallTime() const {
    // Whole seconds only: 1999 ms after the base was set adds 1.
    return wallBase_ + static_cast<std::time_t>((now_ - wallBaseAt_) / 1000);
}

}  // namespace platform::forms
