/*
 * Runs forms without a display, on a clock that moves only when told to. advanceTo steps from one
 * due time to the next, and injected input goes straight to the window's client, after which the
 * loop settles. Message boxes and dialogs put their script in loopBody_ and enter the message
 * loop; runLoop then runs that body, or the next queued modal script, in place of waiting for a
 * user. Scripts are used up in the order they were queued.
 */
#include "platform/headless/HeadlessBackend.h"

#include <glib.h>

#include <algorithm>
#include <stdexcept>

#include "platform/forms/Form.h"
#include "platform/forms/MessageLoop.h"
#include "platform/forms/MsgBox.h"

namespace platform::headless {

using forms::MessageLoop;

HeadlessBackend::HeadlessBackend() { clock_.setWallBase(12 * 3600); }

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::iterateGLib() {
    // Callbacks that reach the UI thread through GLib's default context (players, sound) run
    // here, as the desktop's main loop would run them.
    for (int i = 0; i < 1000 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

void HeadlessBackend::settle() { MessageLoop::instance().settle(); }

// The clock stops at each due time, so handlers see the exact time of their tick: with timers due
// at 100 and 200 and a target of 250, it goes to 100, 200, then 250. nextDue is asked again after
// every step, because a tick may add or stop timers. A halted loop skips the steps, but the clock
// still reaches the target.
void HeadlessBackend::advanceTo(std::int64_t target) {
    auto& loop = MessageLoop::instance();
    iterateGLib();
    while (!loop.halted()) {
        auto due = loop.nextDue();
        if (!due || *due > target) break;
        clock_.moveTo(*due);
        loop.runDue();
        iterateGLib();
    }
    clock_.moveTo(target);
    loop.runDue();
    iterateGLib();
    settle();
}

// A negative ms counts as 0, which still runs whatever is due now.
void HeadlessBackend::advance(std::int64_t ms) { advanceTo(clock_.now() + std::max<std::int64_t>(ms, 0)); }

void HeadlessBackend::answerBoxes(std::vector<BoxAnswer> answers) {
    for (auto a : answers)
        boxScripts_.push_back([this, a](const MessageBoxRequest&) {
            if (a.runMs > 0) advance(a.runMs);
            return a.result;
        });
}

void HeadlessBackend::onBox(std::function<int(const MessageBoxRequest&)> script) {
    boxScripts_.push_back(std::move(script));
}

void HeadlessBackend::onModal(std::function<void()> script) {
    modalScripts_.push_back(std::move(script));
}

void HeadlessBackend::onDialog(std::function<bool(forms::DialogRequest&)> script) {
    dialogScripts_.push_back(std::move(script));
}

// A body set by messageBox or showDialog goes before the onModal queue.
void HeadlessBackend::runLoop(const std::function<bool()>& done) {
    if (done()) return;
    std::function<void()> body;
    if (loopBody_) {
        body = std::move(loopBody_);
        // Cleared before the body runs, because the body may open a loop of its own, which must
        // not find this one again.
        loopBody_ = nullptr;
    } else if (!modalScripts_.empty()) {
        body = std::move(modalScripts_.front());
        modalScripts_.pop_front();
    } else {
        throw std::logic_error("headless: a modal loop opened and no script was queued (onModal)");
    }
    body();
    // The body is all that can close the loop here, so a loop still open after it would wait for
    // ever; throwing shows the test what is wrong.
    if (!done())
        throw std::logic_error("headless: the modal loop's script returned with the loop still open");
}

// Runs what is ready at the present time, without moving the clock.
void HeadlessBackend::pump() {
    iterateGLib();
    MessageLoop::instance().runDue();
}

int HeadlessBackend::messageBox(const MessageBoxRequest& request) {
    boxes_.push_back(request);
    std::function<int(const MessageBoxRequest&)> script;
    if (!boxScripts_.empty()) {
        script = std::move(boxScripts_.front());
        boxScripts_.pop_front();
    }
    // The default button is the answer when no script is queued, and also when the loop ends
    // before the script has answered.
    int result = forms::msgBoxDefault(request.style);
    if (!script) return result;
    auto& loop = MessageLoop::instance();
    if (loop.halted()) return script(request);  // the run-time error box: nothing ticks
    bool answered = false;
    // The body refers to locals of this call, so it is only valid while loop.run below has not
    // returned.
    loopBody_ = [&] {
        result = script(request);
        answered = true;
    };
    loop.run([&] { return answered; });
    return result;
}

bool HeadlessBackend::showDialog(forms::DialogRequest& request) {
    // The kind is recorded even when no script is queued and the request is turned down.
    dialogKinds_.emplace_back(request.kind());
    if (dialogScripts_.empty()) return false;
    auto script = std::move(dialogScripts_.front());
    dialogScripts_.pop_front();
    bool result = false;
    bool answered = false;
    loopBody_ = [&] {
        result = script(request);
        answered = true;
    };
    MessageLoop::instance().run([&] { return answered; });
    return result;
}

std::unique_ptr<forms::NativeWindow> HeadlessBackend::createWindow(forms::WindowClient& client,
                                                                   const forms::WindowSpec& spec) {
    return std::make_unique<HeadlessWindow>(*this, client, spec);
}

HeadlessWindow* HeadlessBackend::windowOf(const forms::Form& form) const {
    // Gives null both for a form without a window and for a window of another backend's type.
    return dynamic_cast<HeadlessWindow*>(form.window());
}

void HeadlessBackend::mouse(forms::Form& form, forms::MouseAction action, double x, double y,
                            short button, short shift) {
    auto* w = windowOf(form);
    if (!w) throw std::logic_error("headless: the form has no window");
    // A hidden or disabled window gets no input, but the loop settles all the same.
    if (w->visible() && w->enabled()) {
        forms::MouseInput in;
        in.action = action;
        in.button = button;
        in.shift = shift;
        in.x = x;
        in.y = y;
        w->client().mouseInput(in);
    }
    settle();
}

// Twips become pixels at 15 to one: a control at left 300 with width 1200 is clicked at x = (300 +
// 600) / 15 = 60.
void HeadlessBackend::click(forms::Form& form, const forms::RectControl& control) {
    forms::TwipsRect r = control.rootRect();
    double x = (r.left + r.width / 2) / forms::kTwipsPerPixel;
    double y = (r.top + r.height / 2) / forms::kTwipsPerPixel;
    mouse(form, forms::MouseAction::Move, x, y, 0);
    // A handler may end the program at each step, and then no further input must be sent.
    if (MessageLoop::instance().ended()) return;
    mouse(form, forms::MouseAction::Down, x, y);
    if (MessageLoop::instance().ended()) return;
    mouse(form, forms::MouseAction::Up, x, y);
}

void HeadlessBackend::doubleClick(forms::Form& form, const forms::RectControl& control) {
    click(form, control);
    if (MessageLoop::instance().ended()) return;
    // The position is worked out afresh, since the first click's handlers may have moved the
    // control. The full order is Move, Down, Up, DoubleClick, Up, with no second Down.
    forms::TwipsRect r = control.rootRect();
    double x = (r.left + r.width / 2) / forms::kTwipsPerPixel;
    double y = (r.top + r.height / 2) / forms::kTwipsPerPixel;
    mouse(form, forms::MouseAction::DoubleClick, x, y);
    mouse(form, forms::MouseAction::Up, x, y);
}

void HeadlessBackend::keyDown(forms::Form& form, short keyCode, short shift) {
    auto* w = windowOf(form);
    if (!w) throw std::logic_error("headless: the form has no window");
    if (w->visible() && w->enabled()) w->client().keyInput({forms::KeyAction::Down, keyCode, shift});
    settle();
}

void HeadlessBackend::keyUp(forms::Form& form, short keyCode, short shift) {
    auto* w = windowOf(form);
    if (!w) throw std::logic_error("headless: the form has no window");
    if (w->visible() && w->enabled()) w->client().keyInput({forms::KeyAction::Up, keyCode, shift});
    settle();
}

// Sends down, the character if there is one, then up. The window is looked up again each time,
// since a handler may have closed the form; keyUp would throw without one.
void HeadlessBackend::key(forms::Form& form, short keyCode, short shift) {
    keyDown(form, keyCode, shift);
    // Keys that type a character: Space, Enter, Backspace, letters and digits.
    if (!(shift & (forms::vbCtrlMask | forms::vbAltMask)) &&
        (keyCode == 8 || keyCode == 13 || keyCode == 32 || (keyCode >= '0' && keyCode <= '9') ||
         (keyCode >= 'A' && keyCode <= 'Z'))) {
        char16_t ch = static_cast<char16_t>(keyCode);
        // Letter key codes are the capitals, so without Shift code 65 types 'a', not 'A'.
        if (keyCode >= 'A' && keyCode <= 'Z' && !(shift & forms::vbShiftMask))
            ch = static_cast<char16_t>(keyCode - 'A' + 'a');
        if (auto* w = windowOf(form); w && w->visible() && w->enabled()) w->client().charInput(ch);
        settle();
    }
    if (windowOf(form)) keyUp(form, keyCode, shift);
}

// Sends characters only, with no key down or up. If a character's handler closes the form, the
// rest is dropped quietly.
void HeadlessBackend::type(forms::Form& form, std::u16string_view text) {
    for (char16_t ch : text) {
        auto* w = windowOf(form);
        if (!w) return;
        if (w->visible() && w->enabled()) w->client().charInput(ch);
        settle();
    }
}

void HeadlessBackend::closeBox(forms::Form& form) {
    auto* w = windowOf(form);
    if (!w) throw std::logic_error("headless: the form has no window");
    if (!w->spec().closeBox) throw std::logic_error("headless: the form's window has no close box");
    // Only passes on the request; what becomes of the window is up to the client.
    w->client().closeRequested();
    settle();
}

Snapshot HeadlessBackend::snapshot(const forms::Form& form) const {
    return Snapshot::of(form.renderTree());
}

bool HeadlessBackend::savePng(const forms::Form& form, const std::string& path) const {
    return headless::savePng(form.renderTree(), path);
}

void HeadlessBackend::expose(forms::Form& form) {
    form.exposed();
    settle();
}

HeadlessWindow::HeadlessWindow(HeadlessBackend& backend, forms::WindowClient& client,
                               const forms::WindowSpec& spec)
    : backend_(backend), client_(client), spec_(spec) {
    // The list holds plain pointers, which the destructor takes out again, so the backend must
    // outlive its windows.
    backend_.windows_.push_back(this);
}

HeadlessWindow::~HeadlessWindow() { std::erase(backend_.windows_, this); }

namespace {
// Does not own the backend: install() hands ownership to the message loop and keeps this pointer
// for backend().
HeadlessBackend* installed = nullptr;
}

HeadlessBackend& install() {
    auto b = std::make_unique<HeadlessBackend>();
    installed = b.get();
    MessageLoop::instance().install(std::move(b));
    return *installed;
}

HeadlessBackend& backend() {
    if (!installed) throw std::logic_error("headless: install() first");
    return *installed;
}

}  // namespace platform::headless
