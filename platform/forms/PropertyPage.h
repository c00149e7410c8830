#pragma once
// A property page: a C++ class whose procedures are PropertyPage_SelectionChanged and
// PropertyPage_ApplyChanges (and its controls' events, bound by name), built from form data of
// kind PropertyPage (Caption, Width, Height, its controls). A property sheet (PropertySheet.h)
// shows it on a tab with OK, Cancel and Apply.
//
//   class File : public forms::PropertyPageImpl<File> {
//   public:
//       File() : PropertyPageImpl(pageClass()) { FORMS_HANDLE(chkEnabled, Click); }
//       static const forms::PropertyPageClass& pageClass();
//       static const com::DispatchTable& dispatchTable();   // over _File (no members)
//       void PropertyPage_SelectionChanged() override;      // SelectedControls()(0) ...
//       void PropertyPage_ApplyChanges() override;
//   };
//   // DllGetClassObject: forms::classFactory<File>() for CLSID_File.
#include <memory>
#include <vector>

#include "platform/com/GenericDispatch.h"
#include "platform/com/TypeLib.h"
#include "platform/forms/ActiveX.h"
#include "platform/forms/ControlFactory.h"
#include "platform/forms/Font.h"
#include "platform/forms/Root.h"

namespace platform::forms {

struct PropertyPageClass {
    std::shared_ptr<const com::TypeLib> (*typeLib)() = nullptr;
    std::u16string coclass;                      // "File"
    const FormSource* (*designer)() = nullptr;   // form data of kind PropertyPage
};

// The controls the page edits; the page uses the first.
class SelectedControls {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // Error 9 outside 0 to Count - 1.
    com::ComPtr<com::IDispatch> operator()(int index) const;
    com::ComPtr<com::IDispatch> Item(int index) const { return (*this)(index); }
    void assign(std::vector<com::ComPtr<com::IDispatch>> items) { items_ = std::move(items); }

private:
    std::vector<com::ComPtr<com::IDispatch>> items_;
};

class PropertyPage : public Root, public WithFont, public IPropertyPage {
public:
    ~PropertyPage() override;
    std::string_view rootKind() const override { return "PropertyPage"; }

    virtual void PropertyPage_Initialize() {}
    virtual void PropertyPage_SelectionChanged() {}
    virtual void PropertyPage_ApplyChanges() {}
    virtual void PropertyPage_Terminate() {}

    const forms::SelectedControls& SelectedControls() const { return selected_; }
    // Setting it tells the frame, which enables Apply while it is set.
    bool Changed() const { return changed_; }
    void Changed(bool v);
    const std::u16string& Caption() const { return caption_; }
    OLE_COLOR BackColor() const { return backColor_; }

    virtual com::IDispatch* dispatch() = 0;
    void initializeControl();

    // Root
    bool rootShown() const override { return active_; }
    bool containerShown() const override { return active_; }
    bool containerEnabled() const override { return true; }
    void invalidate(const TwipsRect& area) override;
    double clientWidthTwips() const override { return width_; }
    double clientHeightTwips() const override { return height_; }
    bool applyRootDesign(const DesignReader& r) override;
    bool applyRootDesignGroup(const FormGroup& g, const FormSource& source) override;
    void saveRootDesign(FormNode& node) const override;

    // IPropertyPage
    com::HRESULT SetPageSite(IPropertyPageSite* site) override;
    com::HRESULT GetPageInfo(PageInfo* out) override;
    com::HRESULT SetObjects(std::vector<com::ComPtr<com::IUnknown>> objects) override;
    com::HRESULT Activate() override;
    com::HRESULT Deactivate() override;
    com::HRESULT IsPageDirty() override;
    com::HRESULT Apply() override;
    Root* PageRoot() override { return this; }

protected:
    std::shared_ptr<void> hold() override {
        if (refs_ == 0 || terminated_) return nullptr;
        addRefPage();
        return std::shared_ptr<void>(this, [](void* p) { static_cast<PropertyPage*>(p)->releasePage(); });
    }
    explicit PropertyPage(const PropertyPageClass& cls);
    com::HRESULT queryPage(const com::IID& iid, void** out);
    std::uint32_t addRefPage() { return ++refs_; }
    std::uint32_t releasePage();

private:
    const PropertyPageClass& class_;
    com::ComPtr<IPropertyPageSite> site_;
    forms::SelectedControls selected_;
    std::atomic<std::uint32_t> refs_{0};
    std::u16string caption_;
    float width_ = 5925;
    float height_ = 3495;
    OLE_COLOR backColor_ = vbButtonFace;
    bool changed_ = false;
    bool active_ = false;
    bool initialized_ = false;
    bool terminated_ = false;
};

template <class Derived>
class PropertyPageImpl : public PropertyPage, public com::DispatchImpl<Derived> {
public:
    com::HRESULT QueryInterface(const com::IID& iid, void** out) override {
        return queryPage(iid, out);
    }
    std::uint32_t AddRef() override { return addRefPage(); }
    std::uint32_t Release() override { return releasePage(); }
    com::IDispatch* dispatch() override { return static_cast<com::DispatchImpl<Derived>*>(this); }

protected:
    explicit PropertyPageImpl(const PropertyPageClass& cls) : PropertyPage(cls) {}
};

}  // namespace platform::forms
