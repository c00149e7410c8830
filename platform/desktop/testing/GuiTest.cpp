/*
 * Drives real windows from tests: xdotool supplies mouse and keyboard input, while screenshots,
 * xprop and GTK queries read back what the display shows. Waiting means turning the backend's loop
 * and settling the run time's after each turn until a condition holds or time runs out. Input
 * helpers return when xdotool has exited, which can be before the program has handled the events,
 * so a test needs drainInput or a wait before it checks the effect. Steps acts from a timer inside
 * the loop, for code such as a message box that does not return until answered.
 */
#include "platform/desktop/testing/GuiTest.h"

#include <gtk/gtk.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/forms/Forms.h"
#include "platform/forms/MessageLoop.h"

namespace platform::desktop::testing {

namespace {

// How often waiting looks again at conditions that no event of ours announces (the display's
// state, another program's).
constexpr int kCheckMs = 10;

// Fires once: the source is gone after this, so its id must not be removed again.
gboolean setFlag(gpointer flag) {
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
}

// Does no work; the timer exists to wake a blocked iteration so that the condition is looked at
// again.
gboolean keepChecking(gpointer) {
    return G_SOURCE_CONTINUE;
}

std::string hex(unsigned long id) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%lx", id);
    return buf;
}

}  // namespace

void GuiTest::SetUp() {
    desktop = &install();
}

// Forms go first, so that the turns below handle what their destruction queued. The count is
// bounded because a source that is always ready would keep the loop busy for ever.
void GuiTest::TearDown() {
    forms::resetForms();
    // Let the display see the windows go before the next test.
    for (int i = 0; i < 100 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    gdk_display_sync(gdk_display_get_default());
}

// The condition is tested before the timeout, so it gets a last look after the deadline fires, and
// one that already holds returns true without turning the loop.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    bool timedOut = false;
    // A negative time is raised to 0; cast to unsigned it would become a wait of weeks.
    guint deadline = g_timeout_add(static_cast<guint>(std::max(timeoutMs, 0)), setFlag, &timedOut);
    guint check = g_timeout_add(kCheckMs, keepChecking, nullptr);
    struct Remove {
        guint deadline, check;
        bool& timedOut;
        // Also covers exceptions from the condition or the loop. The deadline's callback points at
        // a local, so its source has to go with this frame unless it has already fired and removed
        // itself.
        ~Remove() {
            if (!timedOut) g_source_remove(deadline);
            g_source_remove(check);
        }
    } remove{deadline, check, timedOut};
    while (!condition()) {
        if (timedOut) return false;
        backend().iterate(true);
        forms::MessageLoop::instance().settle();
    }
    return true;
}

void runFor(int ms) {
    bool over = false;
    guint id = g_timeout_add(static_cast<guint>(std::max(ms, 0)), setFlag, &over);
    while (!over) {
        try {
            backend().iterate(true);
        } catch (...) {
            // The timer writes to over, which is about to go out of scope.
            if (!over) g_source_remove(id);
            throw;
        }
        forms::MessageLoop::instance().settle();
    }
}

// The source is built by hand because recursion has to be allowed: an act that runs a nested loop,
// for instance by opening a message box, would otherwise block the checks that are to answer it.
Steps::Steps() {
    GSource* s = g_timeout_source_new(kCheckMs);
    g_source_set_callback(s, reinterpret_cast<GSourceFunc>(&Steps::check), this, nullptr);
    g_source_set_can_recurse(s, TRUE);
    source_ = g_source_attach(s, nullptr);
    // The main context holds its own reference; source_ keeps just the id for removal.
    g_source_unref(s);
}

Steps::~Steps() {
    if (source_) g_source_remove(source_);
}

// Steps run in the order they were added, and one whose condition does not hold yet holds back
// those after it.
Steps& Steps::then(std::function<bool()> when, std::function<void()> act) {
    steps_.push_back({std::move(when), std::move(act)});
    return *this;
}

int Steps::check(void* p) {
    auto* self = static_cast<Steps*>(p);
    try {
        // Goes on through every step that is ready, so several can run in one tick.
        while (self->next_ < self->steps_.size() && self->steps_[self->next_].when()) {
            // A copy, since the act may add steps and so move the vector's elements while it runs.
            auto act = self->steps_[self->next_].act;
            // Advanced before the act, so that a check nested inside it looks at the next step and
            // does not start this one again.
            ++self->next_;
            if (act) act();
        }
    } catch (const std::exception& e) {
        ADD_FAILURE() << "a step failed: " << e.what();
        // Drops the remaining steps, which would act on a state the failed one did not bring
        // about.
        self->next_ = self->steps_.size();
    }
    return G_SOURCE_CONTINUE;
}

int runCommand(const std::vector<std::string>& argv, std::string* output) {
    std::vector<char*> args;
    // The pointers borrow from argv, which outlives the synchronous call; the null added below
    // ends the list as spawning requires.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    gchar* out = nullptr;
    gint status = 0;
    GError* error = nullptr;
    // Without a receiver the output is discarded, so it does not mix with the test's own.
    auto flags =
        static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | (output ? 0 : G_SPAWN_STDOUT_TO_DEV_NULL));
    gboolean ran = g_spawn_sync(nullptr, args.data(), nullptr, flags, nullptr, nullptr,
                                output ? &out : nullptr, nullptr, &status, &error);
    if (!ran) {
        ADD_FAILURE() << argv.front() << ": " << (error ? error->message : "did not run");
        if (error) g_error_free(error);
        return -1;
    }
    if (output) *output = out ? out : "";
    g_free(out);
    // The wait status is not the exit code itself. A program ended by a signal has no exit code
    // and gives -1, like one that could not be started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    int status = runCommand(argv);
    // A failed command marks the test as failed but lets it go on.
    EXPECT_EQ(status, 0) << "xdotool " << (args.empty() ? "" : args.front());
    return status;
}

// Gives a reference, so a form without a window has to be an exception and not a null.
DesktopWindow& windowOf(const forms::Form& form) {
    DesktopWindow* w = DesktopBackend::windowOf(form);
    if (!w) throw std::logic_error("gui test: the form has no desktop window");
    return *w;
}

bool waitForWindow(const forms::Form& form, int timeoutMs) {
    return waitUntil(
        [&] {
            // Looked up anew at each check, as the window may appear or go while the loop turns.
            DesktopWindow* w = DesktopBackend::windowOf(form);
            // Being visible is not enough: a first paint must have finished and none may be
            // waiting, so that a screenshot shows the content.
            return w && w->visible() && w->paints() > 0 && !w->paintPending();
        },
        timeoutMs);
}

bool waitForFocus(const forms::Form& form, int timeoutMs) {
    return waitUntil(
        [&] {
            DesktopWindow* w = DesktopBackend::windowOf(form);
            return w && w->active();
        },
        timeoutMs);
}

bool waitForPaint(int timeoutMs) {
    return waitUntil(
        [] {
            for (DesktopWindow* w : backend().windows())
                if (w->paintPending()) return false;
            return true;
        },
        timeoutMs);
}

ScreenPoint screenPoint(const forms::Form& form, double clientX, double clientY) {
    forms::PixelRect r = windowOf(form).screenRect();
    // floor and not a plain cast, which would round towards zero: -0.5 has to become -1, the pixel
    // left of the client area, and not 0.
    return {r.x + static_cast<int>(std::floor(clientX)),
            r.y + static_cast<int>(std::floor(clientY))};
}

void moveMouse(const forms::Form& form, double clientX, double clientY) {
    ScreenPoint p = screenPoint(form, clientX, clientY);
    xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y)});
}

void click(const forms::Form& form, double clientX, double clientY, int button) {
    ScreenPoint p = screenPoint(form, clientX, clientY);
    xdotool(
        {"mousemove", std::to_string(p.x), std::to_string(p.y), "click", std::to_string(button)});
}

void click(const forms::Form& form, const forms::RectControl& control, int button) {
    // The centre is worked out in twips and then turned into the pixels that the other overload
    // takes.
    forms::TwipsRect r = control.rootRect();
    click(form, (r.left + r.width / 2) / forms::kTwipsPerPixel,
          (r.top + r.height / 2) / forms::kTwipsPerPixel, button);
}

// For widgets that are no form, such as a message box's button. The middle of the widget is moved
// into its toplevel's coordinates and added to the toplevel's place on the screen, so the toplevel
// must be realized.
void click(GtkWidget* widget, int button) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    int x = 0, y = 0, ox = 0, oy = 0;
    gtk_widget_translate_coordinates(widget, top, a.width / 2, a.height / 2, &x, &y);
    gdk_window_get_origin(gtk_widget_get_window(top), &ox, &oy);
    xdotool({"mousemove", std::to_string(ox + x), std::to_string(oy + y), "click",
             std::to_string(button)});
}

void pressKeys(const std::vector<std::string>& keys) {
    // Modifiers held at the moment are lifted for the key press, so they do not join the requested
    // combination.
    std::vector<std::string> args{"key", "--clearmodifiers"};
    args.insert(args.end(), keys.begin(), keys.end());
    xdotool(args);
}

void typeText(const std::string& text) {
    xdotool({"type", "--delay", "5", text});
}

void drainInput() {
    // A round trip: every event the display made before it answers is then in our queue.
    gdk_display_sync(gdk_display_get_default());
    // Bounded, so that events which keep causing new ones cannot hang a test. The iteration does
    // not block, as there may be nothing left to wait for.
    for (int i = 0; i < 1000 && gdk_events_pending(); ++i) {
        backend().iterate(false);
        forms::MessageLoop::instance().settle();
    }
}

gdi::COLORREF Screenshot::pixel(int x, int y) const {
    // Outside the image there is a value instead of a bad index. Inside, pixels lie row by row: in
    // a shot 100 wide, x 5 and y 2 is element 205.
    if (x < 0 || y < 0 || x >= width || y >= height) return gdi::CLR_INVALID;
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
}

Screenshot screenshot(int x, int y, int width, int height) {
    Screenshot shot;
    GdkDisplay* display = gdk_display_get_default();
    // Drawing requests already sent have to be carried out before the screen is read.
    gdk_display_sync(display);
    // Read from the root window, so the shot shows what is on the screen there, including other
    // windows that cover the area.
    GdkPixbuf* pb = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, width, height);
    if (!pb) {
        ADD_FAILURE() << "no screenshot of " << width << "x" << height << " at " << x << "," << y;
        return shot;
    }
    shot.width = gdk_pixbuf_get_width(pb);
    shot.height = gdk_pixbuf_get_height(pb);
    // Three or four, depending on whether there is an alpha channel; the step from pixel to pixel
    // follows it.
    const int channels = gdk_pixbuf_get_n_channels(pb);
    const int stride = gdk_pixbuf_get_rowstride(pb);
    const guchar* data = gdk_pixbuf_read_pixels(pb);
    shot.pixels.resize(static_cast<std::size_t>(shot.width) *
                       static_cast<std::size_t>(shot.height));
    for (int row = 0; row < shot.height; ++row)
        for (int col = 0; col < shot.width; ++col) {
            const guchar* p = data + static_cast<std::ptrdiff_t>(row) * stride + col * channels;
            shot.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(shot.width) +
                        static_cast<std::size_t>(col)] = gdi::RGB(p[0], p[1], p[2]);
        }
    g_object_unref(pb);
    return shot;
}

Screenshot screenshot(const forms::Form& form) {
    // An invalidated area that is not yet painted would still show its old content.
    waitForPaint();
    forms::PixelRect r = windowOf(form).screenRect();
    return screenshot(r.x, r.y, r.width, r.height);
}

// The widget is borrowed, not a new reference. With several boxes open the last one in GTK's list
// is given.
GtkWidget* messageBox() {
    GtkWidget* found = nullptr;
    GList* tops = gtk_window_list_toplevels();
    for (GList* l = tops; l; l = l->next) {
        auto* w = static_cast<GtkWidget*>(l->data);
        if (GTK_IS_MESSAGE_DIALOG(w) && gtk_widget_get_mapped(w)) found = w;
    }
    g_list_free(tops);
    return found;
}

GtkWidget* messageBoxButton(GtkWidget* box, const std::string& label) {
    if (!box) return nullptr;
    // Buttons are found by their response ids, here 1 to 7, the positive range that messageBox
    // gives them.
    for (int response = 1; response <= 7; ++response) {
        GtkWidget* b = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), response);
        if (!b || !GTK_IS_BUTTON(b)) continue;
        std::string text =
            gtk_button_get_label(GTK_BUTTON(b)) ? gtk_button_get_label(GTK_BUTTON(b)) : "";
        // The access key's underscore is removed, so "_Yes" is found as "Yes".
        std::erase(text, '_');
        if (text == label) return b;
    }
    return nullptr;
}

std::string messageBoxIcon(GtkWidget* box) {
    if (!box) return "";
    GtkWidget* image = nullptr;
    // Reading an object property gives a new reference, released below once the name has been
    // copied.
    g_object_get(box, "image", &image, nullptr);
    std::string name;
    if (image && GTK_IS_IMAGE(image) && gtk_widget_get_visible(image)) {
        const gchar* icon = nullptr;
        gtk_image_get_icon_name(GTK_IMAGE(image), &icon, nullptr);
        if (icon) name = icon;
    }
    if (image) g_object_unref(image);
    return name;
}

std::vector<std::string> messageBoxButtons(GtkWidget* box) {
    std::vector<std::string> labels;
    if (!box) return labels;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkWidget* area = gtk_dialog_get_action_area(GTK_DIALOG(box));
    G_GNUC_END_IGNORE_DEPRECATIONS
    GList* kids = gtk_container_get_children(GTK_CONTAINER(area));
    for (GList* l = kids; l; l = l->next)
        if (GTK_IS_BUTTON(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data))) {
            const gchar* label = gtk_button_get_label(GTK_BUTTON(l->data));
            std::string text = label ? label : "";
            std::erase(text, '_');
            labels.push_back(text);
        }
    g_list_free(kids);
    return labels;
}

std::string messageBoxTitle(GtkWidget* box) {
    const char* t = box ? gtk_window_get_title(GTK_WINDOW(box)) : nullptr;
    return t ? t : "";
}

std::string messageBoxText(GtkWidget* box) {
    if (!box) return "";
    gchar* text = nullptr;
    // A string property comes back as a copy that has to be freed.
    g_object_get(box, "text", &text, nullptr);
    std::string s = text ? text : "";
    g_free(text);
    return s;
}

namespace {
// Searches depth first and stops at the first label with text; a widget without one gives an empty
// string.
std::string labelText(GtkWidget* w) {
    if (GTK_IS_LABEL(w)) return gtk_label_get_text(GTK_LABEL(w));
    std::string found;
    if (GTK_IS_CONTAINER(w)) {
        GList* kids = gtk_container_get_children(GTK_CONTAINER(w));
        for (GList* l = kids; l && found.empty(); l = l->next)
            found = labelText(static_cast<GtkWidget*>(l->data));
        g_list_free(kids);
    }
    return found;
}
}  // namespace

// Tooltips are told from other toplevels by their window type hint; an empty string means none is
// mapped.
std::string toolTipShown() {
    std::string text;
    GList* tops = gtk_window_list_toplevels();
    for (GList* l = tops; l; l = l->next) {
        auto* w = static_cast<GtkWidget*>(l->data);
        if (gtk_widget_get_mapped(w) &&
            gtk_window_get_type_hint(GTK_WINDOW(w)) == GDK_WINDOW_TYPE_HINT_TOOLTIP)
            text = labelText(w);
    }
    g_list_free(tops);
    return text;
}

GdkCursor* cursorOf(const forms::Form& form) {
    // Null until the canvas is realized, as the cursor belongs to its GDK window.
    GdkWindow* gw = gtk_widget_get_window(windowOf(form).canvas());
    return gw ? gdk_window_get_cursor(gw) : nullptr;
}

std::string windowProperty(unsigned long xid, const std::string& name) {
    std::string out;
    if (runCommand({"xprop", "-id", hex(xid), name}, &out) != 0) return "";
    // Handled by its text, since xprop can report a missing property and still exit with 0.
    if (out.find("not found") != std::string::npos || out.find("no such atom") != std::string::npos)
        return "";
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

MotifHints motifHints(unsigned long xid) {
    MotifHints h;
    // These values stand when the property is missing or has fewer than three numbers; present
    // tells that apart from hints that were read.
    h.functions = h.decorations = 0x7F;
    std::string text = windowProperty(xid, "_MOTIF_WM_HINTS");
    auto eq = text.find(" = ");
    if (eq == std::string::npos) return h;
    std::vector<unsigned long> v;
    const char* p = text.c_str() + eq + 3;
    while (*p) {
        char* end = nullptr;
        // Base 0 takes both the 0x form and plain decimal numbers.
        v.push_back(std::strtoul(p, &end, 0));
        // Nothing was read, so p would not move on and the loop would not end.
        if (end == p) break;
        p = end;
        while (*p == ',' || *p == ' ') ++p;
    }
    if (v.size() < 3) return h;
    h.present = true;
    // flags, functions, decorations, ...: a field counts only when its flag is set.
    if (v[0] & 1) h.functions = static_cast<unsigned>(v[1]);
    if (v[0] & 2) h.decorations = static_cast<unsigned>(v[2]);
    // "All" (bit 0) with other bits: those are taken away.
    if (h.functions & 1) h.functions = 0x3E & ~h.functions;
    if (h.decorations & 1) h.decorations = 0x7E & ~h.decorations;
    return h;
}

}  // namespace platform::desktop::testing
