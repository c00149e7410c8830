#pragma once
// A user control: a C++ class that is a complete ActiveX control. Its procedures are virtual
// members named as the run time calls them (UserControl_ReadProperties, UserControl_Resize, ...)
// and bound members for its constituent controls (Timer1_Timer); its interface is the generic
// dispatch over its type library; its events go out through its connection point.
//
//   class MottletView : public forms::UserControlImpl<MottletView> {
//   public:
//       MottletView() : UserControlImpl(controlClass()) { FORMS_HANDLE(Timer1, Timer); }
//       static const forms::UserControlClass& controlClass();   // type library, coclass, pages
//       static const com::DispatchTable& dispatchTable();        // the interface's bindings
//       void UserControl_ReadProperties(forms::PropertyBag& PropBag) override;
//       ...
//   };
//   // in the library: DllGetClassObject hands out forms::classFactory<MottletView>()
//   // (ControlFactory.h).
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/ControlFactory.h"
#include "platform/com/ConnectionPoints.h"
#include "platform/com/GenericDispatch.h"
#include "platform/com/ObjectInterfaces.h"
#include "platform/com/TypeLib.h"
#include "platform/forms/ActiveX.h"
#include "platform/forms/Font.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/PropertyBag.h"
#include "platform/forms/Root.h"
#include "platform/forms/Surface.h"

namespace platform::forms {

// What a library declares about one of its control classes.
struct UserControlClass {
    std::shared_ptr<const com::TypeLib> (*typeLib)() = nullptr;
    std::u16string coclass;                   // "MottletView"
    const FormSource* (*designer)() = nullptr;  // its form data (kind UserControl)
    std::vector<com::CLSID> propertyPages;    // ISpecifyPropertyPages, in order
};

class UserControl : public Root,
                    public WithFont,
                    public IActiveControl,
                    public com::IPersistPropertyBag,
                    public com::IConnectionPointContainer,
                    public com::IProvideClassInfo,
                    public com::ISpecifyPropertyPages {
public:
    ~UserControl() override;
    std::string_view rootKind() const override { return "UserControl"; }

    // The control's procedures.
    virtual void UserControl_Initialize() {}
    virtual void UserControl_InitProperties() {}
    virtual void UserControl_ReadProperties(PropertyBag& PropBag) { (void)PropBag; }
    virtual void UserControl_WriteProperties(PropertyBag& PropBag) { (void)PropBag; }
    virtual void UserControl_Resize() {}
    virtual void UserControl_Paint() {}
    virtual void UserControl_Terminate() {}
    virtual void UserControl_Click() {}
    virtual void UserControl_DblClick() {}
    virtual void UserControl_MouseDown(short& Button, short& Shift, float& X, float& Y) {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void UserControl_MouseMove(short& Button, short& Shift, float& X, float& Y) {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void UserControl_MouseUp(short& Button, short& Shift, float& X, float& Y) {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void UserControl_KeyDown(short& KeyCode, short& Shift) { (void)KeyCode, (void)Shift; }
    virtual void UserControl_KeyUp(short& KeyCode, short& Shift) { (void)KeyCode, (void)Shift; }
    virtual void UserControl_KeyPress(short& KeyAscii) { (void)KeyAscii; }
    virtual void UserControl_GotFocus() {}
    virtual void UserControl_LostFocus() {}

    // The surface.
    gdi::HDC hDC() const { return surface_->hDC(); }
    gdi::HWND hWnd() const { return surface_->hWnd(); }
    // The inner size in the control's scale (pixels as designed).
    float ScaleWidth() const;
    float ScaleHeight() const;
    // The inner size in whole pixels as far as the surface holds it: a site may give any
    // extent, and only this much of it can be drawn on.
    int DrawableWidth() const;
    int DrawableHeight() const;
    // The outer size in twips, border included.
    float Width() const { return width_; }
    float Height() const { return height_; }
    // The size operation: sets the outer size; Resize comes whenever the size changes, before
    // Size returns (so a Resize procedure that calls Size again nests).
    void Size(float width, float height);
    // 0 none, 1 fixed single (inside the outer size); anything else is error 380.
    short BorderStyle() const { return borderStyle_; }
    void BorderStyle(short v);
    OLE_COLOR BackColor() const { return backColor_; }
    void BackColor(OLE_COLOR v);
    // The still picture, shown from the top-left corner.
    StdPicture Picture() const { return surface_->picture(); }
    void Picture(StdPicture p) { surface_->setPicture(std::move(p)); }
    // The persistent image.
    bool AutoRedraw() const { return surface_->autoRedraw(); }
    void AutoRedraw(bool v) { surface_->setAutoRedraw(v); }
    void Refresh() { surface_->repaint(); }
    void Cls() { surface_->cls(); }
    Surface& surface() { return *surface_; }
    int borderPixels() const { return borderStyle_ ? 2 : 0; }

    // Tells the host that a stored property changed.
    void PropertyChanged(std::u16string_view name);
    // Raises an event of the source interface to every connected sink; by-reference arguments
    // (Variant::ref) come back with what the sinks stored.
    void RaiseEvent(std::u16string_view event, std::vector<com::Variant> args = {});
    // The host's extender, and the ambient UserMode (true when not sited).
    com::ComPtr<com::IDispatch> Extender() const;
    bool AmbientUserMode() const;
    // Whether a stored set was read or initialised (exactly one of them, once).
    bool persisted() const { return persisted_; }
    IControlSite* site() const { return site_.get(); }

    // The object's dispatch interface (DispatchImpl of the derived class).
    virtual com::IDispatch* dispatch() = 0;
    com::TypeInfoRef classInfo() const;
    com::TypeInfoRef defaultInterface() const;
    com::TypeInfoRef sourceInterface() const;
    // Builds the constituent controls from the designer and runs UserControl_Initialize.
    void initializeControl();

    // Root
    bool rootShown() const override { return site_ != nullptr; }
    bool containerShown() const override { return true; }
    bool containerEnabled() const override { return true; }
    void invalidate(const TwipsRect& area) override;
    double clientWidthTwips() const override;
    double clientHeightTwips() const override;
    bool applyRootDesign(const DesignReader& r) override;
    bool applyRootDesignGroup(const FormGroup& g, const FormSource& source) override;
    void saveRootDesign(FormNode& node) const override;

    // IActiveControl
    com::HRESULT SetSite(IControlSite* site) override;
    com::HRESULT SetExtent(double cx, double cy) override;
    com::HRESULT GetExtent(double* cx, double* cy) override;
    gdi::HWND Window() override { return surface_->hWnd(); }
    const gdi::Bitmap* Pixels() override { return surface_->pixels(); }
    gdi::HBITMAP SurfaceBitmap() override { return gdi::selectedBitmap(surface_->windowDC()); }
    short BorderStyle() override { return borderStyle_; }
    int BorderPixels() override { return borderPixels(); }
    com::HRESULT Repaint() override;
    com::HRESULT Mouse(const MouseInput& input) override;
    com::HRESULT Click(bool doubleClick) override;
    com::HRESULT Key(KeyAction action, short& keyCode, short& shift) override;
    com::HRESULT Char(short& keyAscii) override;
    com::HRESULT Focus(bool gained) override;
    com::HRESULT Close() override;
    // IPersistPropertyBag
    com::HRESULT GetClassID(com::CLSID* out) override;
    com::HRESULT InitNew() override;
    com::HRESULT Load(com::IPropertyBag* bag) override;
    com::HRESULT Save(com::IPropertyBag* bag, bool clearDirty, bool saveAllProperties) override;
    // IConnectionPointContainer
    com::HRESULT EnumConnectionPoints(std::vector<com::ComPtr<com::IConnectionPoint>>* out) override;
    com::HRESULT FindConnectionPoint(const com::IID& riid, com::IConnectionPoint** out) override;
    // IProvideClassInfo
    com::HRESULT GetClassInfo(com::TypeInfoRef* out) override;
    // ISpecifyPropertyPages
    com::HRESULT GetPages(std::vector<com::CLSID>* pages) override;

protected:
    std::shared_ptr<void> hold() override {
        // Not while the last reference is going: the object is being closed then.
        if (refs_ == 0 || closed_) return nullptr;
        addRefControl();
        return std::shared_ptr<void>(this, [](void* p) { static_cast<UserControl*>(p)->releaseControl(); });
    }
    explicit UserControl(const UserControlClass& cls);
    com::HRESULT queryControl(const com::IID& iid, void** out);
    std::uint32_t addRefControl() { return ++refs_; }
    std::uint32_t releaseControl();

private:
    void fitSurface();
    void sizeChanged(bool tellSite);
    MouseInput inner(const MouseInput& in) const;

    const UserControlClass& class_;
    std::unique_ptr<Surface> surface_;
    std::unique_ptr<com::EventSource> events_;
    com::ComPtr<IControlSite> site_;
    std::atomic<std::uint32_t> refs_{0};
    float width_ = 1050;  // 70 x 61 pixels unless the designer says otherwise
    float height_ = 915;
    short borderStyle_ = 0;
    OLE_COLOR backColor_ = vbButtonFace;
    bool initialized_ = false;
    bool persisted_ = false;
    bool closed_ = false;
    bool dirty_ = false;
};

// The IUnknown of a user control, and its dispatch interface from its own table.
template <class Derived>
class UserControlImpl : public UserControl, public com::DispatchImpl<Derived> {
public:
    com::HRESULT QueryInterface(const com::IID& iid, void** out) override {
        return queryControl(iid, out);
    }
    std::uint32_t AddRef() override { return addRefControl(); }
    std::uint32_t Release() override { return releaseControl(); }
    com::IDispatch* dispatch() override { return static_cast<com::DispatchImpl<Derived>*>(this); }

protected:
    explicit UserControlImpl(const UserControlClass& cls) : UserControl(cls) {}
};

}  // namespace platform::forms
