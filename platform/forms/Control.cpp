#include "platform/forms/Control.h"

#include <cmath>

#include "platform/com/Strings.h"
#include "platform/forms/Container.h"
#include "platform/forms/DesignWriter.h"
#include "platform/forms/Root.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/PictureFiles.h"

namespace platform::forms {

FormValue num(double v) {
    FormValue f;
    f.kind = ValueKind::Number;
    f.number = v;
    return f;
}
FormValue flag(bool v) {
    FormValue f;
    f.kind = ValueKind::Boolean;
    f.boolean = v;
    return f;
}
FormValue str(const std::u16string& v) {
    FormValue f;
    f.kind = ValueKind::String;
    f.text = v;
    return f;
}

// Appends without looking for an existing key, so writing a key twice leaves two entries, and the
// order of calls is the order in the node.
void putDesign(FormNode& node, std::string key, FormValue v) {
    node.properties.push_back({std::move(key), std::move(v), 0});
}
void putNumber(FormNode& node, std::string key, double v) { putDesign(node, std::move(key), num(v)); }
void putBool(FormNode& node, std::string key, bool v) { putDesign(node, std::move(key), flag(v)); }
void putText(FormNode& node, std::string key, const std::u16string& v) {
    putDesign(node, std::move(key), str(v));
}

// Keeps a reference to the root and a pointer to the container, without owning either, so both
// must outlive their use by the control.
Control::Control(Root& root, Container& container, std::u16string name, std::optional<int> index)
    : root_(root), container_(&container), name_(std::move(name)), index_(index) {}

Control::~Control() = default;

short Control::Index() const {
    if (!index_) throw com::RuntimeError(343, u"Object not an array");
    return static_cast<short>(*index_);
}

bool Control::applyDesign(const DesignReader& r) {
    // The name and index come from the block's header; form data may repeat neither.
    (void)r;
    return false;
}

bool Control::applyDesignGroup(const FormGroup&, const FormSource&) { return false; }

void Control::saveDesign(FormNode&) const {}

void Control::raiseEvent(std::u16string_view event, EventArgs args) {
    root_.dispatchEvent(*this, event, args);
}

void Control::changed() {}

// VisualControl

void VisualControl::Visible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    if (auto* w = dynamic_cast<WindowedControl*>(this); w && !v) root().controlCannotFocus(*w);
    // A hidden control's area is painted again without it.
    if (auto* r = dynamic_cast<RectControl*>(this))
        root().invalidate(r->placedRect());
    else
        root().invalidate(root().clientRootRect());
}

bool VisualControl::shown() const { return visible_ && container().containerShown(); }

bool VisualControl::applyDesign(const DesignReader& r) {
    if (r.is("Visible")) {
        // Set directly, not through Visible(), so loading a design causes no repaint and no focus
        // change.
        visible_ = r.boolean();
        return true;
    }
    return Control::applyDesign(r);
}

void VisualControl::saveDesign(FormNode& node) const {
    Control::saveDesign(node);
    if (!visible_) putBool(node, "Visible", false);
}

// RectControl

float RectControl::unitsFromTwips(double twips, bool) const {
    // Both axes use the same factor: 150 twips are 10 units in a pixel container and 150 in a
    // twips one.
    return static_cast<float>(twips / container().twipsPerUnit());
}

double RectControl::twipsFromUnits(float units, bool) const {
    return static_cast<double>(units) * container().twipsPerUnit();
}

TwipsRect RectControl::rootRect() const {
    settleSize();
    return placedRect();
}

TwipsRect RectControl::placedRect() const {
    TwipsRect c = container().clientRootRect();
    return {c.left + twipsFromUnits(left_, true), c.top + twipsFromUnits(top_, false),
            twipsFromUnits(width_, true), twipsFromUnits(height_, false)};
}

void RectControl::changedArea(const TwipsRect& before) {
    root().invalidate(before);
    root().invalidate(placedRect());
}

void RectControl::changed() { root().invalidate(placedRect()); }

void RectControl::Left(float v) { Move(v); }
void RectControl::Top(float v) { Move(left_, v); }
void RectControl::Width(float v) { Move(left_, top_, v); }
void RectControl::Height(float v) { Move(left_, top_, std::nullopt, v); }

void RectControl::Move(float left, std::optional<float> top, std::optional<float> width,
                       std::optional<float> height) {
    // A size given in part keeps the other part as fitted; given whole, it replaces a fit due.
    if (width.has_value() != height.has_value()) settleSize();
    float t = top.value_or(top_), w = width.value_or(width_), h = height.value_or(height_);
    if (w < 0 || h < 0) com::raiseError(com::errInvalidPropertyValue);
    if (width && height) sizeDue_ = false;
    TwipsRect before = placedRect();
    bool sized = w != width_ || h != height_;
    left_ = left;
    top_ = t;
    width_ = w;
    height_ = h;
    changedArea(before);
    if (sized) resized();
}

void RectControl::setSize(float w, float h) {
    TwipsRect before = placedRect();
    bool sized = w != width_ || h != height_;
    width_ = w;
    height_ = h;
    changedArea(before);
    if (sized) resized();
}

void RectControl::Enabled(bool v) {
    if (enabled_ == v) return;
    // The order matters: with the flag already down, canFocus() is false when the root is told,
    // and enabledChanged() runs last, on the settled state.
    enabled_ = v;
    if (auto* w = dynamic_cast<WindowedControl*>(this); w && !v) root().controlCannotFocus(*w);
    changed();
    enabledChanged();
}

bool RectControl::active() const { return enabled_ && container().containerEnabled(); }

void RectControl::MousePointer(short v) {
    if (v < 0 || (v > 15 && v != 99)) com::raiseError(com::errInvalidPropertyValue);
    mousePointer_ = v;
}

bool RectControl::applyDesign(const DesignReader& r) {
    if (r.is("Left")) left_ = r.single();
    else if (r.is("Top")) top_ = r.single();
    else if (r.is("Width") || r.is("Height")) {
        float v = r.single();
        // Fails before the assignment, so a negative size never reaches the field.
        if (v < 0) r.fail("a size cannot be negative");
        (r.is("Width") ? width_ : height_) = v;
    }
    else if (r.is("Enabled")) enabled_ = r.boolean();
    else if (r.is("ToolTipText")) toolTip_ = r.text();
    else if (r.is("MousePointer")) {
        auto v = r.integer(0, 99);
        // The range 0 to 99 still admits 16 to 98, which are turned away here, leaving the same
        // values the MousePointer setter takes.
        if (v > 15 && v != 99) r.fail("not a mouse pointer");
        mousePointer_ = static_cast<short>(v);
    } else if (r.is("MouseIcon")) {
        auto bytes = r.asset();
        // A loader error is turned into a reader failure, so a bad picture is reported the same
        // way as other bad design values.
        try {
            mouseIcon_ = gdi::loadPictureFromBytes(bytes);
        } catch (const com::RuntimeError& e) {
            r.fail("not a picture: " + com::toUtf8(e.description()));
        }
    } else if (r.is("MouseIconHotX")) hotX_ = static_cast<int>(r.integer(0, 255));
    else if (r.is("MouseIconHotY")) hotY_ = static_cast<int>(r.integer(0, 255));
    else return VisualControl::applyDesign(r);
    return true;
}

void RectControl::saveDesign(FormNode& node) const {
    settleSize();
    putNumber(node, "Left", left_);
    putNumber(node, "Top", top_);
    putNumber(node, "Width", width_);
    putNumber(node, "Height", height_);
    if (!enabled_) putBool(node, "Enabled", false);
    if (!toolTip_.empty()) putText(node, "ToolTipText", toolTip_);
    if (mousePointer_) putNumber(node, "MousePointer", mousePointer_);
    VisualControl::saveDesign(node);
}

void RectControl::mouseDown(short button, short shift, double x, double y) {
    // raise takes its arguments by non-const reference, so the converted values need named
    // variables. In a pixel container, x = 150 twips reaches the handler as 10.
    float fx = unitsFromTwips(x, true), fy = unitsFromTwips(y, false);
    raise(u"MouseDown", button, shift, fx, fy);
}
void RectControl::mouseMove(short button, short shift, double x, double y) {
    float fx = unitsFromTwips(x, true), fy = unitsFromTwips(y, false);
    raise(u"MouseMove", button, shift, fx, fy);
}
void RectControl::mouseUp(short button, short shift, double x, double y) {
    float fx = unitsFromTwips(x, true), fy = unitsFromTwips(y, false);
    raise(u"MouseUp", button, shift, fx, fy);
}
void RectControl::click() { raise(u"Click"); }
void RectControl::dblClick() { raise(u"DblClick"); }

// WindowedControl

void WindowedControl::TabIndex(short v) {
    if (v < 0) com::raiseError(com::errInvalidPropertyValue);
    tabIndex_ = v;
}

// All three must hold: the control and its containers shown, the control and its containers
// enabled, and the root itself shown.
bool WindowedControl::canFocus() const { return shown() && active() && root().rootShown(); }

void WindowedControl::SetFocus() {
    if (!canFocus())
        throw com::RuntimeError(com::errInvalidProcedureCall,
                                u"Invalid procedure call or argument");
    root().focusControl(this);
}

// The root alone records which control has the focus, so there is no flag here that could disagree
// with it.
bool WindowedControl::focused() const { return root().ActiveControl() == this; }

bool WindowedControl::applyDesign(const DesignReader& r) {
    // The upper limit is the largest short, so the cast loses nothing.
    if (r.is("TabIndex")) tabIndex_ = static_cast<short>(r.integer(0, 32767));
    else if (r.is("TabStop")) tabStop_ = r.boolean();
    else return RectControl::applyDesign(r);
    return true;
}

void WindowedControl::saveDesign(FormNode& node) const {
    RectControl::saveDesign(node);
    // Written even when 0, unlike TabStop, which appears only when False.
    putNumber(node, "TabIndex", tabIndex_);
    if (!tabStop_) putBool(node, "TabStop", false);
}

void WindowedControl::keyDown(short& keyCode, short& shift) { raise(u"KeyDown", keyCode, shift); }
void WindowedControl::keyUp(short& keyCode, short& shift) { raise(u"KeyUp", keyCode, shift); }
void WindowedControl::keyPress(short& keyAscii) { raise(u"KeyPress", keyAscii); }
void WindowedControl::gotFocus() {
    // The handler runs before the repaint is asked for, so what it changes is in place by then.
    raise(u"GotFocus");
    changed();
}
void WindowedControl::lostFocus() {
    raise(u"LostFocus");
    changed();
}

char16_t accessKeyOf(std::u16string_view caption) {
    // Stopping one short of the end means a trailing "&" is no access key and an empty caption is
    // never indexed.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] == u'&') {
            // Together with the loop's own step this passes both characters of "&&"; otherwise the
            // second "&" in "Fish && Chips" would make the space after it the access key.
            ++i;
            continue;
        }
        char16_t c = caption[i + 1];
        // Only a to z are raised; other characters, such as digits, are returned as they stand.
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
        return c;
    }
    return 0;
}

std::u16string displayCaption(std::u16string_view caption) {
    std::u16string out;
    // Runs to the last character, unlike accessKeyOf, because that one must be copied too.
    // "&Clear" gives "Clear", "A && B" gives "A & B", and a lone "&" at the end is dropped.
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

void Container::ScaleMode(short v) {
    if (v != vbTwips && v != vbPixels) com::raiseError(com::errInvalidPropertyValue);
    // A size still due belongs to the scale it became due in.
    for (Control* c : children_)
        if (auto* r = dynamic_cast<RectControl*>(c)) r->settleSize();
    scaleMode_ = v;
}

// Only takes the pointer out of the list; the control is not deleted, and a pointer that is not in
// the list changes nothing.
void Container::removeChild(Control* c) { std::erase(children_, c); }

}  // namespace platform::forms
