#pragma once
// A form's GTK window: a toplevel holding one drawing area that covers the client area. The run
// time paints the whole client area itself and receives the input in client pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Backend.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
typedef struct _GtkIMContext GtkIMContext;
typedef struct _GdkCursor GdkCursor;

namespace platform::desktop {

class DesktopBackend;

class DesktopWindow final : public forms::NativeWindow {
public:
    DesktopWindow(DesktopBackend& backend, forms::WindowClient& client,
                  const forms::WindowSpec& spec);
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // NativeWindow
    void configure(const forms::WindowSpec& spec) override;
    void show() override;
    void hide() override;
    void setEnabled(bool enabled) override;
    void invalidate(const forms::PixelRect& rect) override;
    void setCursor(const forms::CursorShape& cursor) override;
    void setToolTip(std::u16string_view text) override;
    void activate() override;

    GtkWindow* gtkWindow() const;
    GtkWidget* canvas() const { return canvas_; }
    const forms::WindowSpec& spec() const { return spec_; }
    bool visible() const { return visible_; }
    bool enabled() const { return enabled_; }
    bool active() const { return active_; }
    // The X window id of the toplevel; 0 before it is realized.
    unsigned long xid() const;
    // The client area on the screen as the display has it now (pixels).
    forms::PixelRect screenRect() const;

    // What tests look at: the number of finished paints, whether an invalidated area waits to be
    // painted, and the clip of every paint since the last call.
    std::uint64_t paints() const { return paints_; }
    bool paintPending() const { return paintPending_; }
    std::vector<forms::PixelRect> takePainted() { return std::move(painted_); }

private:
    struct Callbacks;
    friend struct Callbacks;
    void applyFrameHints();
    void applyGeometry();
    void reportBounds();
    void exposed();

    DesktopBackend& backend_;
    forms::WindowClient& client_;
    forms::WindowSpec spec_;
    GtkWidget* window_ = nullptr;
    GtkWidget* canvas_ = nullptr;
    GtkIMContext* im_ = nullptr;
    GdkCursor* cursor_ = nullptr;
    std::u16string toolTip_;
    bool configured_ = false;
    bool visible_ = false;
    bool enabled_ = true;
    bool active_ = false;
    bool fullscreen_ = false;
    bool maximized_ = false;
    bool paintPending_ = false;
    int obscured_ = 0;
    std::uint32_t lastPressTime_ = 0, lastReleaseTime_ = 0;
    std::uint16_t lastPressKey_ = 0,
                  lastReleaseKey_ = 0;  // GdkVisibilityState: 0 unobscured, 1 partially, 2 fully
    std::uint64_t paints_ = 0;
    std::vector<forms::PixelRect> painted_;
    forms::PixelRect reported_;
    forms::PixelRect allocated_;
    // Callbacks check it after calling the run time, which may have destroyed this window.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::desktop
