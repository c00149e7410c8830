/*
 * Builds a tree of controls from parsed form data, owns it, and routes events, focus, mouse and
 * keyboard input to it. The root owns the controls in one flat list in build order, parents before
 * their children, while containers hold plain pointers to them; taking controls down therefore
 * runs from the end of the list. Input handling shares the active, captured, hovered and
 * last-clicked pointers, which are cleared before the controls go. Event procedures may move the
 * focus or unload the root, so state is set before a call and checked again after it.
 */
#include "platform/forms/Root.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/forms/MessageLoop.h"

namespace platform::forms {

namespace {

// A local static is made on first use, so kinds can be registered from static initialisers in
// whatever order those run.
std::map<std::string, Root::ControlFactory>& kinds() {
    static std::map<std::string, Root::ControlFactory> k;
    return k;
}

// Changes only A to Z, whatever the locale; the bytes of other UTF-8 characters stay as they are.
std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The separator keeps different pairs apart: without it, control "ab" with event "c" and control
// "a" with event "bc" would share one key.
std::u16string handlerKey(std::u16string_view control, std::u16string_view event) {
    return com::toLowerAscii(control) + u'\x1F' + com::toLowerAscii(event);
}

}  // namespace

void Root::registerKind(std::string kind, ControlFactory factory) {
    // Registering a kind again, in whatever letter case, replaces the earlier factory.
    kinds()[lowerAscii(kind)] = std::move(factory);
}

// The derived parts are gone by now, so virtual calls made from here end in Root's own versions. A
// derived root whose overrides are needed during teardown destroys its controls in its own
// destructor, as PropertyPage does.
Root::~Root() { destroyControls(); }

// Finds only controls without an index; the bare name of a control array gives null.
Control* Root::findControl(std::u16string_view name) const {
    for (auto& c : controls_)
        if (!c->inArray() && com::equalsNoCase(c->Name(), name)) return c.get();
    return nullptr;
}

Control* Root::findControl(std::u16string_view name, int index) const {
    for (auto& c : controls_)
        if (c->inArray() && c->Index() == index && com::equalsNoCase(c->Name(), name))
            return c.get();
    return nullptr;
}

std::vector<Control*> Root::controlArray(std::u16string_view name) const {
    std::vector<Control*> out;
    for (auto& c : controls_)
        if (c->inArray() && com::equalsNoCase(c->Name(), name)) out.push_back(c.get());
    // The list is in build order, which need not follow the indexes. Gaps between indexes are
    // possible, so a position in the result is not an index.
    std::sort(out.begin(), out.end(),
              [](Control* a, Control* b) { return a->Index() < b->Index(); });
    return out;
}

std::vector<Control*> Root::allControls() const {
    std::vector<Control*> out;
    for (auto& c : controls_) out.push_back(c.get());
    return out;
}

Control& Root::controlOrRaise(std::u16string_view name, std::optional<int> index) {
    // Runs before the search, so the lookup sees whatever the hook did to the controls.
    beforeControlAccess();
    Control* c = index ? findControl(name, *index) : findControl(name);
    if (c) return *c;
    // A missing array element is a runtime error that program code can handle; a missing plain
    // name is a logic_error, which handlers for RuntimeError do not catch.
    if (index)
        throw com::RuntimeError(340, u"Control array element '" +
                                         com::fromUtf8(std::to_string(*index)) +
                                         u"' doesn't exist");
    throw std::logic_error("no control named " + com::toUtf8(name));
}

void Root::bindEvent(std::u16string_view control, std::u16string_view event,
                     EventInvoker invoker) {
    // The key is the name alone, so the control need not exist yet and all elements of an array
    // share one handler. Binding the same pair again replaces the procedure.
    handlers_[handlerKey(control, event)] = std::move(invoker);
}

bool Root::hasHandler(std::u16string_view control, std::u16string_view event) const {
    return handlers_.count(handlerKey(control, event)) != 0;
}

void Root::dispatchEvent(Control& source, std::u16string_view event, EventArgs args) {
    auto it = handlers_.find(handlerKey(source.Name(), event));
    if (it == handlers_.end()) return;
    EventInvoker invoker = it->second;  // the procedure may unload this root
    // Keeps a reference-counted root alive until the procedure returns. hold() may return null, as
    // a page does once it is terminating.
    auto guard = hold();
    auto& loop = MessageLoop::instance();
    if (source.inArray()) {
        // The handler is shared by the whole array, so the element's index goes in front of the
        // event's own arguments: a Click on element 2 arrives as (2).
        short index = source.Index();
        std::vector<EventArg> all;
        all.reserve(args.size() + 1);
        all.push_back(EventArg::of(index));
        all.insert(all.end(), args.begin(), args.end());
        loop.call([&] { invoker(EventArgs(all)); });
    } else {
        loop.call([&] { invoker(args); });
    }
}

// False means the property is unknown, which buildFrom reports as an error at the line of the
// property; overrides pass on to these defaults for names they do not know.
bool Root::applyRootDesign(const DesignReader&) { return false; }
bool Root::applyRootDesignGroup(const FormGroup&, const FormSource&) { return false; }
void Root::saveRootDesign(FormNode&) const {}

namespace {

// What a build needed of embedded form data is copied or decoded by now (a large picture is
// most of a program's image), so its whole pages leave the resident set until read again.
void releaseEmbeddedPages(const void* data, std::size_t size) {
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // The start is rounded up and the end down, so pages shared with neighbouring data stay. With
    // pages of 4096 bytes, 10000 bytes at address 5000 end at 15000, and only 8192 to 12288 is
    // given up.
    const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t last = (begin + size) & ~(page - 1);
    // A range that covers no whole page is skipped; the unsigned difference would wrap to a huge
    // length.
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

}  // namespace

void Root::buildFrom(const FormSource& source) {
    FormNode node = parseFormData(source.text, source.name);
    buildFrom(node, source);
    // Comes after the build, since reading an asset during it would bring the pages back in.
    // Sources that are not embedded are left alone.
    if (source.embedded)
        for (const FormAsset& a : source.assets) releaseEmbeddedPages(a.bytes.data(), a.bytes.size());
}

void Root::buildFrom(const FormNode& node, const FormSource& source) {
    // These two checks come before destroyControls, so data of the wrong kind leaves the present
    // controls as they were. A failure further down leaves the root without controls.
    if (lowerAscii(node.kind) != lowerAscii(rootKind()))
        throw FormDataError(std::string(source.name), node.line,
                            "expected a " + std::string(rootKind()) + " block, found " + node.kind);
    if (node.index) throw FormDataError(std::string(source.name), node.line, "a root has no index");
    destroyControls();
    name_ = com::fromUtf8(node.name);
    for (auto& p : node.properties) {
        DesignReader r(p, source);
        if (!applyRootDesign(r)) r.fail("no such property of a " + std::string(rootKind()));
    }
    for (auto& g : node.groups)
        if (!applyRootDesignGroup(g, source))
            throw FormDataError(std::string(source.name), g.line,
                                "no such property group: " + g.name);
    // New controls gather here and reach controls_ only once the whole tree is built, so a lookup
    // by name during the build does not find them.
    std::vector<std::unique_ptr<Control>> built;
    try {
        buildChildren(node, *this, source, built);
    } catch (...) {
        // Unwound from the last, so each child leaves its container while the container still
        // exists, and no container keeps a pointer to a deleted control.
        while (!built.empty()) {
            built.back()->container().removeChild(built.back().get());
            built.pop_back();
        }
        throw;
    }
    controls_ = std::move(built);
    // Only the address is kept, so the source has to outlive its use by this root.
    source_ = &source;
    controlsBuilt();
}

void Root::buildChildren(const FormNode& node, Container& into, const FormSource& source,
                         std::vector<std::unique_ptr<Control>>& built) {
    for (auto& child : node.children) {
        auto fail = [&](const std::string& m) {
            throw FormDataError(std::string(source.name), child.line, m);
        };
        auto it = kinds().find(lowerAscii(child.kind));
        if (it == kinds().end()) fail("unknown control kind " + child.kind);
        std::u16string name = com::fromUtf8(child.name);
        // The scan covers everything built so far, in all containers, so names are unique across
        // the root. A name may repeat only when both controls carry an index and the indexes
        // differ.
        for (auto& b : built) {
            if (!com::equalsNoCase(b->Name(), name)) continue;
            if (!child.index || !b->inArray())
                fail("a second control named " + child.name);
            if (b->Index() == *child.index)
                fail("a second element " + std::to_string(*child.index) + " of " + child.name);
        }
        auto control = it->second(*this, into, name, child.index);
        Control* c = control.get();
        into.addChild(c);
        // Handed over before the properties are applied, so that if one of them fails, buildFrom's
        // cleanup also removes this half-configured control.
        built.push_back(std::move(control));
        for (auto& p : child.properties) {
            DesignReader r(p, source);
            if (!c->applyDesign(r)) r.fail("no such property of a " + child.kind);
        }
        for (auto& g : child.groups)
            if (!c->applyDesignGroup(g, source))
                throw FormDataError(std::string(source.name), g.line,
                                    "no such property group of a " + child.kind + ": " + g.name);
        try {
            // Called once the control's own properties and groups are in, but before its children
            // are built.
            c->designLoaded();
        } catch (const FormDataError&) {
            // Already carries a source and line, so it goes on unchanged; a runtime error is
            // rewritten below with the control's name and line.
            throw;
        } catch (const com::RuntimeError& e) {
            fail(child.name + ": " + com::toUtf8(e.description()));
        }
        auto* asContainer = dynamic_cast<Container*>(c);
        if (!child.children.empty() && !asContainer) fail(child.kind + " holds no controls");
        if (asContainer) buildChildren(child, *asContainer, source, built);
    }
}

void Root::destroyControls() {
    // Skipped when there is nothing to destroy, so a repeated call does not announce it twice.
    if (!controls_.empty()) controlsDestroying();
    // Cleared first, so that nothing running while the controls are destroyed can reach one
    // through these pointers.
    active_ = nullptr;
    capture_ = lastClick_ = hover_ = nullptr;
    doubleClicked_ = false;
    while (!controls_.empty()) {
        // Taken off the list before it is destroyed, so a search made meanwhile does not find it.
        // Going from the end removes children before the container they refer to.
        auto c = std::move(controls_.back());
        controls_.pop_back();
        c->container().removeChild(c.get());
        c.reset();
    }
}

FormNode Root::saveDesign() const {
    FormNode root;
    root.kind = std::string(rootKind());
    // A root without a name is saved under its kind and 1, such as PropertyPage1.
    root.name = name_.empty() ? std::string(rootKind()) + "1" : com::toUtf8(name_);
    saveRootDesign(root);
    // A std::function, because the walk calls itself for each nested container. It follows the
    // containers' child lists, which gives back the nesting that the flat list does not hold.
    std::function<void(const Container&, FormNode&)> walk = [&](const Container& from,
                                                                  FormNode& into) {
        for (Control* c : from.children()) {
            FormNode n;
            n.kind = std::string(c->kind());
            n.name = com::toUtf8(c->Name());
            if (c->inArray()) n.index = c->Index();
            c->saveDesign(n);
            if (auto* k = dynamic_cast<const Container*>(c)) walk(*k, n);
            into.children.push_back(std::move(n));
        }
    };
    walk(*this, root);
    return root;
}

void Root::focusControl(WindowedControl* c) {
    if (active_ == c) return;
    WindowedControl* old = active_;
    // Changed before lostFocus is called, because that procedure may itself move the focus or
    // unload the root. The check afterwards keeps gotFocus from a control that is no longer the
    // active one.
    active_ = c;
    if (old) old->lostFocus();
    if (c && active_ == c) c->gotFocus();
}

WindowedControl* Root::nextInTabOrder(WindowedControl* from, bool backwards) const {
    std::vector<WindowedControl*> order;
    for (auto& c : controls_)
        if (auto* w = dynamic_cast<WindowedControl*>(c.get()); w && w->TabStop() && w->canFocus())
            order.push_back(w);
    if (order.empty()) return nullptr;
    // Stable, so controls with the same TabIndex keep their build order.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) {
        return a->TabIndex() < b->TabIndex();
    });
    auto it = std::find(order.begin(), order.end(), from);
    // A null start, or a control that cannot take the focus now, enters at the first control, or
    // at the last when going backwards.
    if (it == order.end()) return backwards ? order.back() : order.front();
    std::size_t i = static_cast<std::size_t>(it - order.begin());
    std::size_t n = order.size();
    // Wraps round at both ends; adding n keeps the unsigned value from going below zero. With
    // three controls, going back from 0 gives (0 + 3 - 1) % 3 = 2 and forward from 2 gives 0. A
    // lone control gets itself.
    return order[backwards ? (i + n - 1) % n : (i + 1) % n];
}

void Root::controlCannotFocus(WindowedControl& c) {
    if (active_ != &c) return;
    WindowedControl* next = nextInTabOrder(&c, false);
    // Getting the same control back means there is no other candidate, so the focus goes to none.
    focusControl(next == &c ? nullptr : next);
}

void Root::settleSizes() {
    for (auto& c : controls_)
        if (auto* r = dynamic_cast<RectControl*>(c.get())) r->settleSize();
}

RectControl* Root::hit(double x, double y) const {
    std::function<RectControl*(const Container&)> search = [&](const Container& c) -> RectControl* {
        // Children are clipped to the container's client area, so the part of a child that sticks
        // out cannot be hit.
        TwipsRect clip = c.clientRootRect();
        if (!clip.contains(x, y)) return nullptr;
        const auto& kids = c.children();
        // Windowed controls lie above the windowless ones of the same container.
        for (int pass = 0; pass < 2; ++pass)
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                auto* rc = dynamic_cast<RectControl*>(*it);
                // The first pass takes windowed controls and the second windowless ones. Whether a
                // control is active is not asked: a disabled one still covers what lies beneath
                // it.
                if (!rc || !rc->shown() || rc->isWindowless() != (pass == 1)) continue;
                if (!rc->rootRect().contains(x, y)) continue;
                // The deepest control wins. A point on the container's border, or between its
                // children, gives the container itself.
                if (auto* inner = dynamic_cast<Container*>(rc))
                    if (RectControl* deeper = search(*inner)) return deeper;
                return rc;
            }
        return nullptr;
    };
    return search(*this);
}

void Root::routeMouse(MouseAction action, short button, short shift, double x, double y) {
    RectControl* under = hit(x, y);
    auto local = [&](RectControl* c, double& lx, double& ly) {
        TwipsRect r = c->rootRect();
        lx = x - r.left;
        ly = y - r.top;
    };
    double lx = 0, ly = 0;
    switch (action) {
        case MouseAction::Down: {
            // A press on a disabled control or on the bare root captures nothing, so the release
            // that follows is ignored.
            capture_ = under && under->active() ? under : nullptr;
            if (!capture_) return;
            if (auto* w = dynamic_cast<WindowedControl*>(capture_);
                w && w->canFocus() && w->TabStop())
                focusControl(w);
            if (!capture_) return;  // a focus procedure unloaded the root
            local(capture_, lx, ly);
            capture_->mouseDown(button, shift, lx, ly);
            return;
        }
        case MouseAction::Move: {
            // While a button is held, moves go to the control it went down on, even outside its
            // bounds, so the local coordinates can be negative or exceed its size.
            RectControl* target = capture_ ? capture_ : under;
            if (target != hover_) {
                RectControl* left = hover_;
                // Updated before mouseLeft, so code called from there already sees the new state.
                hover_ = target;
                if (left) left->mouseLeft();
                hoverChanged(target);
            }
            if (!target || !target->active()) return;
            local(target, lx, ly);
            target->mouseMove(button, shift, lx, ly);
            return;
        }
        case MouseAction::Up: {
            RectControl* target = capture_;
            capture_ = nullptr;
            if (!target) return;
            local(target, lx, ly);
            // Cleared on each release, so only a completed left click allows a double click to
            // follow.
            lastClick_ = nullptr;
            bool second = std::exchange(doubleClicked_, false);
            target->mouseUp(button, shift, lx, ly);
            // The click: the button went up over the control it went down on; the second press
            // of a double click makes none.
            if (second || !rootAlive() || hit(x, y) != target || !target->active()) return;
            if (button == vbLeftButton) {
                // Set before click(): if the procedure destroys the controls, destroyControls
                // resets the pointer, whereas setting it afterwards would leave it pointing at a
                // deleted one.
                lastClick_ = target;
                target->click();
            }
            return;
        }
        case MouseAction::DoubleClick:
            // The second press: DblClick in place of MouseDown, on the control clicked first;
            // anywhere else it is an ordinary press.
            if (under && under == lastClick_ && under->active()) {
                capture_ = under;
                // Makes the next release skip its click. A full double click thus gives MouseDown,
                // MouseUp, Click, DblClick, MouseUp.
                doubleClicked_ = true;
                under->dblClick();
            } else {
                routeMouse(MouseAction::Down, button, shift, x, y);
            }
            return;
        case MouseAction::Leave:
            if (RectControl* left = std::exchange(hover_, nullptr)) left->mouseLeft();
            hoverChanged(nullptr);
            return;
    }
}

void Root::routeKey(KeyAction action, short code, short shift) {
    WindowedControl* focus = ActiveControl();
    if (action == KeyAction::Down) {
        // A plain or shifted Tab moves the focus and never reaches keyDown; with Ctrl or Alt it
        // goes on to the focused control. Its release is not filtered, so the newly focused
        // control gets that keyUp.
        if (code == 9 && !(shift & (vbCtrlMask | vbAltMask))) {
            if (WindowedControl* next = nextInTabOrder(focus, shift & vbShiftMask))
                focusControl(next);
            return;
        }
        // Covers the codes of the digits and the letters. The first shown and active control in
        // build order with this access key takes the press; if none matches, the key goes to the
        // focused control as usual.
        if ((shift & vbAltMask) && code >= '0' && code <= 'Z') {
            for (auto& c : controls_)
                if (auto* w = dynamic_cast<WindowedControl*>(c.get());
                    w && w->shown() && w->active() &&
                    w->accessKey() == static_cast<char16_t>(code)) {
                    w->accessKeyPressed();
                    return;
                }
        }
        if (focus && focus->active()) focus->keyDown(code, shift);
    } else if (focus && focus->active()) {
        focus->keyUp(code, shift);
    }
}

void Root::routeChar(char16_t ch) {
    WindowedControl* focus = ActiveControl();
    if (!focus || !focus->active()) return;
    // keyPress takes a reference, so it needs a variable; a change the control makes to it does
    // not get back to the caller.
    short ascii = static_cast<short>(ch);
    focus->keyPress(ascii);
}

}  // namespace platform::forms
