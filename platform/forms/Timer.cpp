/*
 * Raises the Timer event at intervals kept by the message loop. Changes to Enabled or Interval go
 * through restart(), which arms or disarms this timer there, but only once designLoaded() has set
 * live_.
 */
#include "platform/forms/Timer.h"

#include "platform/forms/DesignWriter.h"
#include "platform/forms/Root.h"

namespace platform::forms {

Timer::Timer(Root& root, Container& container, std::u16string name, std::optional<int> index)
    : Control(root, container, std::move(name), index) {}

// The loop is given a reference to this timer, so it must drop it before the object goes.
Timer::~Timer() { MessageLoop::instance().forget(*this); }

void Timer::Enabled(bool v) {
    enabled_ = v;
    restart();
}

void Timer::Interval(long v) {
    if (v < 0 || v > 65535) com::raiseError(com::errInvalidPropertyValue);
    interval_ = v;
    restart();
}

void Timer::restart() {
    // Until the form data is loaded, properties are only stored and nothing is armed.
    if (!live_) return;
    auto& loop = MessageLoop::instance();
    // An interval of 0 disarms even an enabled timer.
    if (enabled_ && interval_ > 0)
        loop.arm(*this, interval_);
    else
        loop.disarm(*this);
}

// Gives 0 when disabled, for instance after the timer's own procedure has switched it off.
std::int64_t Timer::rearmInterval() const { return enabled_ ? interval_ : 0; }

void Timer::fire() { raise(u"Timer"); }

bool Timer::applyDesign(const DesignReader& r) {
    if (r.is("Enabled")) enabled_ = r.boolean();
    else if (r.is("Interval")) interval_ = static_cast<long>(r.integer(0, 65535));
    // Design positions of the icon on the form: kept for the design-time host, not used.
    else if (r.is("Left") || r.is("Top")) r.single();
    else return Control::applyDesign(r);
    return true;
}

void Timer::saveDesign(FormNode& node) const {
    if (!enabled_) putBool(node, "Enabled", false);
    if (interval_) putNumber(node, "Interval", static_cast<double>(interval_));
}

void Timer::designLoaded() {
    // Must precede restart(), which does nothing while live_ is false.
    live_ = true;
    restart();
}

}  // namespace platform::forms
