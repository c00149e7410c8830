#pragma once
// The real backend: every form is a GTK 3 window, the message loop is GLib's main loop on the
// default context (where GStreamer's callbacks arrive too), and timers tick on the monotonic
// clock. A program installs it once, before its first form:
//
//   int main() { return platform::desktop::runProgram<Form1>(); }   // Program.h
//
// or, by hand: platform::desktop::install(); platform::forms::runProgram<Form1>();
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/Backend.h"
#include "platform/forms/Clock.h"

typedef struct _GtkWindow GtkWindow;
typedef struct _GSource GSource;

namespace platform::forms {
class Form;
}

namespace platform::desktop {

class DesktopWindow;

// Milliseconds of GLib's monotonic clock, so that a timer's due time converts exactly into the
// ready time of the loop's timer source.
class DesktopClock final : public forms::Clock {
public:
    std::int64_t now() const override;
    std::time_t wallTime() const override;
};

class DesktopBackend final : public forms::Backend {
public:
    DesktopBackend();
    ~DesktopBackend() override;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // Backend
    forms::Clock& clock() override { return clock_; }
    std::unique_ptr<forms::NativeWindow> createWindow(forms::WindowClient& client,
                                                      const forms::WindowSpec& spec) override;
    forms::PixelRect screenBounds() override;
    void runLoop(const std::function<bool()>& done) override;
    void pump() override;
    void timersChanged() override;
    int messageBox(const forms::MessageBoxRequest& request) override;
    bool showDialog(forms::DialogRequest& request) override;

    // One pass of the loop, waiting for work when mayBlock (tests' waiting uses it).
    void iterate(bool mayBlock);

    // The window of a form; null when the form has none or it is not a desktop window.
    static DesktopWindow* windowOf(const forms::Form& form);
    // Windows in the order they were made.
    const std::vector<DesktopWindow*>& windows() const { return windows_; }
    // The window a box or dialog belongs to: the active form's, else the last one shown.
    GtkWindow* ownerWindow() const;

    // Every callback from GTK or GLib runs through here: an exception must not cross GTK's C
    // frames, so it is kept and thrown again from the loop that is running.
    void guard(const std::function<void()>& callback);

private:
    friend class DesktopWindow;
    void rethrowPending();
    void windowCreated(DesktopWindow* w) { windows_.push_back(w); }
    void windowDestroyed(DesktopWindow* w);
    void windowActivated(DesktopWindow* w, bool active);
    void windowShown(DesktopWindow* w);

    DesktopClock clock_;
    GSource* timerSource_ = nullptr;
    std::vector<DesktopWindow*> windows_;
    DesktopWindow* active_ = nullptr;
    DesktopWindow* lastShown_ = nullptr;
    std::exception_ptr pending_;
};

// Opens the display and installs a new desktop backend into the run time. Throws
// std::runtime_error when no display can be opened.
DesktopBackend& install();
// The installed desktop backend (after install()).
DesktopBackend& backend();

}  // namespace platform::desktop
