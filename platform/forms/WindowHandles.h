#pragma once
// Window handles (the kernel's handle table for windows): one for each form and for each
// windowed surface (picture boxes, user controls). A handle names nothing once its window goes.
#include "platform/gdi/Types.h"

namespace platform::forms {

class Form;
class Surface;

gdi::HWND allocateWindowHandle(Form* form, Surface* surface);
void releaseWindowHandle(gdi::HWND hwnd);
// The form or surface behind a handle; null for any other handle.
Form* formFromHWnd(gdi::HWND hwnd);
Surface* surfaceFromHWnd(gdi::HWND hwnd);

// The handle of the active form's window (the one shown or activated last, a modal one before
// any other); 0 when no form is shown. The dialogs' owner rule (GetActiveWindow) asks this.
gdi::HWND activeWindowHandle();
void formActivated(Form& form);
void formDeactivated(Form& form);

}  // namespace platform::forms
