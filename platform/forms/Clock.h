#pragma once
// The message loop's two clocks: the real one (desktop) and a virtual one that tests advance by
// exact milliseconds, so that every timed behaviour can be asserted tick by tick.
#include <chrono>
#include <cstdint>
#include <ctime>

namespace platform::forms {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic scale; only differences matter.
    virtual std::int64_t now() const = 0;
    // The wall-clock time of day, seconds since the epoch, for the run time's Time and Now.
    virtual std::time_t wallTime() const = 0;
};

class RealClock final : public Clock {
public:
    std::int64_t now() const override;
    std::time_t wallTime() const override;
};

// Time moves only when told to. The wall clock follows the virtual one from a base time.
class VirtualClock final : public Clock {
public:
    VirtualClock();
    std::int64_t now() const override { return now_; }
    std::time_t wallTime() const override;

    // Never moves backwards: a target in the past leaves the clock where it is.
    void moveTo(std::int64_t t) {
        if (t > now_) now_ = t;
    }
    void setWallBase(std::time_t base) {
        wallBase_ = base;
        wallBaseAt_ = now_;
    }

private:
    std::int64_t now_ = 0;
    std::time_t wallBase_ = 0;
    std::int64_t wallBaseAt_ = 0;
};

}  // namespace platform::forms
