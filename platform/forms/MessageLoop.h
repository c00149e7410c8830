#pragma once
// The one message loop of the process: timers on the backend's clock, nested loops, the
// boundary around every procedure the run time calls, and End.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/forms/Backend.h"

namespace platform::forms {

// Thrown by End to unwind the procedure that called it; the run time catches it at the outermost
// procedure boundary. Not a run-time error, so no error trap of the program sees it.
struct ProgramEnded {};

// One timer's place in the loop. The loop fires it when due; it never fires while its own tick
// runs, and after a tick it comes due again one interval after the tick's end.
class TimerSlot {
public:
    virtual ~TimerSlot();
    // The interval that rearms the slot after a tick; 0 leaves it unarmed.
    virtual std::int64_t rearmInterval() const = 0;
    virtual void fire() = 0;

    bool armed() const { return armed_; }
    bool running() const { return running_; }
    std::int64_t due() const { return due_; }

private:
    friend class MessageLoop;
    bool armed_ = false;
    bool running_ = false;
    bool listed_ = false;
    std::int64_t due_ = 0;
    std::uint64_t seq_ = 0;
};

class MessageLoop {
public:
    static MessageLoop& instance();

    // The backend in use; the run time cannot work without one.
    void install(std::unique_ptr<Backend> backend);
    std::unique_ptr<Backend> uninstall();
    bool hasBackend() const { return backend_ != nullptr; }
    Backend& backend();
    Clock& clock() { return backend().clock(); }

    // Timers.
    void arm(TimerSlot& slot, std::int64_t interval);  // due now + interval
    void disarm(TimerSlot& slot);
    void forget(TimerSlot& slot);
    std::optional<std::int64_t> nextDue() const;
    // Fires every timer that is due at the clock's present time, earliest first, each once.
    void runDue();

    // Runs the loop until done() holds; nests. After End it unwinds with ProgramEnded.
    void run(const std::function<bool()>& done);
    void doEvents();
    int loopDepth() const { return loopDepth_; }

    // The boundary around a procedure the run time calls (an event, a tick). An error the
    // procedure leaves untrapped shows the run-time error box and ends the program.
    void call(const std::function<void()>& procedure);
    int procedureDepth() const { return procedureDepth_; }
    // True while no procedure may run: after End, and while the run-time error box is up.
    bool halted() const { return halted_ || ended_; }

    // End: no further procedure runs. Throws ProgramEnded.
    [[noreturn]] void end();
    bool ended() const { return ended_; }
    // The program ended through an untrapped run-time error (after its box).
    bool endedByError() const { return endedByError_; }
    // At a point where no run-time code is on the stack (after a backend callback, after a
    // test's action): once End has come, every form unloads silently.
    void settle();
    // Called by settle once the program has ended (forms unload silently).
    void onEnded(std::function<void()> teardown) { teardown_ = std::move(teardown); }
    // For tests: a fresh start after End.
    void resetEnded();

private:
    MessageLoop() = default;
    void reportError(int number, const std::u16string& description);
    void finishEnd();

    std::unique_ptr<Backend> backend_;
    std::vector<TimerSlot*> slots_;
    std::uint64_t seq_ = 0;
    int loopDepth_ = 0;
    int procedureDepth_ = 0;
    int loopBase_ = 0;  // procedure depth at which the innermost loop runs
    bool ended_ = false;
    bool halted_ = false;
    bool endedByError_ = false;
    bool tornDown_ = false;
    std::function<void()> teardown_;
};

}  // namespace platform::forms
