/*
 * Implements a user control that shows a number as a bar and lets a timer count it up. A new
 * number, whether from the dispatch table or a timer tick, goes through one setter that stores it,
 * reports the change, redraws and raises an event. Loading from the property bag bypasses that
 * setter. Public counters record how often certain callbacks ran.
 */
#include "platform/forms/testing/TestGauge.h"

#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"

FORMS_DECLARE_SOURCE(Gauge);

namespace platform::forms::testing {

const FormSource* gaugeDesigner() { return &formSource_Gauge(); }

const UserControlClass& Gauge::controlClass() {
    // Takes the addresses of gaugeTypeLib and gaugeDesigner, so building this descriptor calls
    // neither.
    static const UserControlClass c{&gaugeTypeLib, u"Gauge", &gaugeDesigner, {}};
    return c;
}

const com::DispatchTable& Gauge::dispatchTable() {
    using namespace com;
    static const DispatchTable t(findType(gaugeTypeLib(), u"_Gauge"), {
        get(u"Value", [](Gauge& g) { return g.Value(); }),
        let(u"Value", [](Gauge& g, std::int32_t v) { g.Value(v); }),
        get(u"Caption", [](Gauge& g) { return g.Caption(); }),
        let(u"Caption", [](Gauge& g, std::u16string v) { g.Caption(std::move(v)); }),
        get(u"Running", [](Gauge& g) { return g.Running(); }),
        let(u"Running", [](Gauge& g, bool v) { g.Running(v); }),
        get(u"Border", [](Gauge& g) { return static_cast<std::int16_t>(g.BorderStyle()); }),
        let(u"Border", [](Gauge& g, std::int16_t v) {
            // Gauge has no Border setter of its own, so the change is reported here; the other
            // properties report it in their setters.
            g.BorderStyle(v);
            g.PropertyChanged(u"Border");
        }),
    });
    return t;
}

Gauge::Gauge() : UserControlImpl(controlClass()) { FORMS_HANDLE(Timer1, Timer); }

void Gauge::UserControl_Initialize() { lastScaleWidth = ScaleWidth(); }

void Gauge::UserControl_InitProperties() {
    ++initProperties;
    mCaption = u"Gauge";
}

void Gauge::UserControl_ReadProperties(PropertyBag& PropBag) {
    ++readProperties;
    // Value and Caption are stored directly, so loading them raises no Changed event and reports
    // no change; the draw at the end shows the result.
    mValue = PropBag.ReadProperty(u"Value", com::Variant(std::int32_t{0})).toI4();
    mCaption = PropBag.ReadProperty(u"Caption", com::Variant(u"Gauge")).toString();
    BorderStyle(PropBag.ReadProperty(u"Border", com::Variant(std::int16_t{1})).toI2());
    control<Timer>(u"Timer1").Enabled(PropBag.ReadProperty(u"Running", com::Variant(false)).toBool());
    draw();
}

void Gauge::UserControl_WriteProperties(PropertyBag& PropBag) {
    // The last argument is the default and must equal the one in ReadProperties, which supplies it
    // when the bag has no such entry.
    PropBag.WriteProperty(u"Value", com::Variant(mValue), com::Variant(std::int32_t{0}));
    PropBag.WriteProperty(u"Caption", com::Variant(mCaption), com::Variant(u"Gauge"));
    PropBag.WriteProperty(u"Border", com::Variant(static_cast<std::int16_t>(BorderStyle())),
                          com::Variant(std::int16_t{1}));
    PropBag.WriteProperty(u"Running", com::Variant(Running()), com::Variant(false));
}

void Gauge::UserControl_Resize() {
    ++resizes;
    // Read before Size puts the locked size back, so this call records the width it was given.
    lastScaleWidth = ScaleWidth();
    if (lockSize) Size(lockSize->first, lockSize->second);
    draw();
}

void Gauge::UserControl_Terminate() { ++terminates; }

void Gauge::UserControl_Click() { RaiseEvent(u"Click"); }

void Gauge::UserControl_MouseDown(short& Button, short& Shift, float& X, float& Y) {
    // The variants refer to the caller's variables, so what an event handler changes gets back to
    // the caller.
    RaiseEvent(u"MouseDown", {com::Variant::ref(Button), com::Variant::ref(Shift),
                              com::Variant::ref(X), com::Variant::ref(Y)});
}

void Gauge::UserControl_KeyPress(short& KeyAscii) {
    RaiseEvent(u"KeyPress", {com::Variant::ref(KeyAscii)});
}

void Gauge::Value(std::int32_t v) {
    mValue = v;
    PropertyChanged(u"Value");
    draw();
    // Raised last, so a handler that reads Value gets the new number. Setting the same number
    // again raises it too.
    RaiseEvent(u"Changed", {com::Variant(mValue)});
}

void Gauge::Caption(std::u16string v) {
    mCaption = std::move(v);
    PropertyChanged(u"Caption");
}

bool Gauge::Running() const {
    // The timer's Enabled is the one place the running state is kept; the cast only allows the
    // control lookup from a const method.
    return const_cast<Gauge*>(this)->control<Timer>(u"Timer1").Enabled();
}

void Gauge::Running(bool v) {
    control<Timer>(u"Timer1").Enabled(v);
    PropertyChanged(u"Running");
}

void Gauge::Timer1_Timer() { Value(mValue + 1); }

void Gauge::draw() {
    // A green bar across the surface, Value pixels long, straight onto the window.
    int w = DrawableWidth(), h = DrawableHeight();
    // Keeps the bar inside the surface: with w = 100, a value of -5 gives 0, 40 gives 40 and 250
    // gives 100.
    int len = std::min<int>(w, std::max<int>(0, mValue));
    // The white fill wipes the previous bar, which may have been longer. The new one takes the
    // middle half: with h = 20 it runs from 5 to 15.
    gdi::fillRect(hDC(), {0, 0, w, h}, 0x00FFFFFF);
    gdi::fillRect(hDC(), {0, h / 4, len, h - h / 4}, 0x0000A000);
}

StdPicture Gauge::Snapshot() {
    auto& p = control<PictureBox>(u"Picture1");
    p.Cls();
    p.Width(20);
    p.Height(10);
    gdi::fillRect(p.hDC(), {0, 0, std::min<int>(20, mValue), 10}, 0x000000FF);
    return p.Image();
}

}  // namespace platform::forms::testing
