#include "platform/desktop/DesktopBackend.h"

#include <fontconfig/fontconfig.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "platform/desktop/DesktopWindow.h"
#include "platform/forms/Form.h"
#include "platform/forms/MessageLoop.h"

namespace platform::desktop {

using forms::MessageLoop;

std::int64_t DesktopClock::now() const {
    return g_get_monotonic_time() / 1000;
}

std::time_t DesktopClock::wallTime() const {
    return std::time(nullptr);
}

namespace {

// The loop's timers as one GLib source whose ready time is the earliest due time. It may run
// inside its own tick, so that a box opened by a tick leaves every other timer ticking.
struct TimerSource {
    GSource base;
    DesktopBackend* backend;
};

gboolean dispatchTimers(GSource* source, GSourceFunc, gpointer) {
    auto* self = reinterpret_cast<TimerSource*>(source);
    g_source_set_ready_time(source, -1);
    DesktopBackend* backend = self->backend;
    backend->guard([] { MessageLoop::instance().runDue(); });
    backend->timersChanged();
    return G_SOURCE_CONTINUE;
}

GSourceFuncs timerFuncs = {nullptr, nullptr, dispatchTimers, nullptr, nullptr, nullptr};

}  // namespace

DesktopBackend::DesktopBackend() {
    timerSource_ = g_source_new(&timerFuncs, sizeof(TimerSource));
    reinterpret_cast<TimerSource*>(timerSource_)->backend = this;
    // Below input and painting, as timers always were: a busy timer never holds off a repaint.
    g_source_set_priority(timerSource_, G_PRIORITY_DEFAULT_IDLE);
    g_source_set_can_recurse(timerSource_, TRUE);
    g_source_set_name(timerSource_, "forms timers");
    g_source_attach(timerSource_, nullptr);
}

DesktopBackend::~DesktopBackend() {
    g_source_destroy(timerSource_);
    g_source_unref(timerSource_);
}

std::unique_ptr<forms::NativeWindow> DesktopBackend::createWindow(forms::WindowClient& client,
                                                                  const forms::WindowSpec& spec) {
    return std::make_unique<DesktopWindow>(*this, client, spec);
}

forms::PixelRect DesktopBackend::screenBounds() {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr;
    if (!monitor && display && gdk_display_get_n_monitors(display) > 0)
        monitor = gdk_display_get_monitor(display, 0);
    if (!monitor) return {0, 0, 800, 600};
    GdkRectangle r;
    gdk_monitor_get_geometry(monitor, &r);
    return {r.x, r.y, r.width, r.height};
}

void DesktopBackend::guard(const std::function<void()>& callback) {
    try {
        callback();
    } catch (const forms::ProgramEnded&) {
        // The loops notice the end by themselves.
    } catch (...) {
        if (!pending_) pending_ = std::current_exception();
    }
    // Once End has come and nothing of the run time is on the stack, the forms go.
    MessageLoop::instance().settle();
}

void DesktopBackend::rethrowPending() {
    if (!pending_) return;
    std::exception_ptr e = pending_;
    pending_ = nullptr;
    std::rethrow_exception(e);
}

void DesktopBackend::runLoop(const std::function<bool()>& done) {
    // Every callback returns to here, so a finished nested loop or End is seen at once.
    while (!pending_ && !done()) g_main_context_iteration(nullptr, TRUE);
    rethrowPending();
}

void DesktopBackend::iterate(bool mayBlock) {
    g_main_context_iteration(nullptr, mayBlock);
    rethrowPending();
}

void DesktopBackend::pump() {
    // What is pending now, timers included, but not what keeps arriving meanwhile.
    for (int i = 0; i < 1000 && !pending_ && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    rethrowPending();
}

void DesktopBackend::timersChanged() {
    auto& loop = MessageLoop::instance();
    if (!loop.hasBackend() || &loop.backend() != this) return;
    auto due = loop.nextDue();
    // Due times are milliseconds of the monotonic clock; ready times are its microseconds.
    g_source_set_ready_time(timerSource_, due ? std::max<std::int64_t>(*due, 0) * 1000 : -1);
}

DesktopWindow* DesktopBackend::windowOf(const forms::Form& form) {
    return dynamic_cast<DesktopWindow*>(form.window());
}

GtkWindow* DesktopBackend::ownerWindow() const {
    if (active_ && active_->visible()) return active_->gtkWindow();
    if (lastShown_ && lastShown_->visible()) return lastShown_->gtkWindow();
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->visible()) return (*it)->gtkWindow();
    return nullptr;
}

void DesktopBackend::windowDestroyed(DesktopWindow* w) {
    std::erase(windows_, w);
    if (active_ == w) active_ = nullptr;
    if (lastShown_ == w) lastShown_ = nullptr;
}

void DesktopBackend::windowActivated(DesktopWindow* w, bool active) {
    if (active)
        active_ = w;
    else if (active_ == w)
        active_ = nullptr;
}

void DesktopBackend::windowShown(DesktopWindow* w) {
    lastShown_ = w;
}

namespace {
DesktopBackend* installed = nullptr;

// fontconfig reads its whole configuration when the first text is measured, on this thread.
// Started once the display is open (gtk_init sets the locale, which the reading depends on),
// it overlaps building the first form and making its window.
struct FontSetUp {
    std::thread thread;
    pid_t owner = 0;
};
FontSetUp* fontSetUp = nullptr;  // never freed: the exit handler uses it

void finishFontSetUp() {
    // A child forked meanwhile has no such thread to wait for.
    if (fontSetUp->thread.joinable() && ::getpid() == fontSetUp->owner) fontSetUp->thread.join();
}

void startFontSetUp() {
    fontSetUp = new FontSetUp;
    fontSetUp->owner = ::getpid();
    try {
        fontSetUp->thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        return;  // the first text measured sets fontconfig up, as without this
    }
    std::atexit(finishFontSetUp);
}
}  // namespace

DesktopBackend& install() {
    static bool opened = false;
    if (!opened) {
        if (!gtk_init_check(nullptr, nullptr))
            throw std::runtime_error("cannot open the display (is DISPLAY set?)");
        opened = true;
        startFontSetUp();
    }
    auto b = std::make_unique<DesktopBackend>();
    installed = b.get();
    MessageLoop::instance().install(std::move(b));
    installed->timersChanged();
    return *installed;
}

DesktopBackend& backend() {
    if (!installed) throw std::logic_error("desktop: install() first");
    return *installed;
}

}  // namespace platform::desktop
