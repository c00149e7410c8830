/*
 * Drives a property page through its life: the first interface query builds the controls and runs
 * the initialise procedure, the frame then passes a site and the selected objects, activates the
 * page and asks it to apply. The changed flag and the site pointer link the page's procedures to
 * the frame, which hears of each status change. The page counts its own references, and the
 * release that reaches zero runs the terminate procedure and deletes the object.
 */
#include "platform/forms/PropertyPage.h"

#include "platform/com/DispatchError.h"
#include "platform/forms/DesignWriter.h"
#include "platform/forms/MessageLoop.h"

namespace platform::forms {

namespace {
MessageLoop& loop() { return MessageLoop::instance(); }

// Turns a raised runtime error into its HRESULT and the end of the program into E_FAIL. Any other
// exception type passes through to the caller.
template <class F>
com::HRESULT guarded(F&& f) {
    try {
        f();
        return com::S_OK;
    } catch (const com::RuntimeError& e) {
        return com::hresultFromErrorNumber(e.number());
    } catch (const ProgramEnded&) {
        return com::E_FAIL;
    }
}
}  // namespace

com::ComPtr<com::IDispatch> SelectedControls::operator()(int index) const {
    // The check comes before the cast because -1 as a size_t would be a huge index.
    if (index < 0 || index >= Count()) com::raiseError(com::errSubscriptOutOfRange);
    return items_[static_cast<std::size_t>(index)];
}

PropertyPage::PropertyPage(const PropertyPageClass& cls) : class_(cls) {
    font_.onChange([this] { invalidate(clientRootRect()); });
}

// Destroyed here, while the PropertyPage part still exists, so that controls calling back into
// their root reach this class's overrides. The call in Root's destructor then finds an empty list.
PropertyPage::~PropertyPage() { destroyControls(); }

void PropertyPage::initializeControl() {
    if (initialized_) return;
    // Set before the build, so a query that arrives while the controls are being made returns at
    // once instead of building twice.
    initialized_ = true;
    if (class_.designer)
        if (const FormSource* d = class_.designer()) buildFrom(*d);
    loop().call([&] { PropertyPage_Initialize(); });
}

void PropertyPage::Changed(bool v) {
    changed_ = v;
    // The site is told on each call, even when the value stays the same.
    if (site_) site_->OnStatusChange(v);
}

void PropertyPage::invalidate(const TwipsRect&) {
    if (site_) site_->OnInvalidate();
}

bool PropertyPage::applyRootDesign(const DesignReader& r) {
    if (r.is("Caption")) caption_ = r.text();
    else if (r.is("Width") || r.is("Height")) {
        float v = r.single();
        if (v < 0) r.fail("a size cannot be negative");
        (r.is("Width") ? width_ : height_) = v;
    } else if (r.is("BackColor")) backColor_ = r.color();
    else if (r.is("ScaleMode")) {
        auto v = r.integer(1, 3);
        // The range check lets 1 to 3 through, so 2 has to be turned down separately.
        if (v == 2) r.fail("only twips (1) and pixels (3)");
        scaleMode_ = static_cast<short>(v);
    } else return Root::applyRootDesign(r);
    return true;
}

bool PropertyPage::applyRootDesignGroup(const FormGroup& g, const FormSource& source) {
    return applyFontGroup(g, source) || Root::applyRootDesignGroup(g, source);
}

void PropertyPage::saveRootDesign(FormNode& node) const {
    putText(node, "Caption", caption_);
    putNumber(node, "Width", width_);
    putNumber(node, "Height", height_);
    if (backColor_ != vbButtonFace) putNumber(node, "BackColor", backColor_);
    saveFont(node);
}

com::HRESULT PropertyPage::SetPageSite(IPropertyPageSite* site) {
    site_ = com::ComPtr<IPropertyPageSite>(site);
    return com::S_OK;
}

com::HRESULT PropertyPage::GetPageInfo(PageInfo* out) {
    if (!out) return com::E_POINTER;
    *out = {caption_, width_, height_};
    return com::S_OK;
}

com::HRESULT PropertyPage::SetObjects(std::vector<com::ComPtr<com::IUnknown>> objects) {
    std::vector<com::ComPtr<com::IDispatch>> items;
    // Objects without IDispatch are dropped, so an index into the selection can differ from the
    // index in the list passed in: if the first of three has none, the second becomes item 0.
    for (auto& o : objects)
        if (auto d = o.as<com::IDispatch>()) items.push_back(d);
    // Assigned before the procedure runs, because the procedure reads the new selection through
    // SelectedControls.
    selected_.assign(std::move(items));
    loop().call([&] { PropertyPage_SelectionChanged(); });
    return com::S_OK;
}

com::HRESULT PropertyPage::Activate() {
    // Comes first because rootShown and containerShown answer with this flag.
    active_ = true;
    settleSizes();
    if (!ActiveControl())
        if (WindowedControl* first = nextInTabOrder(nullptr, false)) focusControl(first);
    return com::S_OK;
}

com::HRESULT PropertyPage::Deactivate() {
    active_ = false;
    return com::S_OK;
}

// S_FALSE is a success code too, so a caller has to compare with S_OK rather than test for
// failure.
com::HRESULT PropertyPage::IsPageDirty() { return changed_ ? com::S_OK : com::S_FALSE; }

com::HRESULT PropertyPage::Apply() {
    com::HRESULT hr = guarded([&] { loop().call([&] { PropertyPage_ApplyChanges(); }); });
    // Comes after the procedure, so a Changed(true) set while applying is cleared as well.
    Changed(false);
    return hr;
}

com::HRESULT PropertyPage::queryPage(const com::IID& iid, void** out) {
    if (!out) return com::E_POINTER;
    // Building waits for the first query because the constructor runs before the derived class
    // exists, when PropertyPage_Initialize would not reach its override.
    if (!initialized_) {
        try {
            initializeControl();
        } catch (const com::RuntimeError&) {
            *out = nullptr;
            return com::E_FAIL;
        }
    }
    *out = nullptr;
    com::IUnknown* p = nullptr;
    // IUnknown is answered with the IPropertyPage pointer, not the dispatch one, so that the
    // object has a single identity to compare.
    if (iid == com::IUnknown::iid || iid == IPropertyPage::iid)
        p = static_cast<IPropertyPage*>(this);
    else if (iid == com::IDispatch::iid)
        p = dispatch();
    if (!p) return com::E_NOINTERFACE;
    p->AddRef();
    *out = p;
    return com::S_OK;
}

std::uint32_t PropertyPage::releasePage() {
    // Kept in a local because the member is gone after the delete below.
    std::uint32_t r = --refs_;
    if (r == 0) {
        if (!terminated_) {
            // Set before the procedure runs: hold() then returns null, so an event raised during
            // termination takes no new reference on a page about to be deleted.
            terminated_ = true;
            try {
                PropertyPage_Terminate();
            } catch (...) {
            }
        }
        delete this;
    }
    return r;
}

}  // namespace platform::forms
