/*
 * Runs a user control as an ActiveX object: host calls come in through the COM interfaces, are
 * turned into the control's own units and reach its virtual procedures, while changes and events
 * go back through the site and the event source. Size and SetExtent both end in sizeChanged, which
 * fits the drawing surface before Resize runs. initializeControl has to run before events can be
 * raised, and queryControl runs it if nothing has yet. Between them, InitNew and Load are accepted
 * once. Close ends the control, and the last release calls it before deleting the object.
 */
#include "platform/forms/UserControl.h"

#include <cmath>

#include "platform/com/DispatchError.h"
#include "platform/forms/DesignWriter.h"
#include "platform/forms/MessageLoop.h"

namespace platform::forms {

namespace {
std::atomic<int> liveControls{0};

// At 15 twips a pixel, 1000 twips is 66.67 and rounds to 67. The clamp to a thousand million comes
// before the cast because converting an out-of-range double to int is undefined.
int toPixels(double twips) {
    double px = std::round(twips / kTwipsPerPixel);
    return px > 1e9 ? 1000000000 : px < -1e9 ? -1000000000 : static_cast<int>(px);
}

// A run-time error crossing back to the host as an HRESULT that carries its number.
com::HRESULT errorResult(int number) {
    return com::hresultFromErrorNumber(number);
}

// Keeps run-time errors and the end of the program from crossing a COM method as C++ exceptions;
// other exception types still pass through.
template <class F>
com::HRESULT guarded(F&& f) {
    try {
        f();
        return com::S_OK;
    } catch (const com::RuntimeError& e) {
        return errorResult(e.number());
    } catch (const ProgramEnded&) {
        return com::E_FAIL;
    }
}

MessageLoop& loop() { return MessageLoop::instance(); }
}  // namespace

int liveUserControls() { return liveControls.load(); }
int lockedFactories() { return detail::FactoryBase::locks().load(); }

// The counter is a function-local static, so it exists from the first call on and every factory
// shares it.
std::atomic<int>& detail::FactoryBase::locks() {
    static std::atomic<int> n{0};
    return n;
}

// An unlock that finds the count at zero is ignored and still answers S_OK.
com::HRESULT detail::FactoryBase::LockServer(bool lock) {
    if (lock)
        ++locks();
    else if (locks() > 0)
        --locks();
    return com::S_OK;
}

// The surface starts at 70 x 61 pixels to match the default 1050 x 915 twips. Child controls and
// Initialize wait for initializeControl, because a virtual call made here would not reach the
// derived class. The class description is kept by reference, so it must outlive the control.
UserControl::UserControl(const UserControlClass& cls)
    : class_(cls), surface_(std::make_unique<Surface>(70, 61, vbButtonFace)) {
    ++liveControls;
    scaleMode_ = vbPixels;
    font_.onChange([this] { invalidate(clientRootRect()); });
    // Damage arrives in surface coordinates, but the site counts from the outer corner, so the
    // rectangle moves right and down by the border.
    surface_->onDamage([this](const gdi::Rect& r) {
        if (site_) {
            int b = borderPixels();
            site_->OnInvalidate({r.left + b, r.top + b, r.right + b, r.bottom + b});
        }
    });
}

UserControl::~UserControl() {
    destroyControls();
    events_.reset();
    --liveControls;
}

// Without a type library the result is empty; callers test info before using it.
com::TypeInfoRef UserControl::classInfo() const {
    if (!class_.typeLib) return {};
    return com::findType(class_.typeLib(), class_.coclass);
}
com::TypeInfoRef UserControl::defaultInterface() const {
    auto c = classInfo();
    return c.info ? com::defaultInterface(c) : com::TypeInfoRef{};
}
com::TypeInfoRef UserControl::sourceInterface() const {
    auto c = classInfo();
    return c.info ? com::defaultSourceInterface(c) : com::TypeInfoRef{};
}

void UserControl::initializeControl() {
    if (initialized_) return;
    // Set before any work, so that a QueryInterface made while the controls are being built does
    // not start a second initialisation.
    initialized_ = true;
    std::vector<com::IID> points{com::IPropertyNotifySink::iid};
    // The source interface goes in front of the property notifications, which are offered even
    // when the class has no events.
    if (auto s = sourceInterface(); s.info) points.insert(points.begin(), s.info->guid);
    events_ = std::make_unique<com::EventSource>(this, std::move(points));
    if (class_.designer) {
        if (const FormSource* d = class_.designer()) buildFrom(*d);
    }
    // The designer may have changed the size or border by writing the fields alone, so the surface
    // is fitted here, before Initialize can draw on it.
    fitSurface();
    UserControl_Initialize();
}

// Takes the border off both sides, then converts to scale units: 420 twips with a border is 420 -
// 60 = 360, or 24 pixels. Fractions stay, and a control narrower than its border gives 0.
float UserControl::ScaleWidth() const {
    double inner = width_ - 2.0 * borderPixels() * kTwipsPerPixel;
    return static_cast<float>(std::max(0.0, inner) / twipsPerUnit());
}

float UserControl::ScaleHeight() const {
    double inner = height_ - 2.0 * borderPixels() * kTwipsPerPixel;
    return static_cast<float>(std::max(0.0, inner) / twipsPerUnit());
}

// The cast drops the fraction: in pixel scale without a border, 1000 twips gives a scale width of
// 66.67 and a surface of 67, so the result is 66.
int UserControl::DrawableWidth() const {
    return static_cast<int>(std::min<double>(ScaleWidth(), surface_->width()));
}

int UserControl::DrawableHeight() const {
    return static_cast<int>(std::min<double>(ScaleHeight(), surface_->height()));
}

double UserControl::clientWidthTwips() const {
    return std::max(0.0, width_ - 2.0 * borderPixels() * kTwipsPerPixel);
}
double UserControl::clientHeightTwips() const {
    return std::max(0.0, height_ - 2.0 * borderPixels() * kTwipsPerPixel);
}

// The surface covers the inner area only and is kept at 1 x 1 or more, even when the border uses
// up the whole size.
void UserControl::fitSurface() {
    int b = borderPixels();
    surface_->resize(std::max(1, toPixels(width_) - 2 * b), std::max(1, toPixels(height_) - 2 * b));
}

// The order matters: Resize may draw, so the surface must already fit, and it may call Size again,
// so the site hears the outer change first and the settled size last. SetExtent passes false
// because the host already knows the size it asked for; a nested Size still reports its own.
void UserControl::sizeChanged(bool tellSite) {
    fitSurface();
    if (tellSite && site_) site_->OnExtentChanged(himetricFromTwips(width_), himetricFromTwips(height_));
    loop().call([&] { UserControl_Resize(); });
}

void UserControl::Size(float width, float height) {
    // Written as a negated comparison so that NaN is refused along with negative sizes.
    if (!(width >= 0) || !(height >= 0)) com::raiseError(com::errInvalidPropertyValue);
    // This also ends the recursion of a Resize procedure that forces a fixed size: once the size
    // asked for is the current one, no further Resize runs.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    sizeChanged(true);
}

void UserControl::BorderStyle(short v) {
    if (v != 0 && v != 1) com::raiseError(com::errInvalidPropertyValue);
    if (v == borderStyle_) return;
    borderStyle_ = v;
    fitSurface();
    // The outer size is the same as before, so the site gets a repaint of the whole outer area and
    // no new extent.
    if (site_) site_->OnInvalidate({0, 0, toPixels(width_), toPixels(height_)});
    // The inner size changed with the border.
    loop().call([&] { UserControl_Resize(); });
}

void UserControl::BackColor(OLE_COLOR v) {
    backColor_ = v;
    surface_->setBackColor(v);
}

// The site is told by name, the connected sinks by dispatch id. A name that the default interface
// lacks reaches the site alone.
void UserControl::PropertyChanged(std::u16string_view name) {
    dirty_ = true;
    if (site_) site_->OnPropertyChanged(std::u16string(name));
    if (auto iface = defaultInterface(); iface.info && events_)
        if (auto id = com::memberId(iface, name)) events_->changed(*id);
}

void UserControl::RaiseEvent(std::u16string_view event, std::vector<com::Variant> args) {
    auto src = sourceInterface();
    // These checks come before the halted and closed test, so a wrong event name throws even when
    // nobody would hear the event.
    if (!src.info || !events_) throw std::logic_error("the control has no source interface");
    auto id = com::memberId(src, event);
    if (!id) throw std::logic_error("no event named " + com::toUtf8(event));
    if (loop().halted() || closed_) return;  // no host listens once it is closed
    auto guard = hold();  // a host may release the control from inside its event
    events_->raise(src.info->guid, *id, std::move(args));
}

// The result is empty when there is no site or the site hands out no extender.
com::ComPtr<com::IDispatch> UserControl::Extender() const {
    com::ComPtr<com::IDispatch> e;
    if (site_) site_->GetExtender(e.put());
    return e;
}

bool UserControl::AmbientUserMode() const { return site_ ? site_->UserMode() : true; }

void UserControl::invalidate(const TwipsRect& a) {
    if (!site_) return;
    int b = borderPixels();
    const PixelEdges e = pixelEdges(a);
    site_->OnInvalidate({e.left + b, e.top + b, e.right + b, e.bottom + b});
}

// Values go straight into the fields with no Resize and no word to the site. Names not handled
// here fall through to Root.
bool UserControl::applyRootDesign(const DesignReader& r) {
    if (r.is("Width") || r.is("Height")) {
        float v = r.single();
        if (v < 0) r.fail("a size cannot be negative");
        (r.is("Width") ? width_ : height_) = v;
    } else if (r.is("BorderStyle")) borderStyle_ = static_cast<short>(r.integer(0, 1));
    else if (r.is("BackColor")) {
        backColor_ = r.color();
        surface_->setBackColor(backColor_);
    } else if (r.is("AutoRedraw")) surface_->setAutoRedraw(r.boolean());
    else if (r.is("ScaleMode")) {
        auto v = r.integer(1, 3);
        if (v == 2) r.fail("only twips (1) and pixels (3)");
        scaleMode_ = static_cast<short>(v);
    } else return Root::applyRootDesign(r);
    return true;
}

bool UserControl::applyRootDesignGroup(const FormGroup& g, const FormSource& source) {
    return applyFontGroup(g, source) || Root::applyRootDesignGroup(g, source);
}

void UserControl::saveRootDesign(FormNode& node) const {
    putNumber(node, "Width", width_);
    putNumber(node, "Height", height_);
    putNumber(node, "BorderStyle", borderStyle_);
    if (backColor_ != vbButtonFace) putNumber(node, "BackColor", backColor_);
    if (scaleMode_ != vbTwips) putNumber(node, "ScaleMode", scaleMode_);
    saveFont(node);
}

// IActiveControl

com::HRESULT UserControl::SetSite(IControlSite* site) {
    site_ = com::ComPtr<IControlSite>(site);
    // Sizes are settled only when a site arrives; passing null just lets go of the old one.
    if (site_) settleSizes();
    return com::S_OK;
}

// Takes HIMETRIC units and refuses negative or NaN values. Both dimensions are stored before
// Resize runs, so an error raised there is returned while the new size stays.
com::HRESULT UserControl::SetExtent(double cx, double cy) {
    if (!(cx >= 0) || !(cy >= 0)) return com::E_INVALIDARG;
    float w = static_cast<float>(twipsFromHimetric(cx));
    float h = static_cast<float>(twipsFromHimetric(cy));
    if (w == width_ && h == height_) return com::S_OK;
    width_ = w;
    height_ = h;
    return guarded([&] { sizeChanged(false); });
}

com::HRESULT UserControl::GetExtent(double* cx, double* cy) {
    if (!cx || !cy) return com::E_POINTER;
    *cx = himetricFromTwips(width_);
    *cy = himetricFromTwips(height_);
    return com::S_OK;
}

com::HRESULT UserControl::Repaint() {
    // The surface puts its own layers back first, so that what the Paint procedure draws lies on
    // top of them.
    surface_->repaint();
    loop().call([&] { UserControl_Paint(); });
    return com::S_OK;
}

// Moves the origin from the outer corner to the inner one and converts pixels to scale units. With
// a border, x = 4 becomes 2 in pixel scale, or 30 in twips.
MouseInput UserControl::inner(const MouseInput& in) const {
    MouseInput m = in;
    double k = kTwipsPerPixel / twipsPerUnit();
    m.x = (in.x - borderPixels()) * k;
    m.y = (in.y - borderPixels()) * k;
    return m;
}

com::HRESULT UserControl::Mouse(const MouseInput& input) {
    MouseInput m = inner(input);
    // The procedures take their arguments by reference, so they get local copies; changes made
    // there do not return to the host.
    short button = m.button, shift = m.shift;
    float x = static_cast<float>(m.x), y = static_cast<float>(m.y);
    return guarded([&] {
        loop().call([&] {
            switch (m.action) {
                case MouseAction::Down: UserControl_MouseDown(button, shift, x, y); break;
                case MouseAction::Move: UserControl_MouseMove(button, shift, x, y); break;
                case MouseAction::Up: UserControl_MouseUp(button, shift, x, y); break;
                default: break;
            }
        });
    });
}

com::HRESULT UserControl::Click(bool doubleClick) {
    return guarded([&] {
        loop().call([&] {
            if (doubleClick)
                UserControl_DblClick();
            else
                UserControl_Click();
        });
    });
}

// Unlike Mouse, the caller's own variables are passed on, so a procedure can change or cancel the
// key by writing to them. Char works the same way.
com::HRESULT UserControl::Key(KeyAction action, short& keyCode, short& shift) {
    return guarded([&] {
        loop().call([&] {
            if (action == KeyAction::Down)
                UserControl_KeyDown(keyCode, shift);
            else
                UserControl_KeyUp(keyCode, shift);
        });
    });
}

com::HRESULT UserControl::Char(short& keyAscii) {
    return guarded([&] { loop().call([&] { UserControl_KeyPress(keyAscii); }); });
}

com::HRESULT UserControl::Focus(bool gained) {
    return guarded([&] {
        loop().call([&] {
            if (gained)
                UserControl_GotFocus();
            else
                UserControl_LostFocus();
        });
    });
}

com::HRESULT UserControl::Close() {
    if (closed_) return com::S_OK;
    // Set before Terminate runs: a nested Close returns at once, RaiseEvent drops events, and
    // hold() takes no more references.
    closed_ = true;
    // Terminate runs also after End: it releases what the control holds.
    try {
        // Terminate still finds its child controls and site in place, as both go afterwards.
        // Whatever it throws is swallowed so that the teardown completes.
        UserControl_Terminate();
    } catch (...) {
    }
    destroyControls();
    site_.reset();
    return com::S_OK;
}

// IPersistPropertyBag

com::HRESULT UserControl::GetClassID(com::CLSID* out) {
    if (!out) return com::E_POINTER;
    auto c = classInfo();
    *out = c.info ? c.info->guid : com::GUID_NULL;
    return com::S_OK;
}

com::HRESULT UserControl::InitNew() {
    if (persisted_) return com::E_UNEXPECTED;
    // Marked before the procedure runs, so an InitNew that fails still uses up the single chance,
    // and a later Load is refused. Load does the same.
    persisted_ = true;
    return guarded([&] { UserControl_InitProperties(); });
}

com::HRESULT UserControl::Load(com::IPropertyBag* bag) {
    if (!bag) return com::E_POINTER;
    if (persisted_) return com::E_UNEXPECTED;
    persisted_ = true;
    PropertyBag b(bag);
    return guarded([&] { UserControl_ReadProperties(b); });
}

com::HRESULT UserControl::Save(com::IPropertyBag* bag, bool clearDirty, bool) {
    if (!bag) return com::E_POINTER;
    PropertyBag b(bag);
    com::HRESULT hr = guarded([&] { UserControl_WriteProperties(b); });
    // A failed save leaves the control dirty, so the change still counts as unsaved.
    if (com::SUCCEEDED(hr) && clearDirty) dirty_ = false;
    return hr;
}

com::HRESULT UserControl::EnumConnectionPoints(std::vector<com::ComPtr<com::IConnectionPoint>>* out) {
    return events_ ? events_->EnumConnectionPoints(out) : com::E_UNEXPECTED;
}

// Before initializeControl there is no event source, so no connection point is found.
com::HRESULT UserControl::FindConnectionPoint(const com::IID& riid, com::IConnectionPoint** out) {
    return events_ ? events_->FindConnectionPoint(riid, out) : com::CONNECT_E_NOCONNECTION;
}

com::HRESULT UserControl::GetClassInfo(com::TypeInfoRef* out) {
    if (!out) return com::E_POINTER;
    *out = classInfo();
    return out->info ? com::S_OK : com::E_NOTIMPL;
}

com::HRESULT UserControl::GetPages(std::vector<com::CLSID>* pages) {
    if (!pages) return com::E_POINTER;
    *pages = class_.propertyPages;
    return com::S_OK;
}

com::HRESULT UserControl::queryControl(const com::IID& iid, void** out) {
    if (!out) return com::E_POINTER;
    // A library's class factory may make the object with `new`: its first QueryInterface
    // builds its constituent controls and runs Initialize.
    if (!initialized_) {
        try {
            initializeControl();
        } catch (const com::RuntimeError&) {
            *out = nullptr;
            return com::E_FAIL;
        }
    }
    *out = nullptr;
    // IUnknown is answered with the IActiveControl base each time, because COM clients compare
    // that pointer to tell whether two interfaces belong to one object. The default interface from
    // the type library shares the pointer of IDispatch.
    com::IUnknown* p = nullptr;
    if (iid == com::IUnknown::iid || iid == IActiveControl::iid)
        p = static_cast<IActiveControl*>(this);
    else if (iid == com::IDispatch::iid)
        p = dispatch();
    else if (iid == com::IPersistPropertyBag::iid || iid == com::IPersist::iid)
        p = static_cast<com::IPersistPropertyBag*>(this);
    else if (iid == com::IConnectionPointContainer::iid)
        p = static_cast<com::IConnectionPointContainer*>(this);
    else if (iid == com::IProvideClassInfo::iid)
        p = static_cast<com::IProvideClassInfo*>(this);
    else if (iid == com::ISpecifyPropertyPages::iid)
        p = static_cast<com::ISpecifyPropertyPages*>(this);
    else if (auto d = defaultInterface(); d.info && iid == d.info->guid)
        p = dispatch();
    if (!p) return com::E_NOINTERFACE;
    p->AddRef();
    *out = p;
    return com::S_OK;
}

std::uint32_t UserControl::releaseControl() {
    // The count is kept in a local because the object is gone after the delete. While Close runs
    // the count is zero and hold() returns null, so nothing can revive the object and delete it
    // twice. If the host has already closed it, Close does nothing here.
    std::uint32_t r = --refs_;
    if (r == 0) {
        Close();
        delete this;
    }
    return r;
}

}  // namespace platform::forms
