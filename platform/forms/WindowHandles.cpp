/*
 * Maps window handles to the form or surface behind them and works out which form is active.
 * Handles live in one table for the whole process, while a separate list orders the forms by
 * activation.
 */
#include "platform/forms/WindowHandles.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/kernel/HandleTable.h"

namespace platform::forms {

namespace {
struct WindowEntry {
    Form* form = nullptr;
    Surface* surface = nullptr;
};
kernel::HandleTable<WindowEntry>& windows() {
    static auto* t = new kernel::HandleTable<WindowEntry>(kernel::kWindows);  // outlives every holder
    return *t;
}
// Forms in the order they became active, the latest last.
std::vector<Form*>& activation() {
    static std::vector<Form*> a;
    return a;
}
}  // namespace

gdi::HWND allocateWindowHandle(Form* form, Surface* surface) {
    return windows().add(std::make_unique<WindowEntry>(WindowEntry{form, surface}));
}

void releaseWindowHandle(gdi::HWND hwnd) { windows().remove(hwnd); }

Form* formFromHWnd(gdi::HWND hwnd) {
    WindowEntry* e = windows().find(hwnd);
    return e ? e->form : nullptr;
}

Surface* surfaceFromHWnd(gdi::HWND hwnd) {
    WindowEntry* e = windows().find(hwnd);
    return e ? e->surface : nullptr;
}

void formActivated(Form& form) {
    auto& a = activation();
    // Erasing first keeps a form in the list once: activating A, B, A leaves B, A.
    std::erase(a, &form);
    a.push_back(&form);
}

// The list holds raw pointers, so a form must leave it before it is destroyed.
void formDeactivated(Form& form) { std::erase(activation(), &form); }

gdi::HWND activeWindowHandle() {
    auto& a = activation();
    // A hidden form, or one without a handle, is passed over for the one activated before it.
    for (auto it = a.rbegin(); it != a.rend(); ++it)
        if ((*it)->Visible() && (*it)->hWnd()) return (*it)->hWnd();
    return 0;
}

}  // namespace platform::forms
