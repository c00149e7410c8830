/*
 * Wraps one GTK top-level window with a single drawing area and joins it to a run-time client.
 * Settings come down through configure, which compares the new spec with the stored one before
 * applying it; input, painting, focus and moves go up through Callbacks as client calls run under
 * the backend's guard. The flags visible_ and enabled_ decide whether input is passed on. Since a
 * client call may destroy the window, code that goes on using it after such a call has to check
 * first. The constructor leaves the window hidden until show is called.
 */
#include "platform/desktop/DesktopWindow.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/com/Strings.h"
#include "platform/desktop/Cursors.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/Icons.h"
#include "platform/desktop/KeyCodes.h"
#include "platform/forms/Form.h"
#include "platform/forms/Forms.h"

namespace platform::desktop {

using forms::KeyAction;
using forms::MouseAction;
using forms::PixelRect;
using forms::WindowFrame;

namespace {

// Input methods that work asynchronously (IBus, Fcitx) put back the keys they leave alone with
// this bit set: the same press or release again, which is not a second KeyDown or KeyUp.
constexpr guint kPutBackMask = 1u << 25;

// Paint clips kept for tests between two looks.
constexpr std::size_t kPaintedKept = 256;

// GDK counts left, middle, right as 1, 2, 3. Other buttons give 0, which the press and release
// handlers take as a sign to ignore the event.
short buttonOf(guint gdkButton) {
    switch (gdkButton) {
        case 1:
            return forms::vbLeftButton;
        case 2:
            return forms::vbMiddleButton;
        case 3:
            return forms::vbRightButton;
        default:
            return 0;
    }
}

// The masks follow GDK's numbering, so button 3 is the right one. Buttons held together are
// combined into one value.
short heldButtons(guint state) {
    short b = 0;
    if (state & GDK_BUTTON1_MASK) b |= forms::vbLeftButton;
    if (state & GDK_BUTTON3_MASK) b |= forms::vbRightButton;
    if (state & GDK_BUTTON2_MASK) b |= forms::vbMiddleButton;
    return b;
}

// The key as the unshifted layout names it: '1' for Shift+1, Tab for Shift+Tab. Layouts without
// Latin letters fall back to the first group, as virtual keys always did.
guint baseKeyval(const GdkEventKey* e) {
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_window_get_display(e->window));
    // Only the Num Lock bit is kept from the state: Shift must not change which key is named, yet
    // the keypad's keys depend on Num Lock.
    auto numLock = static_cast<GdkModifierType>(e->state & GDK_MOD2_MASK);
    guint keyval = 0;
    if (gdk_keymap_translate_keyboard_state(keymap, e->hardware_keycode, numLock, e->group, &keyval,
                                            nullptr, nullptr, nullptr) &&
        virtualKey(keyval))
        return keyval;
    if (e->group != 0 &&
        gdk_keymap_translate_keyboard_state(keymap, e->hardware_keycode, numLock, 0, &keyval,
                                            nullptr, nullptr, nullptr) &&
        virtualKey(keyval))
        return keyval;
    // Neither layout group gave a key with a virtual key code, so the event's own keyval is the
    // last resort. It may have no code either, and callers must allow for that.
    return e->keyval;
}

// The rectangle's centre decides, so a window lying across two monitors belongs to the one holding
// its middle: x 1900 with width 200 is looked up at 2000.
GdkMonitor* monitorFor(const PixelRect& r) {
    GdkDisplay* display = gdk_display_get_default();
    return gdk_display_get_monitor_at_point(display, r.x + r.width / 2, r.y + r.height / 2);
}

// Full screen is requested by monitor number, not by pointer. A monitor that is no longer listed
// falls back to the first, number 0.
int monitorIndex(GdkMonitor* monitor) {
    GdkDisplay* display = gdk_monitor_get_display(monitor);
    for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i)
        if (gdk_display_get_monitor(display, i) == monitor) return i;
    return 0;
}

}  // namespace

// The signal handlers, nested here so that they can reach the window's private members. The last
// argument is the DesktopWindow given when the signal was connected. For events, TRUE ends the
// handling and FALSE lets GTK carry on with its own.
struct DesktopWindow::Callbacks {
    static DesktopWindow& self(gpointer p) { return *static_cast<DesktopWindow*>(p); }

    static gboolean draw(GtkWidget*, cairo_t* cr, gpointer p) {
        DesktopWindow& w = self(p);
        GdkRectangle r;
        if (!gdk_cairo_get_clip_rectangle(cr, &r)) return TRUE;
        // Cleared before the client paints, so that an invalidate made during painting sets it
        // again and is not lost.
        w.paintPending_ = false;
        PixelRect clip{r.x, r.y, r.width, r.height};
        // Once the list is full, new clips are dropped and the oldest ones stay.
        if (w.painted_.size() < kPaintedKept) w.painted_.push_back(clip);
        // The weak pointer expires together with the window's alive_, so it can tell, without
        // touching w, whether the client destroyed the window while painting.
        std::weak_ptr<bool> alive = w.alive_;
        // Save and restore keep the client's changes to clip, transform or source from leaking
        // into what GTK draws afterwards.
        cairo_save(cr);
        w.backend_.guard([&] { w.client_.paint(cr, clip); });
        cairo_restore(cr);
        if (!alive.expired()) ++w.paints_;
        return TRUE;
    }

    // This is where setEnabled takes effect: GTK still delivers events to a disabled window, and
    // the handlers drop them here.
    static bool takesInput(const DesktopWindow& w) { return w.enabled_ && w.visible_; }

    // Looks at the next queued event without removing it. gdk_event_peek returns a copy, which has
    // to be freed. Window and button must both match, so a double press of another button does not
    // swallow this one.
    static bool secondPressFollows(const GdkEventButton* e) {
        GdkEvent* next = gdk_event_peek();
        if (!next) return false;
        bool follows = next->type == GDK_2BUTTON_PRESS && next->button.window == e->window &&
                       next->button.button == e->button;
        gdk_event_free(next);
        return follows;
    }

    static gboolean buttonPress(GtkWidget*, GdkEventButton* e, gpointer p) {
        DesktopWindow& w = self(p);
        short button = buttonOf(e->button);
        // Ignored presses still return TRUE, so GTK does not pass them on to the parent.
        if (!takesInput(w) || !button) return TRUE;
        forms::MouseInput in;
        if (e->type == GDK_BUTTON_PRESS) {
            // GDK delivers a double click's second press twice: as a press, then at once as a
            // double press. The run time takes the double click in place of that press.
            if (secondPressFollows(e)) return TRUE;
            in.action = MouseAction::Down;
        } else if (e->type == GDK_2BUTTON_PRESS)
            in.action = MouseAction::DoubleClick;
        else
            return TRUE;  // a third press came as a plain press already
        in.button = button;
        in.shift = shiftState(e->state, 0, false);
        in.x = e->x;
        in.y = e->y;
        w.backend_.guard([&] { w.client_.mouseInput(in); });
        return TRUE;
    }

    static gboolean buttonRelease(GtkWidget*, GdkEventButton* e, gpointer p) {
        DesktopWindow& w = self(p);
        short button = buttonOf(e->button);
        if (!takesInput(w) || !button) return TRUE;
        forms::MouseInput in;
        in.action = MouseAction::Up;
        in.button = button;
        in.shift = shiftState(e->state, 0, false);
        in.x = e->x;
        in.y = e->y;
        w.backend_.guard([&] { w.client_.mouseInput(in); });
        return TRUE;
    }

    static gboolean motion(GtkWidget*, GdkEventMotion* e, gpointer p) {
        DesktopWindow& w = self(p);
        if (!takesInput(w)) return TRUE;
        forms::MouseInput in;
        in.action = MouseAction::Move;
        in.button = heldButtons(e->state);
        in.shift = shiftState(e->state, 0, false);
        in.x = e->x;
        in.y = e->y;
        w.backend_.guard([&] { w.client_.mouseInput(in); });
        return TRUE;
    }

    static gboolean leave(GtkWidget*, GdkEventCrossing* e, gpointer p) {
        DesktopWindow& w = self(p);
        // An inferior crossing means the pointer went into a child window and is still inside this
        // one. Only visibility is tested, not enabled_, so a window disabled under the pointer
        // still learns that the pointer has gone.
        if (e->detail == GDK_NOTIFY_INFERIOR || !w.visible_) return FALSE;
        forms::MouseInput in;
        in.action = MouseAction::Leave;
        in.x = e->x;
        in.y = e->y;
        w.backend_.guard([&] { w.client_.mouseInput(in); });
        return FALSE;
    }

    // Hands text over one UTF-16 unit at a time, so a character beyond U+FFFF arrives as two
    // calls. Each call may close or disable the window; the rest of the text is then dropped.
    static void typed(DesktopWindow& w, std::u16string_view text) {
        std::weak_ptr<bool> alive = w.alive_;
        for (char16_t ch : text) {
            if (alive.expired() || !takesInput(w)) return;
            w.backend_.guard([&] { w.client_.charInput(ch); });
        }
    }

    // Keys go to the run time, never to GTK's own focus and mnemonic handling: Tab order and
    // access keys are the run time's.
    static gboolean keyPress(GtkWidget*, GdkEventKey* e, gpointer p) {
        DesktopWindow& w = self(p);
        if (!takesInput(w)) return TRUE;
        // The unshifted key is tried first, and the keyval actually produced only when that one
        // has no virtual key code.
        short vk = virtualKey(baseKeyval(e));
        if (!vk) vk = virtualKey(e->keyval);
        short shift = shiftState(e->state, vk, true);
        std::weak_ptr<bool> alive = w.alive_;
        // A key the input method takes and later puts back comes through here twice. The first
        // pass reports KeyDown and stops at the filter; the second skips KeyDown and, if the
        // filter now declines it, goes on to the character below. So one press gives one KeyDown
        // and one character.
        const bool again = (e->state & kPutBackMask) != 0;
        if (vk && !again)
            w.backend_.guard([&] { w.client_.keyInput({KeyAction::Down, vk, shift}); });
        // The KeyDown handler may have unloaded, hidden or disabled the form, in which case no
        // character may follow.
        if (alive.expired() || !takesInput(w)) return TRUE;
        if (gtk_im_context_filter_keypress(w.im_, e)) return TRUE;
        char16_t ch = controlCharacter(vk, shift);
        // With Ctrl or Alt held, only what controlCharacter yields is typed. Otherwise the
        // keyval's character is used, except control codes, 0x7F and anything that does not fit in
        // a single UTF-16 unit.
        if (!ch && !(shift & (forms::vbCtrlMask | forms::vbAltMask))) {
            gunichar u = gdk_keyval_to_unicode(e->keyval);
            if (u >= 0x20 && u != 0x7F && u <= 0xFFFF) ch = static_cast<char16_t>(u);
        }
        if (ch) typed(w, std::u16string(1, ch));
        return TRUE;
    }

    static gboolean keyRelease(GtkWidget*, GdkEventKey* e, gpointer p) {
        DesktopWindow& w = self(p);
        if (!takesInput(w)) return TRUE;
        // The input method must see releases to keep its own state right, but its answer is not
        // used: KeyUp is reported even for a key it consumed.
        gtk_im_context_filter_keypress(w.im_, e);
        const bool again = (e->state & kPutBackMask) != 0;
        short vk = virtualKey(baseKeyval(e));
        if (!vk) vk = virtualKey(e->keyval);
        short shift = shiftState(e->state, vk, false);
        if (vk && !again) w.backend_.guard([&] { w.client_.keyInput({KeyAction::Up, vk, shift}); });
        return TRUE;
    }

    static void imCommit(GtkIMContext*, gchar* text, gpointer p) {
        DesktopWindow& w = self(p);
        if (!takesInput(w)) return;
        // A commit may hold several characters, a whole composed word for instance, so it goes
        // through typed and stops early if the window goes away.
        typed(w, com::fromUtf8(text ? text : ""));
    }

    static gboolean focusIn(GtkWidget*, GdkEventFocus*, gpointer p) {
        DesktopWindow& w = self(p);
        w.active_ = true;
        gtk_im_context_focus_in(w.im_);
        // The backend is told before the client, so a message box opened from the client's
        // activation code already finds this window as its owner.
        w.backend_.windowActivated(&w, true);
        w.backend_.guard([&] { w.client_.activeChanged(true); });
        return FALSE;
    }

    static gboolean focusOut(GtkWidget*, GdkEventFocus*, gpointer p) {
        DesktopWindow& w = self(p);
        w.active_ = false;
        gtk_im_context_focus_out(w.im_);
        // The backend clears its active window only if it is still this one, so the order in which
        // two windows' focus events arrive does not matter.
        w.backend_.windowActivated(&w, false);
        w.backend_.guard([&] { w.client_.activeChanged(false); });
        return FALSE;
    }

    // The close box asks; the run time unloads the form, which destroys the window.
    static gboolean deleteEvent(GtkWidget*, GdkEvent*, gpointer p) {
        DesktopWindow& w = self(p);
        if (w.spec_.closeBox && w.enabled_) w.backend_.guard([&] { w.client_.closeRequested(); });
        // TRUE keeps GTK from destroying the window by itself, which it would do by default, also
        // when the request is ignored.
        return TRUE;
    }

    static gboolean configureEvent(GtkWidget*, GdkEventConfigure*, gpointer p) {
        self(p).reportBounds();
        return FALSE;
    }

    // Uncovered: what the window lost is painted again, windowed controls' surfaces from their
    // layers. A composited display loses nothing and never reports a window obscured.
    static gboolean visibility(GtkWidget*, GdkEventVisibility* e, gpointer p) {
        DesktopWindow& w = self(p);
        const int before = w.obscured_;
        w.obscured_ = e->state;
        // GDK's states grow with coverage: 0 is unobscured, 1 partial, 2 fully obscured. Going
        // from 2 to 1 uncovers something and repaints; going from 0 to 1 does not.
        if (e->state < before) w.exposed();
        return FALSE;
    }

    // A new size repaints the window.
    static void sizeAllocate(GtkWidget* canvas, GdkRectangle* a, gpointer p) {
        DesktopWindow& w = self(p);
        // Allocation also runs when the size stays the same, and that must not mark a paint as
        // pending. An unmapped canvas gets no draw, so the flag would never be cleared.
        if (a->width != w.allocated_.width || a->height != w.allocated_.height) {
            if (gtk_widget_get_mapped(canvas)) w.paintPending_ = true;
            w.allocated_ = {a->x, a->y, a->width, a->height};
        }
    }

    static void realize(GtkWidget*, gpointer p) {
        DesktopWindow& w = self(p);
        // Frame hints need a GdkWindow, which exists only from here on; applyFrameHints returns
        // early when called sooner.
        w.applyFrameHints();
        gtk_im_context_set_client_window(w.im_, gtk_widget_get_window(w.canvas_));
    }

    static void canvasRealize(GtkWidget* canvas, gpointer p) {
        DesktopWindow& w = self(p);
        // A cursor chosen before the canvas had a GdkWindow was only stored in cursor_, and is put
        // into use here.
        gdk_window_set_cursor(gtk_widget_get_window(canvas), w.cursor_);
        gtk_im_context_set_client_window(w.im_, gtk_widget_get_window(canvas));
    }
};

DesktopWindow::DesktopWindow(DesktopBackend& backend, forms::WindowClient& client,
                             const forms::WindowSpec& spec)
    : backend_(backend), client_(client) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // The run time paints every pixel of the client area: no theme background underneath.
    gtk_widget_set_app_paintable(window_, TRUE);
    // Positions are the client area's, whatever frame the window manager adds.
    gtk_window_set_gravity(GTK_WINDOW(window_), GDK_GRAVITY_STATIC);
    canvas_ = gtk_drawing_area_new();
    gtk_widget_set_can_focus(canvas_, TRUE);
    gtk_widget_add_events(canvas_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                       GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK |
                                       GDK_LEAVE_NOTIFY_MASK | GDK_VISIBILITY_NOTIFY_MASK);
    gtk_container_add(GTK_CONTAINER(window_), canvas_);
    gtk_window_set_focus(GTK_WINDOW(window_), canvas_);
    im_ = gtk_im_multicontext_new();

    g_signal_connect(canvas_, "draw", G_CALLBACK(Callbacks::draw), this);
    g_signal_connect(canvas_, "button-press-event", G_CALLBACK(Callbacks::buttonPress), this);
    g_signal_connect(canvas_, "button-release-event", G_CALLBACK(Callbacks::buttonRelease), this);
    g_signal_connect(canvas_, "motion-notify-event", G_CALLBACK(Callbacks::motion), this);
    g_signal_connect(canvas_, "leave-notify-event", G_CALLBACK(Callbacks::leave), this);
    g_signal_connect(canvas_, "realize", G_CALLBACK(Callbacks::canvasRealize), this);
    g_signal_connect(canvas_, "size-allocate", G_CALLBACK(Callbacks::sizeAllocate), this);
    g_signal_connect(canvas_, "visibility-notify-event", G_CALLBACK(Callbacks::visibility), this);
    g_signal_connect(window_, "key-press-event", G_CALLBACK(Callbacks::keyPress), this);
    g_signal_connect(window_, "key-release-event", G_CALLBACK(Callbacks::keyRelease), this);
    g_signal_connect(window_, "focus-in-event", G_CALLBACK(Callbacks::focusIn), this);
    g_signal_connect(window_, "focus-out-event", G_CALLBACK(Callbacks::focusOut), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(Callbacks::deleteEvent), this);
    g_signal_connect(window_, "configure-event", G_CALLBACK(Callbacks::configureEvent), this);
    g_signal_connect(window_, "realize", G_CALLBACK(Callbacks::realize), this);
    g_signal_connect(im_, "commit", G_CALLBACK(Callbacks::imCommit), this);

    backend_.windowCreated(this);
    // configured_ is still false, so this first call applies every setting instead of comparing it
    // with an empty spec_.
    configure(spec);
}

DesktopWindow::~DesktopWindow() {
    *alive_ = false;
    // From here on the backend can no longer offer this window as the owner of a box or dialog.
    backend_.windowDestroyed(this);
    // The handlers go before the widgets do, because gtk_widget_destroy can itself emit signals,
    // and these would reach an object that is half taken down. The canvas needs no destroy of its
    // own: it goes with its parent window.
    g_signal_handlers_disconnect_by_data(canvas_, this);
    g_signal_handlers_disconnect_by_data(window_, this);
    g_signal_handlers_disconnect_by_data(im_, this);
    gtk_im_context_set_client_window(im_, nullptr);
    g_object_unref(im_);
    gtk_widget_destroy(window_);
    if (cursor_) g_object_unref(cursor_);
}

GtkWindow* DesktopWindow::gtkWindow() const {
    return GTK_WINDOW(window_);
}

PixelRect DesktopWindow::screenRect() const {
    GdkWindow* gw = gtk_widget_get_window(canvas_);
    // Until the canvas is realized there is nothing to ask, so the requested bounds stand in for
    // the real ones.
    if (!gw) return spec_.bounds;
    int x = 0, y = 0;
    gdk_window_get_origin(gw, &x, &y);
    return {x, y, gdk_window_get_width(gw), gdk_window_get_height(gw)};
}

void DesktopWindow::configure(const forms::WindowSpec& spec) {
    GtkWindow* win = GTK_WINDOW(window_);
    const bool realized = gtk_widget_get_realized(window_);
    const bool first = !configured_;
    configured_ = true;
    if (first || spec.caption != spec_.caption)
        gtk_window_set_title(win, com::toUtf8(spec.caption).c_str());
    const bool frameChanged = first || spec.frame != spec_.frame || spec.closeBox != spec_.closeBox;
    gtk_window_set_decorated(win, spec.frame != WindowFrame::None);
    gtk_window_set_deletable(win, spec.closeBox);
    // Window managers read the type hint when the window is first mapped, so it is not changed
    // once the window is realized.
    if (!realized)
        gtk_window_set_type_hint(win, spec.frame == WindowFrame::FixedDialog
                                          ? GDK_WINDOW_TYPE_HINT_DIALOG
                                          : GDK_WINDOW_TYPE_HINT_NORMAL);
    gtk_window_set_skip_taskbar_hint(win, !spec.inTaskbar);
    // The icons are compared by pointer, so a change inside the same icon object is not noticed.
    if (first || spec.icon.get() != spec_.icon.get()) {
        GdkPixbuf* icon = pixbufOf(spec.icon.get());
        gtk_window_set_icon(win, icon);
        // The window holds its own reference to the icon; this releases ours.
        if (icon) g_object_unref(icon);
    }
    if (first || spec.modal != spec_.modal) {
        gtk_window_set_modal(win, spec.modal);
        // The owner is picked at the moment the window turns modal and is not updated later. A
        // window cannot be transient for itself, hence the test, and leaving modal clears the
        // owner.
        GtkWindow* owner = spec.modal ? backend_.ownerWindow() : nullptr;
        gtk_window_set_transient_for(win, owner != win ? owner : nullptr);
    }
    const bool moved = first || spec.bounds != spec_.bounds || spec.maximized != spec_.maximized ||
                       spec.frame != spec_.frame;
    // The comparisons above need the old spec, while applyFrameHints and applyGeometry read the
    // new one from spec_, so the assignment has to stand between them.
    spec_ = spec;
    if (realized && frameChanged) applyFrameHints();
    if (moved) applyGeometry();
}

void DesktopWindow::applyFrameHints() {
    GdkWindow* gw = gtk_widget_get_window(window_);
    if (!gw) return;
    const int close = spec_.closeBox ? GDK_FUNC_CLOSE : 0;
    // Moving is allowed with every frame. The fixed frames get no resize or maximize function.
    int decorations = 0, functions = GDK_FUNC_MOVE | close;
    switch (spec_.frame) {
        case WindowFrame::None:
            break;
        case WindowFrame::FixedDialog:
            decorations = GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU;
            break;
        case WindowFrame::FixedSingle:
            decorations = GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU | GDK_DECOR_MINIMIZE;
            functions |= GDK_FUNC_MINIMIZE;
            break;
        case WindowFrame::Sizable:
            decorations = GDK_DECOR_ALL;
            // With GDK_FUNC_ALL the other bits name what is taken away.
            functions = spec_.closeBox ? GDK_FUNC_ALL : GDK_FUNC_ALL | GDK_FUNC_CLOSE;
            break;
    }
    gdk_window_set_decorations(gw, static_cast<GdkWMDecoration>(decorations));
    gdk_window_set_functions(gw, static_cast<GdkWMFunction>(functions));
}

void DesktopWindow::applyGeometry() {
    GtkWindow* win = GTK_WINDOW(window_);
    const PixelRect& b = spec_.bounds;
    // GTK rejects a width or height below 1.
    const int w = std::max(1, b.width), h = std::max(1, b.height);
    // A maximized window without a frame becomes full screen; with any other frame it is maximized
    // in the ordinary way.
    const bool fullscreen = spec_.maximized && spec_.frame == WindowFrame::None;
    const bool maximized = spec_.maximized && !fullscreen;
    // A fixed frame has to be resizable while maximized, since window managers may refuse to
    // enlarge a window of fixed size.
    const bool resizable = spec_.frame == WindowFrame::Sizable || spec_.maximized;
    gtk_window_set_resizable(win, resizable);
    // The old state is left before the new size and place are set, so that they apply to a normal
    // window.
    if (fullscreen_ && !fullscreen) gtk_window_unfullscreen(win);
    if (maximized_ && !maximized) gtk_window_unmaximize(win);
    if (fullscreen) {
        // The window manager makes it full screen; without one, its place and size already are.
        GdkMonitor* monitor = monitorFor(b);
        GdkRectangle m;
        gdk_monitor_get_geometry(monitor, &m);
        // Drops the size request an earlier fixed frame may have left, which would otherwise act
        // as a minimum size.
        gtk_widget_set_size_request(canvas_, -1, -1);
        gtk_window_move(win, m.x, m.y);
        gtk_window_resize(win, m.width, m.height);
        gtk_window_fullscreen_on_monitor(win, gtk_widget_get_screen(window_),
                                         monitorIndex(monitor));
    } else {
        if (resizable) {
            gtk_widget_set_size_request(canvas_, -1, -1);
            gtk_window_resize(win, w, h);
        } else {
            // A window that cannot be resized takes its size from its content, so the size is
            // requested on the canvas instead of through gtk_window_resize.
            gtk_widget_set_size_request(canvas_, w, h);
        }
        gtk_window_move(win, b.x, b.y);
        if (maximized) gtk_window_maximize(win);
    }
    fullscreen_ = fullscreen;
    maximized_ = maximized;
    // Remembered as already reported, so the configure event that merely confirms these bounds is
    // not sent to the client as a change.
    reported_ = b;
}

void DesktopWindow::reportBounds() {
    if (!visible_ || !gtk_widget_get_mapped(window_)) return;
    PixelRect now = screenRect();
    GtkAllocation a;
    gtk_widget_get_allocation(canvas_, &a);
    // GTK gives a widget a 1 by 1 allocation until it has been laid out; that is no real size, so
    // the GdkWindow's is kept.
    if (a.width > 1 && a.height > 1) {
        now.width = a.width;
        now.height = a.height;
    }
    // Configure events can arrive with nothing changed, and the client should hear only of real
    // changes.
    if (now == reported_) return;
    reported_ = now;
    spec_.bounds = now;  // the run time's answer must not move the window back
    backend_.guard([&] { client_.boundsChanged(now); });
}

void DesktopWindow::exposed() {
    // The run time's form behind this window's client.
    for (forms::Form* f : forms::loadedForms())
        if (&f->windowClient() == &client_) {
            // The search ends right after this call, so neither the list nor this window is
            // touched once the form's code has run. A client that belongs to no loaded form gets
            // nothing.
            backend_.guard([&] { f->exposed(); });
            return;
        }
}

void DesktopWindow::show() {
    // Set before GTK shows the window, so that events arriving during the showing are not dropped
    // as meant for a hidden one.
    visible_ = true;
    gtk_widget_show_all(window_);
    backend_.windowShown(this);
}

void DesktopWindow::hide() {
    visible_ = false;
    paintPending_ = false;
    // Counts as fully covered while hidden, so the first visibility event after the next show that
    // reports any part visible repaints it.
    obscured_ = GDK_VISIBILITY_FULLY_OBSCURED;
    gtk_widget_hide(window_);
}

void DesktopWindow::setEnabled(bool enabled) {
    enabled_ = enabled;
}

void DesktopWindow::invalidate(const PixelRect& r) {
    // An unmapped canvas is skipped because mapping it paints it whole; setting the flag now would
    // announce a paint that is not yet due.
    if (r.width <= 0 || r.height <= 0 || !gtk_widget_get_mapped(canvas_)) return;
    gtk_widget_queue_draw_area(canvas_, r.x, r.y, r.width, r.height);
    paintPending_ = true;
}

void DesktopWindow::setCursor(const forms::CursorShape& shape) {
    // A null cursor is a valid result and makes the canvas use its parent's pointer. The window
    // owns the new reference and releases the one it replaces.
    GdkCursor* cursor = createCursor(gtk_widget_get_display(canvas_), shape);
    if (cursor_) g_object_unref(cursor_);
    cursor_ = cursor;
    if (GdkWindow* gw = gtk_widget_get_window(canvas_)) gdk_window_set_cursor(gw, cursor_);
}

void DesktopWindow::setToolTip(std::u16string_view text) {
    if (text == toolTip_) return;
    toolTip_ = std::u16string(text);
    // Null text removes the tip, so no empty bubble is left.
    gtk_widget_set_tooltip_text(canvas_,
                                toolTip_.empty() ? nullptr : com::toUtf8(toolTip_).c_str());
}

void DesktopWindow::activate() {
    // gtk_window_present would show a hidden window and leave visible_ false, so such a window is
    // left alone.
    if (!visible_) return;
    gtk_window_present(GTK_WINDOW(window_));
}

}  // namespace platform::desktop
