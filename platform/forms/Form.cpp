#include "platform/forms/Form.h"

#include <cmath>

#include "platform/forms/DesignWriter.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MessageLoop.h"
#include "platform/forms/WindowHandles.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/PictureFiles.h"
#include "platform/render/Renderer.h"

namespace platform::forms {

namespace {
// Clamping to a thousand million either way keeps the conversion to int from overflowing.
int px(double twips) {
    double p = std::round(twips / kTwipsPerPixel);
    return p > 1e9 ? 1000000000 : p < -1e9 ? -1000000000 : static_cast<int>(p);
}
MessageLoop& loop() { return MessageLoop::instance(); }
}  // namespace

Form::Form(const FormSource& source) : source_(source) {
    // Until a window exists invalidate() does nothing, so the font may change freely while the
    // form is being built.
    font_.onChange([this] { invalidate(clientRootRect()); });
}

Form::~Form() {
    // unloadSilently() clears loaded_, so a form that was already unloaded is not reported a
    // second time.
    if (loaded_) formUnloaded(*this);
    destroyControls();
    window_.reset();
}

// Both conversions between outer and client size depend on these widths. A sizable form is 8
// pixels wider (4 + 4) and 31 taller (27 + 4) than its client area.
Form::Frame Form::frame() const {
    switch (borderStyle_) {
        case vbBSNone: return {};
        case vbSizable: return {4, 27, 4, 4};
        default: return {3, 26, 3, 3};
    }
}

// A form narrower than its own frame has a client width of zero, never a negative one.
double Form::clientWidthTwips() const {
    Frame f = frame();
    return std::max(0.0, width_ - (f.left + f.right) * static_cast<double>(kTwipsPerPixel));
}
double Form::clientHeightTwips() const {
    Frame f = frame();
    return std::max(0.0, height_ - (f.top + f.bottom) * static_cast<double>(kTwipsPerPixel));
}
float Form::ScaleWidth() const { return static_cast<float>(clientWidthTwips()); }
float Form::ScaleHeight() const { return static_cast<float>(clientHeightTwips()); }

WindowSpec Form::spec() const {
    WindowSpec s;
    s.caption = caption_;
    switch (borderStyle_) {
        case vbBSNone: s.frame = WindowFrame::None; break;
        case vbFixedSingle: s.frame = WindowFrame::FixedSingle; break;
        case vbFixedDialog: s.frame = WindowFrame::FixedDialog; break;
        default: s.frame = WindowFrame::Sizable; break;
    }
    s.closeBox = controlBox_ && borderStyle_ != vbBSNone;
    s.maximized = windowState_ == vbMaximized;
    s.inTaskbar = showInTaskbar_;
    s.modal = modal_;
    s.icon = icon_;
    Frame f = frame();
    // The window's bounds are the client area, so the frame is added to the outer corner: a
    // sizable form at 0, 0 gets 4, 27. boundsChanged() does the reverse.
    s.bounds = {px(left_) + f.left, px(top_) + f.top, px(clientWidthTwips()),
                px(clientHeightTwips())};
    return s;
}

void Form::syncWindow() {
    if (window_) window_->configure(spec());
}

// Runs once, unless WindowState() clears placed_ to maximize again. Maximized takes the whole
// screen; start-up positions 1 and 2 both centre on the screen, so a 4800-twip form on a
// 15360-twip screen starts 5280 from its left edge; 0 and 3 keep the position already set.
void Form::placeOnFirstShow() {
    if (placed_) return;
    placed_ = true;
    PixelRect screen = loop().backend().screenBounds();
    double sw = screen.width * static_cast<double>(kTwipsPerPixel);
    double sh = screen.height * static_cast<double>(kTwipsPerPixel);
    if (windowState_ == vbMaximized) {
        left_ = static_cast<float>(screen.x * kTwipsPerPixel);
        top_ = static_cast<float>(screen.y * kTwipsPerPixel);
        width_ = static_cast<float>(sw);
        height_ = static_cast<float>(sh);
    } else if (startUpPosition_ == 1 || startUpPosition_ == 2) {
        left_ = static_cast<float>(screen.x * kTwipsPerPixel + (sw - width_) / 2);
        top_ = static_cast<float>(screen.y * kTwipsPerPixel + (sh - height_) / 2);
    }
}

// unloading_ is also true while load() builds the controls, so touching them at that stage does
// not start a second load.
void Form::beforeControlAccess() {
    // Reaching a control of an unloaded form loads it, as the run time always has.
    if (!loaded_ && !unloading_ && !loop().ended()) load();
}

void Form::initialize() {
    if (initialized_ || loop().halted()) return;
    // Set before the call so that Form_Initialize cannot be run again from within itself.
    initialized_ = true;
    loop().call([&] { Form_Initialize(); });
}

// Does nothing when the form is already loaded or the program has halted, so callers must check
// loaded_ afterwards.
void Form::load() {
    if (loaded_ || loop().halted()) return;
    initialize();
    unloading_ = true;  // no implicit load while building
    try {
        buildFrom(source_);
    } catch (...) {
        // A failed build must lift the guard, or later control accesses would no longer load the
        // form.
        unloading_ = false;
        throw;
    }
    unloading_ = false;
    placeOnFirstShow();
    // Created after placement because spec() reads the final position and size.
    window_ = loop().backend().createWindow(*this, spec());
    hwnd_ = allocateWindowHandle(this, nullptr);
    dc_ = gdi::createSurface(1, 1, 0);
    gdi::setWindowSurface(hwnd_, dc_);
    // Set before Form_Load runs, so that procedure can reach controls or call Show() without
    // loading the form again.
    loaded_ = true;
    formLoaded(*this);
    loop().call([&] { Form_Load(); });
}

void Form::Show(short modal) {
    if (loop().ended()) throw ProgramEnded{};
    if (modal != vbModeless && modal != vbModal) com::raiseError(com::errInvalidProcedureCall);
    load();
    if (!loaded_) return;  // Form_Load unloaded it
    if (modal == vbModal && visible_)
        throw com::RuntimeError(400, u"Form already displayed; can't show modally");
    visible_ = true;
    settleSizes();
    modal_ = modal == vbModal;
    syncWindow();
    window_->show();
    window_->activate();
    formActivated(*this);
    if (!ActiveControl()) {
        if (WindowedControl* first = nextInTabOrder(nullptr, false)) focusControl(first);
    }
    loop().call([&] { Form_Activate(); });
    if (modal != vbModal) return;
    std::vector<Form*> disabled;
    for (Form* f : loadedForms())
        if (f != this && f->window_) {
            f->window_->setEnabled(false);
            disabled.push_back(f);
        }
    struct Reenable {
        std::vector<Form*>& forms;
        ~Reenable() {
            for (Form* f : loadedForms())
                for (Form* d : forms)
                    if (f == d && f->window_) f->window_->setEnabled(f->enabled_);
        }
    } reenable{disabled};
    loop().run([this] { return !loaded_ || !visible_; });
    modal_ = false;
    syncWindow();
}

// Hiding a form that isn't loaded loads it first, Form_Load included. Clearing visible_ is what
// lets a modal Show() return.
void Form::Hide() {
    load();
    if (!visible_) return;
    visible_ = false;
    if (window_) window_->hide();
    if (modal_) {
        modal_ = false;
        syncWindow();
    }
}

void Form::Visible(bool v) {
    if (v)
        Show();
    else
        Hide();
}

// Either procedure can refuse by setting cancel, and either may itself unload the form, so loaded_
// is checked after each call. The result says whether the form is now unloaded, which is also true
// if it never was loaded.
bool Form::unload(short mode) {
    if (!loaded_) return true;
    short cancel = 0;
    loop().call([&] { Form_QueryUnload(cancel, mode); });
    if (cancel || !loaded_) return !loaded_;
    loop().call([&] { Form_Unload(cancel); });
    if (cancel || !loaded_) return !loaded_;
    unloadSilently();
    return true;
}

// loaded_ is cleared and unloading_ set before the controls go, so that reaching a control during
// teardown cannot load the form again. The surface is detached from the window handle before it is
// destroyed, and the handle is released after that.
void Form::unloadSilently() {
    if (!loaded_) return;
    unloading_ = true;
    loaded_ = false;
    visible_ = false;
    if (window_) window_->hide();
    destroyControls();
    window_.reset();
    formDeactivated(*this);
    gdi::setWindowSurface(hwnd_, 0);
    gdi::destroySurface(dc_);
    dc_ = 0;
    releaseWindowHandle(hwnd_);
    hwnd_ = 0;
    formUnloaded(*this);
    unloading_ = false;
}

void Form::terminate() {
    // Form_Terminate is paired with Form_Initialize: a form that never ran the one doesn't run the
    // other.
    if (initialized_) loop().call([&] { Form_Terminate(); });
    initialized_ = false;
}

void Form::Caption(std::u16string v) {
    caption_ = std::move(v);
    syncWindow();
}

void Form::BackColor(OLE_COLOR v) {
    backColor_ = v;
    invalidate(clientRootRect());
}

// Each of these setters passes the current values of the arguments before its own, so Move() does
// the checking for all four.
void Form::Left(float v) { Move(v); }
void Form::Top(float v) { Move(left_, v); }
void Form::Width(float v) { Move(left_, top_, v); }
void Form::Height(float v) { Move(left_, top_, width_, v); }

void Form::Move(float left, std::optional<float> top, std::optional<float> width,
                std::optional<float> height) {
    float w = width.value_or(width_), h = height.value_or(height_);
    if (w < 0 || h < 0) com::raiseError(com::errInvalidPropertyValue);
    // Unless the state is normal, passing a width or height is an error even if it equals the
    // current one, while passing the present left and top alone is accepted. All checks come
    // before the first assignment, so a refused move changes nothing.
    if (windowState_ != vbNormal && (width || height || left != left_ || top.value_or(top_) != top_))
        throw com::RuntimeError(384, u"A form can't be moved or sized while minimized or maximized");
    bool sized = w != width_ || h != height_;
    left_ = left;
    top_ = top.value_or(top_);
    width_ = w;
    height_ = h;
    syncWindow();
    if (sized && loaded_) loop().call([&] { Form_Resize(); });
}

void Form::Enabled(bool v) {
    enabled_ = v;
    if (window_) window_->setEnabled(v);
}

void Form::WindowState(short v) {
    if (v < 0 || v > 2) com::raiseError(com::errInvalidPropertyValue);
    windowState_ = v;
    if (v == vbMaximized && loaded_) {
        // Placement has already run for a loaded form, so it is allowed once more to take over the
        // screen's size. A form not yet loaded gets this from load().
        placed_ = false;
        placeOnFirstShow();
    }
    syncWindow();
}

void Form::invalidate(const TwipsRect& a) {
    if (!window_) return;
    const PixelEdges e = pixelEdges(a);
    // The area grows by a pixel on each side: edges 10 and 20 give a start of 9 and a width of 12.
    window_->invalidate({e.left - 1, e.top - 1, e.right - e.left + 2, e.bottom - e.top + 2});
}

// Fields are set directly rather than through the setters, so applying form data neither
// reconfigures a window nor calls Form_Resize. MaxButton and MinButton must be True or False but
// are not kept. Keys not handled here go to Root.
bool Form::applyRootDesign(const DesignReader& r) {
    if (r.is("Caption")) caption_ = r.text();
    else if (r.is("BackColor")) backColor_ = r.color();
    else if (r.is("Left")) left_ = r.single();
    else if (r.is("Top")) top_ = r.single();
    else if (r.is("Width")) width_ = r.single();
    else if (r.is("Height")) height_ = r.single();
    else if (r.is("ClientWidth")) {
        // Uses the border style known so far: 100 client pixels in a sizable frame make 108 outer
        // ones. If BorderStyle comes later, its branch keeps the client size.
        Frame f = frame();
        width_ = r.single() + (f.left + f.right) * kTwipsPerPixel;
    } else if (r.is("ClientHeight")) {
        Frame f = frame();
        height_ = r.single() + (f.top + f.bottom) * kTwipsPerPixel;
    } else if (r.is("BorderStyle")) {
        // The frame changes the outer size around an unchanged client area.
        double cw = clientWidthTwips(), ch = clientHeightTwips();
        borderStyle_ = static_cast<short>(r.integer(0, 5));
        Frame f = frame();
        width_ = static_cast<float>(cw + (f.left + f.right) * kTwipsPerPixel);
        height_ = static_cast<float>(ch + (f.top + f.bottom) * kTwipsPerPixel);
    } else if (r.is("WindowState")) windowState_ = static_cast<short>(r.integer(0, 2));
    else if (r.is("ShowInTaskbar")) showInTaskbar_ = r.boolean();
    else if (r.is("ControlBox")) controlBox_ = r.boolean();
    else if (r.is("MaxButton") || r.is("MinButton")) r.boolean();
    else if (r.is("Icon")) {
        auto bytes = r.asset();
        // The asset is fetched outside the try, so its own error passes unchanged; a picture that
        // can't be loaded is reported with this property's line.
        try {
            icon_ = gdi::loadPictureFromBytes(bytes);
        } catch (const com::RuntimeError& e) {
            r.fail("not a picture: " + com::toUtf8(e.description()));
        }
    } else if (r.is("StartUpPosition")) startUpPosition_ = static_cast<short>(r.integer(0, 3));
    else if (r.is("Enabled")) enabled_ = r.boolean();
    else if (r.is("ScaleMode")) {
        auto v = r.integer(1, 3);
        if (v == 2) r.fail("only twips (1) and pixels (3)");
        scaleMode_ = static_cast<short>(v);
    } else return Root::applyRootDesign(r);
    return true;
}

bool Form::applyRootDesignGroup(const FormGroup& g, const FormSource& source) {
    return applyFontGroup(g, source) || Root::applyRootDesignGroup(g, source);
}

// BorderStyle goes before Width and Height because reading it adjusts the outer size; the exact
// sizes that follow then replace that result. Several other entries are left out when they equal a
// new form's defaults.
void Form::saveRootDesign(FormNode& node) const {
    putText(node, "Caption", caption_);
    putNumber(node, "BorderStyle", borderStyle_);
    putNumber(node, "Left", left_);
    putNumber(node, "Top", top_);
    putNumber(node, "Width", width_);
    putNumber(node, "Height", height_);
    if (backColor_ != vbButtonFace) putNumber(node, "BackColor", backColor_);
    if (windowState_) putNumber(node, "WindowState", windowState_);
    if (!showInTaskbar_) putBool(node, "ShowInTaskbar", false);
    if (!controlBox_) putBool(node, "ControlBox", false);
    putNumber(node, "StartUpPosition", startUpPosition_);
    if (scaleMode_ != vbTwips) putNumber(node, "ScaleMode", scaleMode_);
    saveFont(node);
}

// Input: the root routes it to the control under the mouse or with the focus.

void Form::mouseInput(const MouseInput& in) {
    if (!loaded_ || !enabled_ || loop().halted()) return;
    // Mouse positions arrive in pixels and are routed in twips.
    routeMouse(in.action, in.button, in.shift, in.x * kTwipsPerPixel, in.y * kTwipsPerPixel);
}

void Form::keyInput(const KeyInput& in) {
    if (!loaded_ || !enabled_ || loop().halted()) return;
    routeKey(in.action, in.keyCode, in.shift);
}

void Form::charInput(char16_t ch) {
    if (!loaded_ || !enabled_ || loop().halted()) return;
    routeChar(ch);
}

// Without a target the tooltip becomes empty and the pointer 0. A pointer of 99 uses the control's
// own picture, if it has one with a bitmap.
void Form::hoverChanged(RectControl* target) {
    if (!window_) return;
    window_->setToolTip(target ? target->ToolTipText() : std::u16string());
    CursorShape cursor;
    cursor.pointer = target ? target->MousePointer() : 0;
    // The cursor holds a bare pointer into this vector, so it is declared here to live until
    // setCursor() is called.
    std::vector<std::uint8_t> opaque;
    if (target && cursor.pointer == 99 && target->MouseIcon() && target->MouseIcon()->Handle()) {
        if (const gdi::Bitmap* b = gdi::bitmapOf(target->MouseIcon()->Handle())) {
            cursor.width = b->width;
            cursor.height = b->height;
            cursor.pixels = b->pixels.data();
            // Pixels start opaque and stay so where there is no alpha value. Alpha is cut to two
            // levels: 128 shows, 127 does not.
            opaque.assign(b->pixels.size(), 255);
            if (const auto* alpha = target->MouseIcon()->alpha())
                for (std::size_t i = 0; i < opaque.size() && i < alpha->size(); ++i)
                    opaque[i] = (*alpha)[i] >= 128 ? 255 : 0;
            cursor.opaque = opaque.data();
            cursor.hotX = target->mouseIconHotX();
            cursor.hotY = target->mouseIconHotY();
        }
    }
    window_->setCursor(cursor);
}

void Form::activeChanged(bool active) {
    // Only activation is passed on; losing it changes nothing here.
    if (active && loaded_) formActivated(*this);
}

void Form::Icon(com::ComPtr<gdi::IPicture> icon) {
    icon_ = std::move(icon);
    syncWindow();
}

void Form::closeRequested() {
    if (!loaded_ || loop().halted()) return;
    // The result is ignored: if a procedure cancels, the form simply stays open.
    loop().call([&] { unload(vbFormControlMenu); });
}

// The window reports its client area, so the frame is added back: x = 4 on a sizable form means
// Left = 0. The fields are stored without syncWindow(), which would send the same bounds back to
// the window. Moving alone does not call Form_Resize.
void Form::boundsChanged(const PixelRect& b) {
    Frame f = frame();
    float nl = static_cast<float>((b.x - f.left) * kTwipsPerPixel);
    float nt = static_cast<float>((b.y - f.top) * kTwipsPerPixel);
    float nw = static_cast<float>((b.width + f.left + f.right) * kTwipsPerPixel);
    float nh = static_cast<float>((b.height + f.top + f.bottom) * kTwipsPerPixel);
    bool sized = nw != width_ || nh != height_;
    left_ = nl;
    top_ = nt;
    width_ = nw;
    height_ = nh;
    if (sized) loop().call([&] { Form_Resize(); });
}

void Form::exposed() {
    if (!loaded_) return;
    // The controls refresh their surfaces before the client area is marked for repainting.
    for (Control* c : allControls()) c->expose();
    invalidate(clientRootRect());
}

render::Element Form::renderTree() const {
    render::Element e;
    e.width = static_cast<float>(clientWidthTwips());
    e.height = static_cast<float>(clientHeightTwips());
    e.fill = backColor_;
    e.children = childElements();
    return e;
}

// The tree is built anew for each paint, so it shows the current properties, and the region limits
// drawing to the clip.
void Form::paint(cairo_t* cr, const PixelRect& clip) {
    cairo_rectangle_int_t r{clip.x, clip.y, clip.width, clip.height};
    cairo_region_t* region = cairo_region_create_rectangle(&r);
    render::paint(cr, renderTree(), region);
    cairo_region_destroy(region);
}

}  // namespace platform::forms
