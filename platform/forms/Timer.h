#pragma once
// The timer control: raises Timer every Interval milliseconds while Enabled. An interval of 0
// holds an enabled timer; setting Interval or Enabled starts the countdown afresh; a tick runs to
// completion and ticks never pile up.
#include "platform/forms/Control.h"
#include "platform/forms/MessageLoop.h"

namespace platform::forms {

class Timer final : public Control, private TimerSlot {
public:
    Timer(Root& root, Container& container, std::u16string name, std::optional<int> index);
    ~Timer() override;
    std::string_view kind() const override { return "Timer"; }

    bool Enabled() const { return enabled_; }
    void Enabled(bool v);
    // 0 to 65,535 ms; anything else is error 380 and changes nothing.
    long Interval() const { return interval_; }
    void Interval(long v);

    bool applyDesign(const DesignReader& r) override;
    void saveDesign(FormNode& node) const override;
    void designLoaded() override;

private:
    std::int64_t rearmInterval() const override;
    void fire() override;
    void restart();

    bool enabled_ = true;
    long interval_ = 0;
    bool live_ = false;  // arms only once its form data is in
};

}  // namespace platform::forms
