/*
 * Runs timers and event procedures on an installed backend and carries the end of the program
 * through nested calls and loops. The backend waits and pumps; runDue fires the due slots, and
 * procedures go through call, which counts their depth and turns untrapped errors into a box.
 * Ending sets a flag and unwinds with ProgramEnded. The teardown is held back until no loop is
 * running.
 */
#include "platform/forms/MessageLoop.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"

namespace platform::forms {

TimerSlot::~TimerSlot() {
    if (listed_) MessageLoop::instance().forget(*this);
}

MessageLoop& MessageLoop::instance() {
    static MessageLoop loop;
    return loop;
}

void MessageLoop::install(std::unique_ptr<Backend> backend) { backend_ = std::move(backend); }

std::unique_ptr<Backend> MessageLoop::uninstall() { return std::move(backend_); }

Backend& MessageLoop::backend() {
    if (!backend_)
        throw std::logic_error(
            "no backend installed: call platform::headless::install() or "
            "platform::desktop::install() first");
    return *backend_;
}

void MessageLoop::arm(TimerSlot& slot, std::int64_t interval) {
    // Listed and armed are separate: a disarmed slot stays in the list until it is destroyed, so
    // arming it again must not add it twice.
    if (!slot.listed_) {
        slots_.push_back(&slot);
        slot.listed_ = true;
    }
    slot.armed_ = true;
    slot.due_ = clock().now() + interval;
    // Breaks ties: of two slots due at the same time, the one armed first fires first.
    slot.seq_ = ++seq_;
    backend().timersChanged();
}

void MessageLoop::disarm(TimerSlot& slot) {
    if (!slot.armed_) return;
    slot.armed_ = false;
    // Uses the pointer directly, because backend() would throw when a timer is disarmed with no
    // backend installed.
    if (backend_) backend_->timersChanged();
}

void MessageLoop::forget(TimerSlot& slot) {
    slot.armed_ = false;
    slot.listed_ = false;
    std::erase(slots_, &slot);
}

std::optional<std::int64_t> MessageLoop::nextDue() const {
    std::optional<std::int64_t> best;
    if (halted()) return best;
    for (auto* s : slots_)
        if (s->armed_ && !s->running_ && (!best || s->due_ < *best)) best = s->due_;
    return best;
}

// Fires the due slots, earliest first, and each at most once per call. A slot with interval 100,
// due at 100 and reached at 350, ticks once and is next due at 450 if its tick takes no time.
void MessageLoop::runDue() {
    if (!backend_) return;
    std::vector<TimerSlot*> fired;
    while (!halted()) {
        const std::int64_t now = clock().now();
        TimerSlot* next = nullptr;
        for (auto* s : slots_) {
            if (!s->armed_ || s->running_ || s->due_ > now) continue;
            if (std::find(fired.begin(), fired.end(), s) != fired.end()) continue;
            if (!next || s->due_ < next->due_ || (s->due_ == next->due_ && s->seq_ < next->seq_))
                next = s;
        }
        if (!next) break;
        fired.push_back(next);
        // A slot that is late fires once: ticks never pile up.
        next->armed_ = false;
        // Keeps the slot from firing again inside its own tick, for instance when the procedure
        // opens a modal loop that calls runDue.
        next->running_ = true;
        struct Finish {
            MessageLoop& l;
            TimerSlot* s;
            ~Finish() {
                // The slot is gone when its own tick destroyed it (its control unloaded).
                if (std::find(l.slots_.begin(), l.slots_.end(), s) != l.slots_.end())
                    s->running_ = false;
            }
        };
        {
            Finish finish{*this, next};
            call([&] { next->fire(); });
        }
        if (std::find(slots_.begin(), slots_.end(), next) == slots_.end()) {
            // A new slot may get the same address as the destroyed one, and would be passed over
            // if the old pointer stayed in the list.
            std::erase(fired, next);
            continue;
        }
        if (halted()) break;
        // The next tick comes one interval after this tick's end, whatever it set meanwhile.
        std::int64_t interval = next->rearmInterval();
        if (interval > 0)
            arm(*next, interval);
        else
            next->armed_ = false;
    }
    backend().timersChanged();
}

void MessageLoop::run(const std::function<bool()>& done) {
    if (ended_) throw ProgramEnded{};
    ++loopDepth_;
    int savedBase = loopBase_;
    // Marks the depth at which this loop began. A handler opening a loop at depth 1 sets the base
    // to 1; a procedure inside it runs at 2 and returns to 1, which is not above the base, so call
    // does not throw and the loop ends by its own test.
    loopBase_ = procedureDepth_;
    struct Restore {
        MessageLoop& l;
        int base;
        ~Restore() {
            --l.loopDepth_;
            l.loopBase_ = base;
        }
    } restore{*this, savedBase};
    backend().runLoop([&] { return ended_ || done(); });
    // Carries the end on into the procedure that opened the loop, so the rest of it does not run.
    if (ended_) throw ProgramEnded{};
}

void MessageLoop::doEvents() {
    if (ended_) throw ProgramEnded{};
    backend().pump();
    if (ended_) throw ProgramEnded{};
}

void MessageLoop::call(const std::function<void()>& procedure) {
    if (halted()) return;
    ++procedureDepth_;
    try {
        procedure();
    } catch (const ProgramEnded&) {
    } catch (const com::RuntimeError& e) {
        if (!halted()) reportError(e.number(), e.description());
    } catch (const std::logic_error&) {
        // A fault of the program's own making, or a headless script failure: not for a box.
        --procedureDepth_;
        // The depth was lowered by hand just above, as this rethrow skips the common decrement
        // below.
        throw;
    } catch (const std::exception& e) {
        if (!halted()) reportError(0, com::fromUtf8(e.what()));
    }
    --procedureDepth_;
    if (!ended_) return;
    // A procedure that called this one synchronously stops too; a loop notices by itself.
    if (procedureDepth_ > loopBase_) throw ProgramEnded{};
}

void MessageLoop::settle() {
    // Waits until nothing is on the stack, since the teardown unloads forms whose procedures could
    // still be running.
    if (ended_ && procedureDepth_ == 0 && loopDepth_ == 0) finishEnd();
}

void MessageLoop::reportError(int number, const std::u16string& description) {
    // The run-time error box, then the program ends, as for an untrapped error. Nothing ticks
    // while the box is up.
    halted_ = true;
    endedByError_ = true;
    for (auto* s : slots_) s->armed_ = false;
    MessageBoxRequest box;
    // Number 0 stands for an exception that is not a run-time error, and the box then shows the
    // description alone.
    box.text = number ? u"Run-time error '" + com::fromUtf8(std::to_string(number)) + u"':\n\n" +
                            description
                      : description;
    box.style = 16;  // vbCritical, OK only
    try {
        if (backend_) backend_->messageBox(box);
    } catch (const ProgramEnded&) {
    }
    ended_ = true;
}

void MessageLoop::end() {
    ended_ = true;
    for (auto* s : slots_) s->armed_ = false;
    if (procedureDepth_ == 0 && loopDepth_ == 0) finishEnd();
    // Thrown even when the teardown has already run, so that end never returns to its caller.
    throw ProgramEnded{};
}

void MessageLoop::finishEnd() {
    ended_ = true;
    for (auto* s : slots_) s->armed_ = false;
    // Runs the teardown at most once until resetEnded, and not while a loop is active.
    if (tornDown_ || loopDepth_ > 0) return;
    tornDown_ = true;
    if (teardown_) teardown_();
}

void MessageLoop::resetEnded() {
    ended_ = false;
    halted_ = false;
    endedByError_ = false;
    tornDown_ = false;
}

}  // namespace platform::forms
