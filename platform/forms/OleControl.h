#pragma once
// A hosted ActiveX control on a form ("Object" in form data): created through COM by its class
// identifier, given a site and an extender, fed its stored set from the form data, its events
// routed to the form's procedures by the control's name, its set written back when the host
// saves, and destroyed with the form.
//
//   begin Object MottletView2
//     Class = {EB8EC32A-8508-11D2-BA28-0060089950F4}
//     ProgID = "Mottlet.MottletView"                         # optional; names the class when Class is absent
//     Default = {EB8EC329-8508-11D2-BA28-0060089950F4}     # optional: the default interface
//     Events = {EB8EC32C-8508-11D2-BA28-0060089950F4}      # optional: the event interface
//     Left = 120
//     Top = 6840
//     Width = 420
//     Height = 270
//     TabIndex = 1
//     group Stored
//       _extentx = i4 741                                   # the host's own, HIMETRIC
//       _extenty = i4 476
//       filedata = bytes file "emblem.gif"
//       giffile = str "(GIF File)"
//     end
//   end
//
// In code: `control<OleControl>(u"AresButton4").Enabled(false)`, `.SetFocus()`, and late-bound
// calls on the control's own object: `.get(u"Text")`, `.put(u"Text", Variant(u"..."))`,
// `.put(102, ...)` by dispatch id, `.Object()`.
#include <functional>
#include <memory>
#include <optional>

#include "platform/com/Dispatch.h"
#include "platform/com/ConnectionPoints.h"
#include "platform/com/PropertyBag.h"
#include "platform/com/TypeLib.h"
#include "platform/com/Variant.h"
#include "platform/forms/ActiveX.h"
#include "platform/forms/Control.h"

namespace platform::forms {

// How the host creates an object by its class identifier: com's CoCreateInstance through the
// registry, unless a creator is put in its place (tests with an in-process control).
using ObjectCreator = std::function<com::HRESULT(const com::CLSID&, const com::IID&, void**)>;
void setObjectCreator(ObjectCreator creator);
com::HRESULT createObject(const com::CLSID& clsid, const com::IID& iid, void** out);

class OleControl final : public WindowedControl {
public:
    OleControl(Root& root, Container& container, std::u16string name, std::optional<int> index);
    ~OleControl() override;
    std::string_view kind() const override { return "Object"; }

    const com::CLSID& classId() const { return clsid_; }
    // The control's own object, for late-bound calls.
    com::ComPtr<com::IDispatch> Object() const { return dispatch_; }
    com::Variant get(std::u16string_view member, std::vector<com::Variant> args = {}) const;
    com::Variant get(com::DISPID member, std::vector<com::Variant> args = {}) const;
    void put(std::u16string_view member, com::Variant value);
    void put(com::DISPID member, com::Variant value);
    com::Variant call(std::u16string_view member, std::vector<com::Variant> args = {});
    com::Variant call(com::DISPID member, std::vector<com::Variant> args = {});

    // The extender object (Name, Left, ..., SetFocus, Object; the control's members through it).
    com::ComPtr<com::IDispatch> extender() const;
    // The stored set as the host writes it when it saves: its own extent entries first.
    com::ComPtr<com::PropertyBag> saveStored() const;
    // The control told the host that its stored set changed since the last save.
    bool dirty() const { return dirty_; }
    IActiveControl* activeControl() const { return control_.get(); }

    bool applyDesign(const DesignReader& r) override;
    bool applyDesignGroup(const FormGroup& g, const FormSource& source) override;
    void saveDesign(FormNode& node) const override;
    void designLoaded() override;
    std::optional<render::Element> element() const override;
    void expose() override;

    void mouseDown(short button, short shift, double x, double y) override;
    void mouseMove(short button, short shift, double x, double y) override;
    void mouseUp(short button, short shift, double x, double y) override;
    void click() override;
    void dblClick() override;
    void keyDown(short& keyCode, short& shift) override;
    void keyUp(short& keyCode, short& shift) override;
    void keyPress(short& keyAscii) override;
    void gotFocus() override;
    void lostFocus() override;
    void mouseLeft() override;

private:
    void enabledChanged() override;
    class Site;
    class Sink;
    friend class Site;
    friend class Sink;
    void resized() override;
    void forwardMouse(MouseAction action, short button, short shift, double x, double y);
    void onEvent(com::DISPID id, com::DISPPARAMS* params);
    void destroy();

    com::CLSID clsid_;
    std::u16string progId_;
    std::optional<com::IID> defaultIid_;
    std::optional<com::IID> eventsIid_;
    com::ComPtr<com::PropertyBag> stored_;  // from form data, less the host's own entries
    bool hasStored_ = false;
    std::optional<double> extentX_, extentY_;
    com::ComPtr<com::IUnknown> object_;
    com::ComPtr<IActiveControl> control_;
    com::ComPtr<com::IDispatch> dispatch_;
    com::ComPtr<Site> site_;
    com::ComPtr<Sink> sink_;
    com::ComPtr<com::IConnectionPoint> point_;
    std::uint32_t cookie_ = 0;
    com::TypeInfoRef events_;
    bool dirty_ = false;
    bool sizing_ = false;
    int formLine_ = 0;
};

// The typed value of a form-data entry as a variant, and back.
com::Variant variantFromForm(const FormValue& v, const FormSource& source, int line);
FormValue formFromVariant(const com::Variant& v);

}  // namespace platform::forms
