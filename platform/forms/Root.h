#pragma once
// The object that owns a set of controls and the procedures bound to their events: a form, a user
// control or a property page. Its controls come from its form data; procedures are bound by the
// control's name and the event's name (FORMS_HANDLE).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/com/RuntimeError.h"
#include "platform/com/Strings.h"
#include "platform/forms/Container.h"
#include "platform/forms/FormSource.h"

namespace platform::forms {

class WindowedControl;

class Root : public Container {
public:
    Root(const Root&) = delete;
    Root& operator=(const Root&) = delete;
    ~Root() override;

    // Controls by name, and control-array members by name and index.
    Control* findControl(std::u16string_view name) const;
    Control* findControl(std::u16string_view name, int index) const;
    template <class T>
    T& control(std::u16string_view name) {
        return cast<T>(controlOrRaise(name, std::nullopt), name);
    }
    template <class T>
    T& control(std::u16string_view name, int index) {
        return cast<T>(controlOrRaise(name, index), name);
    }
    // The members of a control array, in index order.
    std::vector<Control*> controlArray(std::u16string_view name) const;
    // Every control, in the order of the form data.
    std::vector<Control*> allControls() const;
    bool hasControls() const { return !controls_.empty(); }

    // Binding of procedures (FORMS_HANDLE); names compare without regard to case.
    void bindEvent(std::u16string_view control, std::u16string_view event, EventInvoker invoker);
    bool hasHandler(std::u16string_view control, std::u16string_view event) const;
    // Runs the procedure bound to `event` of `source`, through the run time's procedure
    // boundary. Members of control arrays receive their Index first.
    void dispatchEvent(Control& source, std::u16string_view event, EventArgs args);

    // The form data: the root's own properties and its controls. Malformed data raises a
    // FormDataError naming the line, and nothing is left half built.
    void buildFrom(const FormSource& source);
    void buildFrom(const FormNode& root, const FormSource& source);
    void destroyControls();
    // The root and its controls as form data (what a design-time host saves).
    FormNode saveDesign() const;
    const FormSource* formSource() const { return source_; }

    // Ambient UserMode for the controls it hosts: true at run time, false in a design-time host.
    bool userMode() const { return userMode_; }
    void setUserMode(bool v) { userMode_ = v; }

    // The root's name, as its form data gives it ("Form2").
    const std::u16string& Name() const { return name_; }

    // The kind that form data gives this root ("Form", "UserControl", "PropertyPage").
    virtual std::string_view rootKind() const = 0;
    virtual bool applyRootDesign(const DesignReader& r);
    virtual bool applyRootDesignGroup(const FormGroup& g, const FormSource& source);
    virtual void saveRootDesign(FormNode& node) const;

    // Focus.
    WindowedControl* ActiveControl() const { return active_; }
    virtual bool rootShown() const = 0;
    void focusControl(WindowedControl* c);
    // The next control in tab order after `from` (or the first), wrapping; null when none.
    WindowedControl* nextInTabOrder(WindowedControl* from, bool backwards) const;
    // A control left the tab order (hidden, disabled, destroyed).
    void controlCannotFocus(WindowedControl& c);

    // Input in twips relative to the client area, routed to the control under the mouse (or
    // holding it since the button went down) or with the focus.
    void routeMouse(MouseAction action, short button, short shift, double x, double y);
    void routeKey(KeyAction action, short keyCode, short shift);
    void routeChar(char16_t ch);
    // Works out the sizes left due while the root was hidden, before it is first painted.
    void settleSizes();
    // The topmost shown control at a point: windowed above windowless, inner before outer.
    RectControl* hit(double x, double y) const;

    // Painting: the area in twips relative to the client area must be painted again.
    virtual void invalidate(const TwipsRect& area) = 0;
    // The client area's size in twips.
    virtual double clientWidthTwips() const = 0;
    virtual double clientHeightTwips() const = 0;

    TwipsRect clientRootRect() const override { return {0, 0, clientWidthTwips(), clientHeightTwips()}; }

    // A new control of a kind that form data names; null for an unknown kind.
    using ControlFactory = std::function<std::unique_ptr<Control>(
        Root&, Container&, std::u16string name, std::optional<int> index)>;
    static void registerKind(std::string kind, ControlFactory factory);

protected:
    Root() = default;
    // Keeps the root alive while one of its procedures runs (a control's host may release it
    // from inside an event the control raised).
    virtual std::shared_ptr<void> hold() { return nullptr; }
    // Before a control is reached by name: a form loads itself implicitly.
    virtual void beforeControlAccess() {}
    // After the controls were built (and before the root's load procedure).
    virtual void controlsBuilt() {}
    // Before the controls go: forget every pointer to them.
    virtual void controlsDestroying() {}
    // The control under the mouse changed (tool tip, pointer).
    virtual void hoverChanged(RectControl*) {}
    // False once a procedure called during input has unloaded the root.
    virtual bool rootAlive() const { return true; }

private:
    Control& controlOrRaise(std::u16string_view name, std::optional<int> index);
    template <class T>
    static T& cast(Control& c, std::u16string_view name) {
        if (auto* t = dynamic_cast<T*>(&c)) return *t;
        throw com::RuntimeError(com::errTypeMismatch,
                                u"Control " + std::u16string(name) + u" is of another kind");
    }
    void buildChildren(const FormNode& node, Container& into, const FormSource& source,
                       std::vector<std::unique_ptr<Control>>& built);

    std::vector<std::unique_ptr<Control>> controls_;
    std::map<std::u16string, EventInvoker> handlers_;
    const FormSource* source_ = nullptr;
    std::u16string name_;
    bool userMode_ = true;
    WindowedControl* active_ = nullptr;
    RectControl* capture_ = nullptr;
    RectControl* lastClick_ = nullptr;
    RectControl* hover_ = nullptr;
    bool doubleClicked_ = false;
};

}  // namespace platform::forms
