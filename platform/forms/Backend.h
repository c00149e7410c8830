#pragma once
// What the run time needs from a windowing system. Two implementations: headless (tests: virtual
// clock, scripted boxes and dialogs, PNG snapshots) and desktop (GTK 3 on GLib's main loop).
//
// Every form has one native window whose client area the run time paints itself, windowless and
// windowed controls alike, through platform/render. Input arrives in client pixels and the run
// time routes it to its controls. All calls happen on the one user-interface thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/Unknown.h"
#include "platform/forms/Clock.h"
#include "platform/gdi/Picture.h"

typedef struct _cairo cairo_t;

namespace platform::forms {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Mouse buttons and shift state as event procedures receive them.
inline constexpr short vbLeftButton = 1;
inline constexpr short vbRightButton = 2;
inline constexpr short vbMiddleButton = 4;
inline constexpr short vbShiftMask = 1;
inline constexpr short vbCtrlMask = 2;
inline constexpr short vbAltMask = 4;

// A double click arrives as Down, Up, DoubleClick (in place of the second press's Down), Up.
enum class MouseAction { Down, Move, Up, DoubleClick, Leave };

struct MouseInput {
    MouseAction action = MouseAction::Move;
    short button = 0;  // the button that changed (Down/Up/DoubleClick); the held ones for Move
    short shift = 0;
    double x = 0;  // client-area pixels
    double y = 0;
};

enum class KeyAction { Down, Up };

struct KeyInput {
    KeyAction action = KeyAction::Down;
    short keyCode = 0;  // virtual key code: 'A'..'Z', '0'..'9', vbKeyTab = 9, vbKeyReturn = 13, ...
    short shift = 0;
};

// The frame of a form's window.
enum class WindowFrame {
    None,          // no border, no title bar
    FixedSingle,   // title bar, not resizable
    Sizable,
    FixedDialog,   // title bar with a close box only, not resizable
};

struct WindowSpec {
    std::u16string caption;
    WindowFrame frame = WindowFrame::Sizable;
    bool closeBox = true;       // a close box that asks the run time to unload the form
    bool maximized = false;     // with WindowFrame::None: full screen on the current monitor
    bool inTaskbar = true;
    bool modal = false;         // shown over its owner, which is disabled meanwhile
    PixelRect bounds;           // client area, screen pixels
    com::ComPtr<gdi::IPicture> icon;  // the form's icon; empty for none
};

// Mouse pointers: 0 default, 1 arrow, 2 cross, 3 I-beam, 11 hourglass, 99 custom.
struct CursorShape {
    int pointer = 0;
    // For a custom pointer: its image as 0x00BBGGRR pixels with a mask; empty otherwise.
    int width = 0;
    int height = 0;
    const std::uint32_t* pixels = nullptr;  // row after row
    const std::uint8_t* opaque = nullptr;   // one byte per pixel, non-zero where the pointer shows
    int hotX = 0;
    int hotY = 0;
};

// Implemented by the run time for each form; the backend calls it.
class WindowClient {
public:
    virtual ~WindowClient() = default;
    // Paints the client area; clip is in client pixels.
    virtual void paint(cairo_t* cr, const PixelRect& clip) = 0;
    virtual void mouseInput(const MouseInput& input) = 0;
    virtual void keyInput(const KeyInput& input) = 0;
    // A typed character, after the key translation (the KeyPress of its control).
    virtual void charInput(char16_t ch) = 0;
    virtual void activeChanged(bool active) = 0;
    // The close box: the run time unloads the form (its QueryUnload and Unload may refuse).
    virtual void closeRequested() = 0;
    // The window manager moved or resized the window (client area, screen pixels).
    virtual void boundsChanged(const PixelRect& bounds) = 0;
    // The window was uncovered: windowed controls paint their surfaces again from their layers.
    virtual void exposed() {}
};

class NativeWindow {
public:
    virtual ~NativeWindow() = default;  // destroys the window
    virtual void configure(const WindowSpec& spec) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // A disabled window takes no input (the owner of a modal form or box).
    virtual void setEnabled(bool enabled) = 0;
    virtual void invalidate(const PixelRect& rect) = 0;  // client pixels
    virtual void setCursor(const CursorShape& cursor) = 0;
    virtual void setToolTip(std::u16string_view text) = 0;  // empty: none
    virtual void activate() = 0;  // to the front, with the keyboard focus
};

struct MessageBoxRequest {
    std::u16string text;
    std::u16string title;
    int style = 0;  // vbOKOnly + vbCritical + vbDefaultButton2 ..., see MsgBox.h
};

// A common dialog or other modal system dialog. The dialogs layer derives its requests from this;
// the headless backend hands them to the test's script.
class DialogRequest {
public:
    virtual ~DialogRequest() = default;
    virtual std::string_view kind() const = 0;  // "GetOpenFileName", ...
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual Clock& clock() = 0;
    virtual std::unique_ptr<NativeWindow> createWindow(WindowClient& client,
                                                       const WindowSpec& spec) = 0;
    // The monitor the program runs on, in pixels.
    virtual PixelRect screenBounds() = 0;

    // Runs the message loop until done() holds. Calls nest (modal forms, boxes and dialogs):
    // timers keep ticking in every level. Returns early once the program has ended.
    virtual void runLoop(const std::function<bool()>& done) = 0;
    // One non-blocking pass over pending work (DoEvents).
    virtual void pump() = 0;
    // The earliest timer due time may have changed (MessageLoop::nextDue).
    virtual void timersChanged() {}

    // Shows a modal message box, running the loop meanwhile; returns vbOK, vbCancel, ...
    virtual int messageBox(const MessageBoxRequest& request) = 0;
    // Runs a modal dialog; false when the backend has none of that kind or it was cancelled.
    virtual bool showDialog(DialogRequest& request) = 0;
};

}  // namespace platform::forms
