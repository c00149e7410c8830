#pragma once
// The test backend: a virtual clock that tests advance by exact milliseconds, windows that are
// records, scripted message boxes, dialogs and modal loops, and input injected by tests.
//
//   auto& h = platform::headless::install();
//   auto& f = platform::forms::instance<Form1>();
//   f.Show();
//   h.advance(1000);                       // every timer due in that second ticks, in order
//   h.click(f, f.control<CommandButton>(u"Command1"));
//   h.answerBoxes({{vbOK, 500}});          // the next box: 500 ms pass while it is open, then OK
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Backend.h"
#include "platform/forms/Clock.h"
#include "platform/headless/Snapshot.h"

namespace platform::forms {
class Form;
class RectControl;
}  // namespace platform::forms

namespace platform::headless {

using forms::MessageBoxRequest;

class HeadlessWindow;

struct BoxAnswer {
    int result = 1;         // vbOK, vbYes, ...
    std::int64_t runMs = 0; // virtual time that passes while the box is open
};

class HeadlessBackend final : public forms::Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    // The clock.
    forms::VirtualClock& virtualClock() { return clock_; }
    std::int64_t now() const { return clock_.now(); }
    // Moves the virtual clock on by ms, firing every timer that comes due on the way at its
    // exact time, and running GLib's default context between ticks.
    void advance(std::int64_t ms);
    void advanceTo(std::int64_t t);

    // Message boxes: every box shown, in order, and the answers for the next ones. A box with
    // no answer queued gets its default button at once.
    const std::vector<MessageBoxRequest>& boxes() const { return boxes_; }
    void answerBoxes(std::vector<BoxAnswer> answers);
    void onBox(std::function<int(const MessageBoxRequest&)> script);

    // Modal loops (modal forms): the next loop that opens runs this script inside it; the
    // script must close what opened the loop (or End the program).
    void onModal(std::function<void()> script);
    // Dialogs: the next dialog request goes to this script; its result is the dialog's.
    void onDialog(std::function<bool(forms::DialogRequest&)> script);
    const std::vector<std::string>& dialogs() const { return dialogKinds_; }

    // The screen.
    void setScreen(forms::PixelRect r) { screen_ = r; }

    // Input, as the user gives it; client pixels of the form's window.
    void mouse(forms::Form& form, forms::MouseAction action, double x, double y,
               short button = forms::vbLeftButton, short shift = 0);
    // A left click at the middle of the control.
    void click(forms::Form& form, const forms::RectControl& control);
    void doubleClick(forms::Form& form, const forms::RectControl& control);
    void key(forms::Form& form, short keyCode, short shift = 0);  // down and up
    void keyDown(forms::Form& form, short keyCode, short shift = 0);
    void keyUp(forms::Form& form, short keyCode, short shift = 0);
    void type(forms::Form& form, std::u16string_view text);
    void closeBox(forms::Form& form);

    // The form's client area as painted (its controls at their twips, 15 to a pixel).
    Snapshot snapshot(const forms::Form& form) const;
    bool savePng(const forms::Form& form, const std::string& path) const;
    // Every windowed control repaints from its layers, as when the window was covered and
    // uncovered (what was drawn straight onto a surface goes).
    void expose(forms::Form& form);

    // The record of a form's window, null when it has none.
    HeadlessWindow* windowOf(const forms::Form& form) const;

    // Backend
    forms::Clock& clock() override { return clock_; }
    std::unique_ptr<forms::NativeWindow> createWindow(forms::WindowClient& client,
                                                      const forms::WindowSpec& spec) override;
    forms::PixelRect screenBounds() override { return screen_; }
    void runLoop(const std::function<bool()>& done) override;
    void pump() override;
    int messageBox(const MessageBoxRequest& request) override;
    bool showDialog(forms::DialogRequest& request) override;

private:
    friend class HeadlessWindow;
    void iterateGLib();
    void settle();

    forms::VirtualClock clock_;
    forms::PixelRect screen_{0, 0, 800, 600};
    std::vector<MessageBoxRequest> boxes_;
    std::deque<std::function<int(const MessageBoxRequest&)>> boxScripts_;
    std::deque<std::function<void()>> modalScripts_;
    std::deque<std::function<bool(forms::DialogRequest&)>> dialogScripts_;
    std::vector<std::string> dialogKinds_;
    std::function<void()> loopBody_;
    std::vector<HeadlessWindow*> windows_;
};

class HeadlessWindow final : public forms::NativeWindow {
public:
    HeadlessWindow(HeadlessBackend& backend, forms::WindowClient& client,
                   const forms::WindowSpec& spec);
    ~HeadlessWindow() override;

    void configure(const forms::WindowSpec& spec) override { spec_ = spec; }
    void show() override { visible_ = true; }
    void hide() override { visible_ = false; }
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    void invalidate(const forms::PixelRect& rect) override { invalid_.push_back(rect); }
    void setCursor(const forms::CursorShape& cursor) override { cursor_ = cursor.pointer; }
    void setToolTip(std::u16string_view text) override { toolTip_ = std::u16string(text); }
    void activate() override { activations_++; }

    const forms::WindowSpec& spec() const { return spec_; }
    bool visible() const { return visible_; }
    bool enabled() const { return enabled_; }
    int cursor() const { return cursor_; }
    const std::u16string& toolTip() const { return toolTip_; }
    std::vector<forms::PixelRect> takeInvalid() { return std::move(invalid_); }
    forms::WindowClient& client() { return client_; }

private:
    HeadlessBackend& backend_;
    forms::WindowClient& client_;
    forms::WindowSpec spec_;
    bool visible_ = false;
    bool enabled_ = true;
    int cursor_ = 0;
    int activations_ = 0;
    std::u16string toolTip_;
    std::vector<forms::PixelRect> invalid_;
};

// Installs a new headless backend into the run time and returns it.
HeadlessBackend& install();
// The installed headless backend (after install()).
HeadlessBackend& backend();

}  // namespace platform::headless
