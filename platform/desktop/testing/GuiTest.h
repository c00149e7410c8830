#pragma once
// Driving real windows in gui tests (programs registered with project_gui_test, which run on a
// virtual display of their own). Input goes through the X server as a user's would (xdotool's
// XTEST), screenshots come from the display, and waiting runs the loop until a condition holds.
//
//   class MyGuiTest : public platform::desktop::testing::GuiTest {};
//   TEST_F(MyGuiTest, ClickRaisesClick) {
//       auto& f = platform::forms::instance<Form1>();
//       f.Show();
//       ASSERT_TRUE(waitForWindow(f));
//       click(f, f.control<CommandButton>(u"Command1"));
//       EXPECT_TRUE(waitUntil([&] { return f.clicks == 1; }));
//   }
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/gdi/Types.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkCursor GdkCursor;

namespace platform::desktop::testing {

// Installs the desktop backend before each test; every form unloads after it.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    DesktopBackend* desktop = nullptr;
};

// Waiting. The loop runs meanwhile (timers tick, input arrives); false when the time ran out.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Runs the loop for a while, for what must not happen.
void runFor(int ms);

// Steps that run inside whatever loop is running, a box's or a modal form's nested loop
// included: each waits for its condition, then acts. Tests use them to act while the run time
// waits in a box that the test itself opened.
class Steps {
public:
    Steps();
    ~Steps();
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;
    Steps& then(std::function<bool()> when, std::function<void()> act);
    bool done() const { return next_ >= steps_.size(); }

private:
    static int check(void* self);
    struct Step {
        std::function<bool()> when;
        std::function<void()> act;
    };
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    unsigned source_ = 0;
};

// Other programs, with an argument vector (no shell): the exit status, -1 when it did not run.
int runCommand(const std::vector<std::string>& argv, std::string* output = nullptr);
int xdotool(const std::vector<std::string>& args);

// The form's window; fails the test when it has none.
DesktopWindow& windowOf(const forms::Form& form);
// Waits until the form's window is on the screen and painted, with nothing left to paint.
bool waitForWindow(const forms::Form& form, int timeoutMs = 5000);
// Waits until the form's window has the keyboard focus.
bool waitForFocus(const forms::Form& form, int timeoutMs = 5000);
// Waits until nothing waits to be painted in any window.
bool waitForPaint(int timeoutMs = 5000);

// Real input through the display.
struct ScreenPoint {
    int x = 0;
    int y = 0;
};
ScreenPoint screenPoint(const forms::Form& form, double clientX, double clientY);
void moveMouse(const forms::Form& form, double clientX, double clientY);
void click(const forms::Form& form, double clientX, double clientY, int button = 1);
// A click at the middle of the control.
void click(const forms::Form& form, const forms::RectControl& control, int button = 1);
void click(GtkWidget* widget, int button = 1);
// Keys by X key names, as xdotool takes them: "Tab", "shift+Tab", "Return", "alt+o".
void pressKeys(const std::vector<std::string>& keys);
void typeText(const std::string& text);
// Handles every event the display has sent so far (the input given above included).
void drainInput();

// What the display shows, as 0x00BBGGRR pixels.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<gdi::COLORREF> pixels;
    // CLR_INVALID outside.
    gdi::COLORREF pixel(int x, int y) const;
};
Screenshot screenshot(int x, int y, int width, int height);
// The form's client area.
Screenshot screenshot(const forms::Form& form);

// The message box on the screen (the newest), null when none is.
GtkWidget* messageBox();
// The box's button with this label ("OK", "Yes"), null when it has none.
GtkWidget* messageBoxButton(GtkWidget* box, const std::string& label);
// The texts of a box: its title and its message.
std::string messageBoxTitle(GtkWidget* box);
std::string messageBoxText(GtkWidget* box);
// The icon's name ("dialog-error", "dialog-warning", "dialog-question", "dialog-information"),
// empty for none; the buttons' labels in order ("Yes", "No").
std::string messageBoxIcon(GtkWidget* box);
std::vector<std::string> messageBoxButtons(GtkWidget* box);

// The text of the tooltip on the screen, empty when none shows.
std::string toolTipShown();
// The cursor the pointer shows over the form's client area, null for the default.
GdkCursor* cursorOf(const forms::Form& form);

// The pointer's image as the display shows it now (its hot spot and 0xAARRGGBB pixels).
struct PointerImage {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<std::uint32_t> pixels;
};
PointerImage pointerImage();

// An X property of a window as xprop prints it ("_NET_WM_STATE(ATOM) = ..."), empty when unset.
std::string windowProperty(unsigned long xid, const std::string& name);

// The frame a window asks the window manager for (its Motif hints).
struct MotifHints {
    static constexpr unsigned kResize = 0x2, kMove = 0x4, kMinimize = 0x8, kMaximize = 0x10,
                              kClose = 0x20;  // functions
    static constexpr unsigned kBorder = 0x2, kTitle = 0x8, kMenu = 0x10, kMinimizeBox = 0x20,
                              kMaximizeBox = 0x40;  // decorations
    bool present = false;
    unsigned functions = 0;    // all when not given
    unsigned decorations = 0;  // all when not given
};
MotifHints motifHints(unsigned long xid);

}  // namespace platform::desktop::testing
