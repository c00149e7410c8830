/*
 * Hosts an ActiveX control as a windowed control of a form. Form data first fills the identifiers
 * and the stored set, then designLoaded creates the object, gives it a Site, loads it, sizes it
 * and connects a Sink. From then on mouse, key, focus and size changes go to the control. Its
 * notifications come back through Site and its events through Sink into onEvent, which dispatches
 * them through the root. Site and Sink are reference counted and may outlive the host object, so
 * both hold a plain owner pointer that destroy() clears. The flag sizing_ keeps size changes from
 * echoing between host and control.
 */
#include "platform/forms/OleControl.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "platform/com/ClassCreation.h"
#include "platform/com/DispatchError.h"
#include "platform/com/LateBound.h"
#include "platform/com/ObjectInterfaces.h"
#include "platform/forms/DesignWriter.h"
#include "platform/forms/MessageLoop.h"
#include "platform/forms/Root.h"

namespace platform::forms {

namespace {

// A function-local static is built on first use, so the creator can be set from other static
// initialisers whatever their order. An empty function means that CoCreateInstance is used.
ObjectCreator& creator() {
    static ObjectCreator c;
    return c;
}

// Extender members, in a range no control uses.
enum ExtenderId : com::DISPID {
    // DISPID is signed, so the cast is needed for a value with the top bit set. The members after
    // it count up by one: xLeft is 0x80010001 and xObject is 0x8001000A.
    xName = static_cast<com::DISPID>(0x80010000),
    xLeft,
    xTop,
    xWidth,
    xHeight,
    xVisible,
    xEnabled,
    xTabIndex,
    xToolTipText,
    xSetFocus,
    xObject,
};

struct ExtenderName {
    const char16_t* name;
    com::DISPID id;
};
// Both GetIDsOfNames and Invoke search this table: the first by name to give an id, the second by
// id to tell the host's members from the control's. A member added to the enum must be entered
// here too, or Invoke passes its id on to the control.
const ExtenderName kExtender[] = {
    {u"Name", xName},       {u"Left", xLeft},         {u"Top", xTop},
    {u"Width", xWidth},     {u"Height", xHeight},     {u"Visible", xVisible},
    {u"Enabled", xEnabled}, {u"TabIndex", xTabIndex}, {u"ToolTipText", xToolTipText},
    {u"SetFocus", xSetFocus}, {u"Object", xObject},
};

// Takes the run-time error number out of an HRESULT whose upper half is 0x800A. For example
// 0x800A01AD gives 0x01AD, which is 429, while 0x80004005 gives 0, meaning that the code carries
// no such number and the caller must choose one.
int errorNumberOf(com::HRESULT hr) {
    if ((static_cast<std::uint32_t>(hr) & 0xFFFF0000u) == 0x800A0000u) return hr & 0xFFFF;
    return 0;
}

}  // namespace

// Passing an empty function brings back creation through CoCreateInstance.
void setObjectCreator(ObjectCreator c) { creator() = std::move(c); }

com::HRESULT createObject(const com::CLSID& clsid, const com::IID& iid, void** out) {
    // The result is cleared before anything can fail, so after a failed creation the caller finds
    // null unless the creator itself stored something.
    if (!out) return com::E_POINTER;
    *out = nullptr;
    if (creator()) return creator()(clsid, iid, out);
    return com::CoCreateInstance(clsid, nullptr, iid, out);
}

// The host's site for the control, and the extender object.
class OleControl::Site final : public com::ComObject<IControlSite, com::IDispatch> {
public:
    explicit Site(OleControl* owner) : owner_(owner) {}
    // After this the control may still hold the site and call it: notifications then do nothing
    // and succeed, and Invoke answers E_UNEXPECTED.
    void detach() { owner_ = nullptr; }

    com::HRESULT GetExtender(com::IDispatch** out) override {
        if (!out) return com::E_POINTER;
        *out = static_cast<com::IDispatch*>(this);
        // The pointer handed out carries its own reference, which the caller must release.
        AddRef();
        return com::S_OK;
    }
    com::HRESULT OnPropertyChanged(const std::u16string&) override {
        if (owner_) owner_->dirty_ = true;
        return com::S_OK;
    }
    com::HRESULT OnExtentChanged(double cx, double cy) override {
        if (!owner_) return com::S_OK;
        OleControl& o = *owner_;
        // setSize can lead to resized(), which would send the size the control has just reported
        // straight back to it. While sizing_ is set, resized() returns at once.
        o.sizing_ = true;
        o.setSize(o.unitsFromTwips(twipsFromHimetric(cx), true),
                  o.unitsFromTwips(twipsFromHimetric(cy), false));
        o.sizing_ = false;
        return com::S_OK;
    }
    com::HRESULT OnInvalidate(const gdi::Rect&) override {
        if (owner_) owner_->changed();
        return com::S_OK;
    }
    // Without an owner the site reports run mode.
    bool UserMode() override { return owner_ ? owner_->root().userMode() : true; }

    // The extender.
    com::HRESULT GetTypeInfoCount(unsigned* n) override {
        if (!n) return com::E_POINTER;
        *n = 0;
        return com::S_OK;
    }
    com::HRESULT GetTypeInfo(unsigned, com::LCID, com::TypeInfoRef*) override {
        return com::E_NOTIMPL;
    }
    // Host names come first, without regard to case, so a control's own member called Left or Name
    // is hidden by the extender's. Names not in the table are passed to the control one at a time.
    // An unknown name doesn't stop the loop: the rest are still resolved, and the call as a whole
    // returns DISP_E_UNKNOWNNAME.
    com::HRESULT GetIDsOfNames(const com::IID& riid, std::span<const std::u16string> names,
                               com::LCID lcid, com::DISPID* ids) override {
        com::HRESULT result = com::S_OK;
        for (std::size_t i = 0; i < names.size(); ++i) {
            ids[i] = com::DISPID_UNKNOWN;
            bool found = false;
            for (auto& x : kExtender)
                if (com::equalsNoCase(names[i], x.name)) {
                    ids[i] = x.id;
                    found = true;
                }
            // subspan(i, 1) makes the control resolve this name as a member in its own right, not
            // as a parameter name of the member before it, which is what later entries of a
            // GetIDsOfNames call mean.
            if (!found && owner_ && owner_->dispatch_)
                if (com::FAILED(owner_->dispatch_->GetIDsOfNames(riid, names.subspan(i, 1), lcid,
                                                                  &ids[i])))
                    result = com::DISP_E_UNKNOWNNAME;
            if (!found && (!owner_ || !owner_->dispatch_)) result = com::DISP_E_UNKNOWNNAME;
        }
        return result;
    }
    com::HRESULT Invoke(com::DISPID id, const com::IID& riid, com::LCID lcid, std::uint16_t flags,
                        com::DISPPARAMS* p, com::Variant* result, com::EXCEPINFO* info,
                        unsigned* argErr) override {
        if (!owner_) return com::E_UNEXPECTED;
        OleControl& o = *owner_;
        bool own = false;
        for (auto& x : kExtender) own = own || x.id == id;
        // Ids outside the table go to the control with their arguments untouched, so a caller can
        // use the host's and the control's members through one object.
        if (!own) {
            if (!o.dispatch_) return com::DISP_E_MEMBERNOTFOUND;
            return o.dispatch_->Invoke(id, riid, lcid, flags, p, result, info, argErr);
        }
        try {
            bool put = flags & (com::DISPATCH_PROPERTYPUT | com::DISPATCH_PROPERTYPUTREF);
            if (put && (!p || p->cArgs < 1)) return com::DISP_E_BADPARAMCOUNT;
            // A property put carries the new value in rgvarg[0], which is why at least one
            // argument was required above.
            const com::Variant* value = put ? &p->rgvarg[0] : nullptr;
            com::Variant out;
            switch (id) {
                case xName:
                    // Name can be read but not set, since events are routed by it. Object is
                    // read-only as well.
                    if (put) return com::DISP_E_MEMBERNOTFOUND;
                    out = com::Variant(o.Name());
                    break;
                case xLeft:
                    if (put) o.Left(value->toR4()); else out = com::Variant(o.Left());
                    break;
                case xTop:
                    if (put) o.Top(value->toR4()); else out = com::Variant(o.Top());
                    break;
                case xWidth:
                    if (put) o.Width(value->toR4()); else out = com::Variant(o.Width());
                    break;
                case xHeight:
                    if (put) o.Height(value->toR4()); else out = com::Variant(o.Height());
                    break;
                case xVisible:
                    if (put) o.Visible(value->toBool()); else out = com::Variant(o.Visible());
                    break;
                case xEnabled:
                    if (put) o.Enabled(value->toBool()); else out = com::Variant(o.Enabled());
                    break;
                case xTabIndex:
                    if (put) o.TabIndex(value->toI2()); else out = com::Variant(o.TabIndex());
                    break;
                case xToolTipText:
                    if (put) o.ToolTipText(value->toString());
                    else out = com::Variant(o.ToolTipText());
                    break;
                case xSetFocus:
                    o.SetFocus();
                    break;
                case xObject:
                    if (put) return com::DISP_E_MEMBERNOTFOUND;
                    out = com::Variant(o.dispatch_);
                    break;
                default: return com::DISP_E_MEMBERNOTFOUND;
            }
            if (result) *result = std::move(out);
            return com::S_OK;
        } catch (const com::RuntimeError& e) {
            // A value that can't be converted, or a property that refuses it, raises RuntimeError.
            // It is turned into an HRESULT with details in info, because a C++ exception must not
            // pass through a COM call.
            return com::exceptionResult(e, info);
        }
    }

private:
    OleControl* owner_;
};

// The sink for the control's events.
class OleControl::Sink final : public com::ComObject<com::IDispatch> {
public:
    // iid is the event interface the sink was made for; queryOther answers to it.
    Sink(OleControl* owner, com::IID iid) : owner_(owner), iid_(iid) {}
    void detach() { owner_ = nullptr; }
    com::HRESULT GetTypeInfoCount(unsigned* n) override {
        if (!n) return com::E_POINTER;
        *n = 0;
        return com::S_OK;
    }
    com::HRESULT GetTypeInfo(unsigned, com::LCID, com::TypeInfoRef*) override {
        return com::E_NOTIMPL;
    }
    com::HRESULT GetIDsOfNames(const com::IID&, std::span<const std::u16string>, com::LCID,
                               com::DISPID*) override {
        return com::E_NOTIMPL;
    }
    com::HRESULT Invoke(com::DISPID id, const com::IID&, com::LCID, std::uint16_t,
                        com::DISPPARAMS* p, com::Variant*, com::EXCEPINFO*, unsigned*) override {
        // The event source gets S_OK whether or not a procedure handled the event, and also after
        // the owner has gone.
        if (owner_) owner_->onEvent(id, p);
        return com::S_OK;
    }

protected:
    void* queryOther(const com::IID& iid) override {
        // A source usually asks the sink for its own event interface. Such a dispatch interface
        // has the same layout as IDispatch, so that pointer serves for both.
        return iid == iid_ ? static_cast<com::IDispatch*>(this) : nullptr;
    }

private:
    OleControl* owner_;
    com::IID iid_;
};

OleControl::OleControl(Root& root, Container& container, std::u16string name,
                       std::optional<int> index)
    : WindowedControl(root, container, std::move(name), index) {}

OleControl::~OleControl() { destroy(); }

// The order matters. Events are disconnected first, so closing the control can't run a procedure
// of a form that is going away. Close and SetSite(nullptr) come while the site still has its
// owner, because the control may call it during either. The object's interfaces are released last.
// Each step checks its pointer, so this also cleans up after a designLoaded that threw halfway.
void OleControl::destroy() {
    // Nothing of the control's library may outlive the control: it may be unloaded then.
    events_ = {};
    if (point_ && cookie_) point_->Unadvise(cookie_);
    point_.reset();
    if (sink_) sink_->detach();
    sink_.reset();
    if (control_) {
        control_->Close();
        control_->SetSite(nullptr);
    }
    if (site_) site_->detach();
    site_.reset();
    dispatch_.reset();
    control_.reset();
    object_.reset();
}

// The type written in the form data decides the variant's type, so i2 5 and i4 5 stay distinct for
// a control that checks. Failures are reported as FormDataError with the line of the entry.
com::Variant variantFromForm(const FormValue& v, const FormSource& source, int line) {
    auto fail = [&](const std::string& m) -> com::Variant {
        throw FormDataError(std::string(source.name), line, m);
    };
    switch (v.kind) {
        case ValueKind::Empty: return com::Variant();
        case ValueKind::Null: return com::Variant::null();
        case ValueKind::I2: return com::Variant(static_cast<std::int16_t>(v.number));
        case ValueKind::I4: return com::Variant(static_cast<std::int32_t>(v.number));
        case ValueKind::UI1: return com::Variant(static_cast<std::uint8_t>(v.number));
        case ValueKind::R4: return com::Variant(static_cast<float>(v.number));
        case ValueKind::R8: return com::Variant(v.number);
        case ValueKind::Bool:
        case ValueKind::Boolean: return com::Variant(v.boolean);
        case ValueKind::Str:
        case ValueKind::String: return com::Variant(v.text);
        case ValueKind::Bytes: {
            // Bytes stand either in the entry itself or in a named asset; a file name, when
            // present, takes precedence.
            if (v.file.empty()) return com::Variant(com::ByteArray(v.bytes));
            const FormAsset* a = source.asset(v.file);
            if (!a) return fail("the form data has no asset named \"" + v.file + "\"");
            return com::Variant(com::ByteArray(a->bytes));
        }
        default: return fail("a stored value needs its type: i2, i4, ui1, r4, r8, bool, str, bytes");
    }
}

// The reverse of variantFromForm. Types the form data can't express raise a type mismatch, which
// makes the save fail rather than drop the entry. Bytes are written inline, with no file name,
// even if they were first read from an asset.
FormValue formFromVariant(const com::Variant& v) {
    FormValue f;
    com::Variant x = v.value();
    switch (x.vt()) {
        case com::VT_EMPTY: f.kind = ValueKind::Empty; break;
        case com::VT_NULL: f.kind = ValueKind::Null; break;
        case com::VT_I2: f.kind = ValueKind::I2; f.number = x.toI2(); break;
        case com::VT_I4: f.kind = ValueKind::I4; f.number = x.toI4(); break;
        case com::VT_UI1: f.kind = ValueKind::UI1; f.number = x.toUI1(); break;
        case com::VT_R4: f.kind = ValueKind::R4; f.number = x.toR4(); break;
        case com::VT_R8: f.kind = ValueKind::R8; f.number = x.toR8(); break;
        case com::VT_BOOL: f.kind = ValueKind::Bool; f.boolean = x.toBool(); break;
        case com::VT_BSTR: f.kind = ValueKind::Str; f.text = x.toString(); break;
        default:
            if (x.isByteArray()) {
                f.kind = ValueKind::Bytes;
                f.bytes = x.toByteArray().bytes;
            } else {
                com::raiseError(com::errTypeMismatch);
            }
    }
    return f;
}

// Takes the four identifier entries and leaves the others, such as Left or TabIndex, to the base
// class, whose result tells whether the entry was known.
bool OleControl::applyDesign(const DesignReader& r) {
    formLine_ = r.property().line;
    if (r.is("Class")) clsid_ = r.guid();
    else if (r.is("ProgID")) progId_ = r.text();
    else if (r.is("Default")) defaultIid_ = r.guid();
    else if (r.is("Events")) eventsIid_ = r.guid();
    else return WindowedControl::applyDesign(r);
    return true;
}

bool OleControl::applyDesignGroup(const FormGroup& g, const FormSource& source) {
    // A property with the group's name and no value lets DesignReader compare the name by the same
    // rule as for ordinary entries.
    FormProperty probe{g.name, {}, g.line};
    if (!DesignReader(probe, source).is("Stored")) return WindowedControl::applyDesignGroup(g, source);
    // Set even when the group is empty: designLoaded then calls Load with an empty bag, whereas a
    // missing group leads to InitNew.
    hasStored_ = true;
    stored_ = com::makeCom<com::PropertyBag>();
    for (auto& p : g.properties) {
        com::Variant v = variantFromForm(p.value, source, p.line);
        std::u16string key = com::fromUtf8(p.key);
        // The two extent entries belong to the host. They are kept out of the bag, so the control
        // never reads them; designLoaded uses them as a fallback size and saveStored writes them
        // anew.
        if (com::equalsNoCase(key, u"_extentx")) extentX_ = v.toR8();
        else if (com::equalsNoCase(key, u"_extenty")) extentY_ = v.toR8();
        else if (stored_->find(key))
            throw FormDataError(std::string(source.name), p.line, "a second stored entry " + p.key);
        else
            stored_->Write(key, v, com::Variant());
    }
    return true;
}

// Runs after the form data has been applied and brings the control to life. The steps build on
// each other: class, object, site, stored set, size, then events. A failure up to the loading of
// the stored set throws; trouble with events doesn't, and the control then works without them.
void OleControl::designLoaded() {
    // ProgID is looked up only if no Class was given. The identifier found is kept in clsid_, so a
    // later save writes it as Class.
    if (clsid_ == com::GUID_NULL && !progId_.empty() &&
        com::FAILED(com::CLSIDFromProgID(progId_, &clsid_)))
        throw com::RuntimeError(com::errCantCreateObject,
                                u"ActiveX component can't create object: " + progId_ +
                                    u" is not registered");
    if (clsid_ == com::GUID_NULL)
        com::raiseError(com::errInvalidPropertyValue, u"a hosted control needs its Class");
    std::u16string cls = com::fromUtf8(com::formatGuid(clsid_));
    com::HRESULT hr = createObject(clsid_, com::IUnknown::iid, object_.putVoid());
    // A creator that reports success but delivers no object counts as a failure too.
    if (com::FAILED(hr) || !object_) {
        const char16_t* why = hr == com::REGDB_E_CLASSNOTREG        ? u" (not registered)"
                              : hr == com::CO_E_DLLNOTFOUND         ? u" (its library is missing)"
                              : hr == com::CO_E_ERRORINDLL          ? u" (its library has no class factory)"
                              : hr == com::CLASS_E_CLASSNOTAVAILABLE ? u" (its library does not serve it)"
                                                                      : u"";
        throw com::RuntimeError(com::errCantCreateObject,
                                u"ActiveX component can't create object: class " + cls + why);
    }
    control_ = object_.as<IActiveControl>();
    if (!control_)
        throw com::RuntimeError(com::errCantCreateObject,
                                u"the object of class " + cls + u" is no control this host can hold");
    // May be null: the control can still be shown and sized, but late-bound calls and events that
    // need its dispatch interface depend on it.
    dispatch_ = object_.as<com::IDispatch>();
    site_ = com::makeCom<Site>(this);
    // The site is set before loading, so the control can already ask for UserMode or the extender
    // while it reads its properties.
    control_->SetSite(site_.get());
    // The size: the host's own extent entries unless the form data gives Width and Height.
    if (width_ == 0 && extentX_) width_ = unitsFromTwips(twipsFromHimetric(*extentX_), true);
    // A size of 0 counts as not given, separately for width and height. HIMETRIC has 2540 units to
    // the inch and twips 1440, so an extent of 741 comes to about 420 twips and 476 to about 270.
    if (height_ == 0 && extentY_) height_ = unitsFromTwips(twipsFromHimetric(*extentY_), false);
    auto persist = object_.as<com::IPersistPropertyBag>();
    if (persist) {
        // Exactly one of Load and InitNew is called, as COM persistence requires of a new object.
        hr = hasStored_ ? persist->Load(stored_.get()) : persist->InitNew();
        if (com::FAILED(hr)) {
            // An error number the control put into its HRESULT is kept; other failures become
            // errCantCreateObject.
            int n = errorNumberOf(hr);
            throw com::RuntimeError(n ? n : com::errCantCreateObject,
                                    u"the control of class " + cls + u" could not read its stored set");
        }
    }
    // The control holds what it read; a second copy of large stored bytes (pictures) would
    // only sit in memory until the form unloads.
    stored_.reset();
    // Sent after loading, so the host's size prevails over one the control took from its stored
    // set.
    sizing_ = true;
    control_->SetExtent(himetricFromTwips(twipsFromUnits(width_, true)),
                        himetricFromTwips(twipsFromUnits(height_, false)));
    sizing_ = false;
    // Its events, through its source interface.
    com::TypeInfoRef coclass;
    // The type information of the class yields the default event interface, in which onEvent later
    // finds the name belonging to an event's id.
    if (auto info = object_.as<com::IProvideClassInfo>()) info->GetClassInfo(&coclass);
    if (coclass.info) events_ = com::defaultSourceInterface(coclass);
    // The Events entry of the form data takes precedence over the control's default source
    // interface.
    std::optional<com::IID> source = eventsIid_;
    if (!source && events_.info) source = events_.info->guid;
    // If the two differ, the type information is dropped, because ids of one interface would
    // otherwise be matched to names of another. onEvent then dispatches nothing.
    if (events_.info && source && events_.info->guid != *source) events_ = {};
    if (source) {
        if (auto cpc = object_.as<com::IConnectionPointContainer>()) {
            if (com::SUCCEEDED(cpc->FindConnectionPoint(*source, point_.put())) && point_) {
                sink_ = com::makeCom<Sink>(this, *source);
                // After a failed Advise there is no connection to undo, so the point is released
                // and destroy() skips Unadvise.
                if (com::FAILED(point_->Advise(sink_->unknown(), &cookie_))) point_.reset();
            }
        }
    }
    // Loading and sizing may have made the control report property changes; they aren't edits, so
    // the flag starts clean.
    dirty_ = false;
}

// Turns a raw event into a call of the form's procedure: the id gives the name, the arguments are
// copied into typed slots, and after the procedure ran the slots are written back to by-reference
// arguments. Events are dropped once the program has halted, when their interface is unknown or
// when the id isn't in it.
void OleControl::onEvent(com::DISPID id, com::DISPPARAMS* p) {
    if (!events_.info || MessageLoop::instance().halted()) return;
    const com::FuncDesc* f = com::findFunc(events_, id, com::INVOKE_FUNC);
    if (!f) return;
    using Slot = std::variant<std::int16_t, std::int32_t, float, double, bool, std::u16string,
                              com::ComPtr<com::IDispatch>, com::Variant>;
    unsigned n = p ? p->cArgs : 0;
    std::vector<Slot> slots;
    // Reserving the full count keeps the slots from moving while args is built from them; growth
    // would invalidate references to earlier slots.
    slots.reserve(n);
    std::vector<EventArg> args;
    args.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        // DISPPARAMS holds arguments last to first. With n = 3, i = 0 reads rgvarg[2], the first
        // argument, and i = 2 reads rgvarg[0], the last.
        const com::Variant& v = p->rgvarg[n - 1 - i];
        switch (v.valueType()) {
            case com::VT_I2: slots.emplace_back(v.toI2()); break;
            case com::VT_I4: slots.emplace_back(v.toI4()); break;
            case com::VT_R4: slots.emplace_back(v.toR4()); break;
            case com::VT_R8: slots.emplace_back(v.toR8()); break;
            case com::VT_BOOL: slots.emplace_back(v.toBool()); break;
            case com::VT_BSTR: slots.emplace_back(v.toString()); break;
            case com::VT_DISPATCH: slots.emplace_back(v.toDispatch()); break;
            // Types without a slot of their own travel as a Variant.
            default: slots.emplace_back(v.value()); break;
        }
        std::visit([&](auto& x) { args.push_back(EventArg::of(x)); }, slots.back());
    }
    root().dispatchEvent(*this, f->name, EventArgs(args));
    // From here on only p and local variables are used, no members, since the procedure may have
    // unloaded the form.
    for (unsigned i = 0; i < n; ++i) {
        com::Variant& v = p->rgvarg[n - 1 - i];
        if (!v.isByRef()) continue;
        std::visit(
            [&](auto& x) {
                using T = std::decay_t<decltype(x)>;
                // A slot that is already a Variant is assigned as it stands; the others are
                // wrapped in one first.
                if constexpr (std::is_same_v<T, com::Variant>)
                    v.assignThrough(x);
                else
                    v.assignThrough(com::Variant(x));
            },
            slots[i]);
    }
}

com::Variant OleControl::get(std::u16string_view member, std::vector<com::Variant> args) const {
    return com::getProperty(dispatch_.get(), member, std::move(args));
}
com::Variant OleControl::get(com::DISPID member, std::vector<com::Variant> args) const {
    return com::getProperty(dispatch_.get(), member, std::move(args));
}
void OleControl::put(std::u16string_view member, com::Variant value) {
    com::putProperty(dispatch_.get(), member, std::move(value));
}
void OleControl::put(com::DISPID member, com::Variant value) {
    com::putProperty(dispatch_.get(), member, std::move(value));
}
com::Variant OleControl::call(std::u16string_view member, std::vector<com::Variant> args) {
    return com::callMethod(dispatch_.get(), member, std::move(args));
}
com::Variant OleControl::call(com::DISPID member, std::vector<com::Variant> args) {
    return com::callMethod(dispatch_.get(), member, std::move(args));
}

com::ComPtr<com::IDispatch> OleControl::extender() const {
    com::ComPtr<com::IDispatch> e;
    // Null before designLoaded has made the site.
    if (site_) site_->GetExtender(e.put());
    return e;
}

// Asks the control for its present state and puts it in a new bag, behind the host's two extents.
// A control without IPersistPropertyBag yields just those extents.
com::ComPtr<com::PropertyBag> OleControl::saveStored() const {
    auto bag = com::makeCom<com::PropertyBag>();
    double w = himetricFromTwips(twipsFromUnits(width_, true));
    double h = himetricFromTwips(twipsFromUnits(height_, false));
    // A size far beyond any screen still gives an extent the stored set can hold.
    auto extent = [](double v) { return static_cast<std::int32_t>(std::lround(std::clamp(v, -2147483648.0, 2147483647.0))); };
    bag->Write(u"_extentx", com::Variant(extent(w)), com::Variant());
    bag->Write(u"_extenty", com::Variant(extent(h)), com::Variant());
    if (auto persist = object_.as<com::IPersistPropertyBag>()) {
        // The first flag tells the control to clear its own changed mark, the second that it may
        // leave out properties still at their defaults.
        com::HRESULT hr = persist->Save(bag.get(), true, false);
        if (com::FAILED(hr)) {
            int n = errorNumberOf(hr);
            throw com::RuntimeError(n ? n : com::errInvalidProcedureCall,
                                    n ? com::errorDescription(n)
                                      : u"the control could not write its stored set");
        }
    }
    return bag;
}

// Writes the identifiers, then the base class's entries, then the Stored group, so the result can
// be read back by applyDesign and applyDesignGroup. The group is written even if the form data had
// none, because it holds the extents.
void OleControl::saveDesign(FormNode& node) const {
    putDesign(node, "Class", [&] {
        FormValue v;
        v.kind = ValueKind::Guid;
        v.guid = clsid_;
        return v;
    }());
    if (!progId_.empty()) putText(node, "ProgID", progId_);
    for (auto [key, iid] : {std::pair{"Default", defaultIid_}, std::pair{"Events", eventsIid_}})
        if (iid) {
            FormValue v;
            v.kind = ValueKind::Guid;
            v.guid = *iid;
            putDesign(node, key, v);
        }
    WindowedControl::saveDesign(node);
    FormGroup g;
    g.name = "Stored";
    auto bag = saveStored();
    for (auto& [key, value] : bag->entries())
        g.properties.push_back({com::toUtf8(key), formFromVariant(value), 0});
    node.groups.push_back(std::move(g));
}

void OleControl::resized() {
    // Nothing is sent before the control exists; designLoaded passes on the size reached by then.
    if (sizing_ || !control_) return;
    control_->SetExtent(himetricFromTwips(twipsFromUnits(width_, true)),
                        himetricFromTwips(twipsFromUnits(height_, false)));
}

// The control draws into a bitmap of its own, which the element carries as its surface. Before the
// control exists the element is the bare box.
std::optional<render::Element> OleControl::element() const {
    render::Element e = box();
    if (control_) {
        e.surface = control_->SurfaceBitmap();
        e.borderWidth = control_->BorderPixels();
        e.borderColor = 0x00808080;
    }
    return e;
}

void OleControl::expose() {
    if (control_) control_->Repaint();
}

void OleControl::forwardMouse(MouseAction action, short button, short shift, double x, double y) {
    if (!control_) return;
    MouseInput in;
    in.action = action;
    in.button = button;
    in.shift = shift;
    // The host's coordinates are twips, the control expects pixels.
    in.x = x / kTwipsPerPixel;
    in.y = y / kTwipsPerPixel;
    // A mouse event can run a procedure that unloads the form, which resets control_. The local
    // reference keeps the control alive until the call returns; the handlers below do the same.
    com::ComPtr<IActiveControl> keep = control_;
    keep->Mouse(in);
}

void OleControl::mouseDown(short b, short s, double x, double y) { forwardMouse(MouseAction::Down, b, s, x, y); }
void OleControl::mouseMove(short b, short s, double x, double y) { forwardMouse(MouseAction::Move, b, s, x, y); }
void OleControl::mouseUp(short b, short s, double x, double y) { forwardMouse(MouseAction::Up, b, s, x, y); }
void OleControl::click() {
    // The argument tells a double click (true) from a single one (false).
    if (auto keep = control_) keep->Click(false);
}
void OleControl::dblClick() {
    if (auto keep = control_) keep->Click(true);
}
void OleControl::keyDown(short& keyCode, short& shift) {
    if (auto keep = control_) keep->Key(KeyAction::Down, keyCode, shift);
}
void OleControl::keyUp(short& keyCode, short& shift) {
    if (auto keep = control_) keep->Key(KeyAction::Up, keyCode, shift);
}
void OleControl::keyPress(short& keyAscii) {
    if (auto keep = control_) keep->Char(keyAscii);
}
void OleControl::mouseLeft() {
    if (!control_) return;
    MouseInput in;
    // Leaving has no position or button, so those fields keep their defaults.
    in.action = MouseAction::Leave;
    com::ComPtr<IActiveControl> keep = control_;
    keep->Mouse(in);
}

// Looks in the default interface for a settable property with the standard DISPID_ENABLED before
// putting it, so a control that lacks one isn't sent the call.
void OleControl::enabledChanged() {
    // A control with the stock Enabled property follows the host's.
    if (!dispatch_) return;
    com::ComPtr<com::IProvideClassInfo> info = object_.as<com::IProvideClassInfo>();
    com::TypeInfoRef coclass;
    if (!info || com::FAILED(info->GetClassInfo(&coclass)) || !coclass.info) return;
    auto iface = com::defaultInterface(coclass);
    if (!iface.info || !com::findFunc(iface, com::DISPID_ENABLED, com::INVOKE_PROPERTYPUT)) return;
    // A control that refuses the value doesn't make the host's own Enabled fail; the error is
    // dropped.
    try {
        com::putProperty(dispatch_.get(), com::DISPID_ENABLED, com::Variant(Enabled()));
    } catch (const com::RuntimeError&) {
    }
}

void OleControl::gotFocus() {
    if (auto keep = control_) keep->Focus(true);
    changed();
}
void OleControl::lostFocus() {
    if (auto keep = control_) keep->Focus(false);
    changed();
}

}  // namespace platform::forms
