#pragma once
// The interfaces between a host form and an ActiveX control it holds, in place of the OLE
// embedding interfaces: the host gives the control a site; the control gives the host its
// surface, its extent and its input. Both ends are ours: UserControl implements the control's
// side, OleControl the host's.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/Dispatch.h"
#include "platform/com/Unknown.h"
#include "platform/forms/Backend.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Types.h"

namespace platform::forms {

// HIMETRIC (0.01 mm) and twips: 2540 HIMETRIC = 1440 twips = 1 inch. Doubles keep a twips size
// exact across the round trip.
inline double himetricFromTwips(double twips) { return twips * 2540.0 / 1440.0; }
inline double twipsFromHimetric(double himetric) { return himetric * 1440.0 / 2540.0; }

// The host's side, one per hosted control.
struct IControlSite : com::IUnknown {
    static constexpr com::IID iid = com::makeGuid("{5A3C7E10-4F2B-4C1D-9E61-0B7A4D2C0001}");
    using Base = com::IUnknown;

    // The extender object: Name, Left, Top, Width, Height, Visible, Enabled, TabIndex,
    // ToolTipText, SetFocus, Object, and the control's own members through it.
    virtual com::HRESULT GetExtender(com::IDispatch** out) = 0;
    // The control's PropertyChanged: its stored set must be saved again.
    virtual com::HRESULT OnPropertyChanged(const std::u16string& name) = 0;
    // The control changed its own extent (its size operation); the host takes it as it is.
    virtual com::HRESULT OnExtentChanged(double cx, double cy) = 0;
    // Pixels of the control's surface changed (surface pixels).
    virtual com::HRESULT OnInvalidate(const gdi::Rect& area) = 0;
    // Ambient UserMode: true at run time, false in a design-time host.
    virtual bool UserMode() = 0;
};

// The control's side.
struct IActiveControl : com::IUnknown {
    static constexpr com::IID iid = com::makeGuid("{5A3C7E10-4F2B-4C1D-9E61-0B7A4D2C0002}");
    using Base = com::IUnknown;

    // Null detaches.
    virtual com::HRESULT SetSite(IControlSite* site) = 0;
    // The outer size, HIMETRIC; setting a different one raises the control's Resize.
    virtual com::HRESULT SetExtent(double cx, double cy) = 0;
    virtual com::HRESULT GetExtent(double* cx, double* cy) = 0;
    // The window the control draws into: its handle, its pixels (the inner area) and the
    // border around them (0 or 1; the border takes BorderPixels() on every side).
    virtual gdi::HWND Window() = 0;
    virtual const gdi::Bitmap* Pixels() = 0;
    virtual gdi::HBITMAP SurfaceBitmap() = 0;
    virtual short BorderStyle() = 0;
    virtual int BorderPixels() = 0;
    // The host's window was exposed: the surface is painted again from its layers.
    virtual com::HRESULT Repaint() = 0;
    // Input; x and y are pixels from the control's outer top-left corner.
    virtual com::HRESULT Mouse(const MouseInput& input) = 0;
    virtual com::HRESULT Click(bool doubleClick) = 0;
    virtual com::HRESULT Key(KeyAction action, short& keyCode, short& shift) = 0;
    virtual com::HRESULT Char(short& keyAscii) = 0;
    virtual com::HRESULT Focus(bool gained) = 0;
    // The host is done with the control (its form unloads): Terminate runs, children go.
    virtual com::HRESULT Close() = 0;
};

}  // namespace platform::forms

namespace platform::forms {

class Root;

// The frame that shows a property page (a property sheet).
struct IPropertyPageSite : com::IUnknown {
    static constexpr com::IID iid = com::makeGuid("{5A3C7E10-4F2B-4C1D-9E61-0B7A4D2C0003}");
    using Base = com::IUnknown;
    // The page's Changed flag: the frame enables its Apply button while it is set.
    virtual com::HRESULT OnStatusChange(bool dirty) = 0;
    // Something on the page must be painted again.
    virtual com::HRESULT OnInvalidate() = 0;
};

struct PageInfo {
    std::u16string caption;  // the tab's caption
    float width = 0;         // the page's client area, twips
    float height = 0;
};

// A property page: the frame gives it its site and the objects it edits, shows it, and asks it
// to apply.
struct IPropertyPage : com::IUnknown {
    static constexpr com::IID iid = com::makeGuid("{5A3C7E10-4F2B-4C1D-9E61-0B7A4D2C0004}");
    using Base = com::IUnknown;
    virtual com::HRESULT SetPageSite(IPropertyPageSite* site) = 0;
    virtual com::HRESULT GetPageInfo(PageInfo* out) = 0;
    // The selected controls; SelectionChanged runs.
    virtual com::HRESULT SetObjects(std::vector<com::ComPtr<com::IUnknown>> objects) = 0;
    virtual com::HRESULT Activate() = 0;
    virtual com::HRESULT Deactivate() = 0;
    // S_OK while Changed is set, S_FALSE otherwise.
    virtual com::HRESULT IsPageDirty() = 0;
    // ApplyChanges runs; Changed is cleared.
    virtual com::HRESULT Apply() = 0;
    // The page's controls, for the frame to paint and to route input to (in-process).
    virtual Root* PageRoot() = 0;
};

}  // namespace platform::forms
