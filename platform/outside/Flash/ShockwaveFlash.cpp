/*
 * A control that keeps two values, Movie and Playing, and exposes them to late-bound callers
 * through its dispatch table. The setters store a value and announce it, while the property bag
 * methods load and save the same fields. The class description and the table are each built once,
 * on first use.
 */
#include "platform/outside/Flash/ShockwaveFlash.h"

#include "platform/outside/Flash/ShockwaveFlashLibrary.h"

FORMS_DECLARE_SOURCE(ShockwaveFlash);

namespace platform::outside {

const forms::UserControlClass& ShockwaveFlash::controlClass() {
    static const forms::UserControlClass c{
        +[] { return shockwaveFlashModule().typeLib(); },
        u"ShockwaveFlash",
        +[]() -> const forms::FormSource* { return &formSource_ShockwaveFlash(); },
        {}};
    return c;
}

const com::DispatchTable& ShockwaveFlash::dispatchTable() {
    using namespace com;
    // The member names here have to match those of the interface found in the type library.
    static const DispatchTable t(
        findType(shockwaveFlashModule().typeLib(), u"IShockwaveFlash"),
        {
            get(u"Movie", [](ShockwaveFlash& f) { return f.Movie(); }),
            let(u"Movie", [](ShockwaveFlash& f, std::u16string v) { f.Movie(std::move(v)); }),
            get(u"Playing", [](ShockwaveFlash& f) { return f.Playing(); }),
            let(u"Playing", [](ShockwaveFlash& f, bool v) { f.Playing(v); }),
        });
    return t;
}

ShockwaveFlash::ShockwaveFlash() : UserControlImpl(controlClass()) {}

void ShockwaveFlash::Movie(std::u16string New_Movie) {
    // The value is stored before the notice goes out, so a listener reading it back gets the new
    // one. Setting an equal value still gives notice.
    mMovie = std::move(New_Movie);
    PropertyChanged(u"Movie");
}

void ShockwaveFlash::Playing(bool New_Playing) {
    mPlaying = New_Playing;
    PropertyChanged(u"Playing");
}

void ShockwaveFlash::UserControl_ReadProperties(forms::PropertyBag& PropBag) {
    // Loading writes the fields directly, so it announces no change.
    mMovie = PropBag.ReadProperty(u"Movie", com::Variant(u"")).toString();
    mPlaying = PropBag.ReadProperty(u"Playing", com::Variant(false)).toBool();
}

void ShockwaveFlash::UserControl_WriteProperties(forms::PropertyBag& PropBag) {
    // These defaults have to equal those used in reading, or a value left out as default would
    // come back different.
    PropBag.WriteProperty(u"Movie", com::Variant(mMovie), com::Variant(u""));
    PropBag.WriteProperty(u"Playing", com::Variant(mPlaying), com::Variant(false));
}

}  // namespace platform::outside
