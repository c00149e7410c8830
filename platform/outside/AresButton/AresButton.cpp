/*
 * Turns input, focus and property calls into a few flags, reduces those to the look to show, and
 * draws it only when the surface is asked for. Handlers change the flags and then call update(),
 * which marks the surface stale and invalidates it if the look differs from the last one.
 * SurfaceBitmap(), Pixels() and Repaint() draw a stale face before handing over to the base class.
 * gHot is shared between buttons, so input on one can redraw another. After UserControl_Terminate
 * nothing more is drawn and no click is raised.
 */
#include "platform/outside/AresButton/AresButton.h"

#include "platform/com/LateBound.h"
#include "platform/gdi/PictureFiles.h"
#include "platform/outside/AresButton/AresButtonLibrary.h"

FORMS_DECLARE_SOURCE(AresButton);

namespace platform::outside {

namespace {

constexpr short kKeySpace = 32;
constexpr short kKeyEnter = 13;
constexpr std::uint32_t kButtonText = 0x80000012;

// Indexes match mFaceBytes and mFaces, so the order here must stay that of the faces handed to
// ButtonFace.
const char16_t* const kFaceKeys[3] = {u"FaceNormal", u"FaceHover", u"FacePressed"};

// The button under the pointer, among all of this library's buttons: when the pointer moves
// on to another, the one before loses its hover face even if its host never says the pointer
// left it.
AresButton* gHot = nullptr;

// Carries a colour through a signed variant bit for bit: 0x80000012 is stored as -2147483630, and
// the cast in UserControl_ReadProperties turns it back.
com::Variant i4(std::uint32_t v) {
    return com::Variant(static_cast<std::int32_t>(v));
}

}  // namespace

const forms::UserControlClass& AresButton::controlClass() {
    static const forms::UserControlClass c{
        +[] { return aresButtonModule().typeLib(); },
        u"AresButton",
        +[]() -> const forms::FormSource* { return &formSource_AresButton(); },
        {}};
    return c;
}

const com::DispatchTable& AresButton::dispatchTable() {
    using namespace com;
    static const DispatchTable t(
        findType(aresButtonModule().typeLib(), u"_AresButton"),
        {
            get(u"Text", [](AresButton& b) { return b.Text(); }),
            let(u"Text", [](AresButton& b, std::u16string v) { b.Text(std::move(v)); }),
            get(u"Enabled", [](AresButton& b) { return b.Enabled(); }),
            let(u"Enabled", [](AresButton& b, bool v) { b.Enabled(v); }),
        });
    return t;
}

AresButton::AresButton() : UserControlImpl(controlClass()) {
    // The run time's report of changed pixels, but for a stale face drawn when the host looks
    // at it: update() reported that area already, and another report in the middle of the
    // host's paint would only make it paint again.
    surface().onDamage([this](const gdi::Rect& r) {
        if (mDrawing || !site()) return;
        // The reported area does not count the border, the site's does: with a border of 2, {0, 0,
        // 97, 20} goes out as {2, 2, 99, 22}.
        const int b = borderPixels();
        site()->OnInvalidate({r.left + b, r.top + b, r.right + b, r.bottom + b});
    });
}

AresButton::~AresButton() {
    // Otherwise the next button to gain the hover would write to this one through a dangling
    // pointer.
    if (gHot == this) gHot = nullptr;
}

void AresButton::Text(std::u16string New_Text) {
    mText = std::move(New_Text);
    PropertyChanged(u"Text");
    // Forced, because Shown does not hold the caption and the comparison would find nothing
    // changed.
    update(true);
}

void AresButton::Enabled(bool New_Enabled) {
    mEnabled = New_Enabled;
    // Drops a press under way, so that a Space released after enabling again does not click.
    // mHover stays as it is.
    if (!mEnabled) mMouseDown = mSpaceDown = false;
    PropertyChanged(u"Enabled");
    update();
}

void AresButton::UserControl_InitProperties() {
    // A new button is captioned with its name, as a design-time host shows it.
    if (auto e = Extender()) {
        try {
            mText = com::getProperty(e.get(), u"Name").toString();
        } catch (const com::RuntimeError&) {
        }
    }
    update(true);
}

void AresButton::UserControl_ReadProperties(forms::PropertyBag& PropBag) {
    mText = PropBag.ReadProperty(u"Text", com::Variant(u"")).toString();
    mEnabled = PropBag.ReadProperty(u"Enabled", com::Variant(true)).toBool();
    mForeColor =
        static_cast<std::uint32_t>(PropBag.ReadProperty(u"ForeColor", i4(kButtonText)).toI4());
    // Defaults come from a fresh gdi::Font here and in UserControl_WriteProperties; the two must
    // agree, or a value left out when saving would read back as another.
    gdi::Font defaults;
    mFont.name = PropBag.ReadProperty(u"FontName", com::Variant(defaults.name)).toString();
    mFont.size = PropBag.ReadProperty(u"FontSize", com::Variant(defaults.size)).toR8();
    mFont.bold = PropBag.ReadProperty(u"FontBold", com::Variant(false)).toBool();
    mFont.italic = PropBag.ReadProperty(u"FontItalic", com::Variant(false)).toBool();
    mFont.underline = PropBag.ReadProperty(u"FontUnderline", com::Variant(false)).toBool();
    mFont.charset = PropBag.ReadProperty(u"FontCharset", com::Variant(std::int16_t{0})).toI2();
    // Every face is replaced, also by nothing when its key is missing, so a second read leaves no
    // picture of the first.
    for (std::size_t i = 0; i < 3; ++i) {
        com::Variant v = PropBag.ReadProperty(kFaceKeys[i]);
        mFaceBytes[i] = v.isByteArray() ? v.toByteArray().bytes : std::vector<std::uint8_t>{};
        mFaces[i] = nullptr;
    }
    mFacesDecoded = false;
    update(true);
}

void AresButton::UserControl_WriteProperties(forms::PropertyBag& PropBag) {
    gdi::Font defaults;
    PropBag.WriteProperty(u"Text", com::Variant(mText), com::Variant(u""));
    PropBag.WriteProperty(u"Enabled", com::Variant(mEnabled), com::Variant(true));
    for (std::size_t i = 0; i < 3; ++i)
        if (!mFaceBytes[i].empty())
            PropBag.WriteProperty(kFaceKeys[i], com::Variant(com::ByteArray(mFaceBytes[i])));
    PropBag.WriteProperty(u"ForeColor", i4(mForeColor), i4(kButtonText));
    PropBag.WriteProperty(u"FontName", com::Variant(mFont.name), com::Variant(defaults.name));
    PropBag.WriteProperty(u"FontSize", com::Variant(mFont.size), com::Variant(defaults.size));
    PropBag.WriteProperty(u"FontBold", com::Variant(mFont.bold), com::Variant(false));
    PropBag.WriteProperty(u"FontItalic", com::Variant(mFont.italic), com::Variant(false));
    PropBag.WriteProperty(u"FontUnderline", com::Variant(mFont.underline), com::Variant(false));
    PropBag.WriteProperty(u"FontCharset", com::Variant(mFont.charset),
                          com::Variant(std::int16_t{0}));
}

void AresButton::UserControl_Resize() {
    update(true);
}

void AresButton::UserControl_Terminate() {
    mTerminated = true;
    if (gHot == this) gHot = nullptr;
}

// Mouse clicks are raised here and not in UserControl_MouseUp, which only settles the look;
// raising in both would click twice.
void AresButton::UserControl_Click() {
    if (active()) raiseClick();
}

void AresButton::UserControl_MouseDown(short& Button, short&, float& X, float& Y) {
    if (!active() || !(Button & forms::vbLeftButton)) return;
    mMouseDown = true;
    setHover(inside(X, Y));
    update();
}

void AresButton::UserControl_MouseMove(short&, short&, float& X, float& Y) {
    if (!active()) return;
    // mMouseDown is kept while the pointer is dragged off, so coming back shows the pressed face
    // again.
    setHover(inside(X, Y));
    update();
}

void AresButton::UserControl_MouseUp(short& Button, short&, float& X, float& Y) {
    if (!(Button & forms::vbLeftButton)) return;
    mMouseDown = false;
    if (active()) setHover(inside(X, Y));
    update();
}

void AresButton::UserControl_KeyDown(short& KeyCode, short&) {
    if (!active()) return;
    if (KeyCode == kKeySpace) {
        mSpaceDown = true;
        update();
    } else if (KeyCode == kKeyEnter) {
        raiseClick();
    }
}

void AresButton::UserControl_KeyUp(short& KeyCode, short&) {
    // Space clicks when it goes up, as long as the button stayed pressed and enabled.
    if (KeyCode != kKeySpace || !mSpaceDown) return;
    // Falls before the click is raised, so a Click handler finds the button already released.
    mSpaceDown = false;
    update();
    if (active()) raiseClick();
}

void AresButton::UserControl_GotFocus() {
    mFocused = true;
    update();
}

void AresButton::UserControl_LostFocus() {
    mFocused = false;
    // The key's release now goes to another control; without this the button would stay pressed.
    mSpaceDown = false;
    update();
}

com::HRESULT AresButton::Mouse(const forms::MouseInput& input) {
    if (input.action != forms::MouseAction::Leave) return UserControl::Mouse(input);
    setHover(false);
    update();
    return com::S_OK;
}

gdi::HBITMAP AresButton::SurfaceBitmap() {
    // Must come before drawIfStale(), since a change in the host's Enabled marks the face stale.
    syncHostEnabled();
    drawIfStale();
    return UserControl::SurfaceBitmap();
}

const gdi::Bitmap* AresButton::Pixels() {
    drawIfStale();
    return UserControl::Pixels();
}

com::HRESULT AresButton::Repaint() {
    drawIfStale();
    return UserControl::Repaint();
}

// The far edges are outside: with a ScaleWidth of 97, X = 96 is in and X = 97 is not.
bool AresButton::inside(float X, float Y) const {
    return X >= 0 && Y >= 0 && X < ScaleWidth() && Y < ScaleHeight();
}

// Moves the hover to or from this button and redraws only the one that lost it; the caller must
// call update() for this one.
void AresButton::setHover(bool on) {
    if (on && gHot != this) {
        AresButton* before = gHot;
        gHot = this;
        if (before) {
            before->mHover = false;
            before->update();
        }
    } else if (!on && gHot == this) {
        gHot = nullptr;
    }
    mHover = on;
}

void AresButton::raiseClick() {
    if (!mTerminated) RaiseEvent(u"Click");
}

// Asks the host's extender for its Enabled and keeps the last known value if there is no extender
// or the read fails.
void AresButton::syncHostEnabled() {
    if (mTerminated) return;
    auto e = Extender();
    if (!e) return;
    bool enabled = mHostEnabled;
    try {
        enabled = com::getProperty(e.get(), u"Enabled").toBool();
    } catch (const com::RuntimeError&) {
        return;
    }
    if (enabled == mHostEnabled) return;
    mHostEnabled = enabled;
    if (!enabled) {
        mMouseDown = mSpaceDown = false;
        setHover(false);
    }
    update();
}

void AresButton::update(bool force) {
    if (mTerminated) return;
    Shown now;
    now.enabled = active();
    now.focused = mFocused && now.enabled;
    if (now.enabled) {
        // Held but dragged off gives Normal, since mHover is false and mMouseDown rules out Hover;
        // Space presses wherever the pointer is.
        if ((mMouseDown && mHover) || mSpaceDown)
            now.state = FaceState::Pressed;
        else if (mHover && !mMouseDown)
            now.state = FaceState::Hover;
    }
    // mDrawn lets the first call through even when the wanted look equals a default Shown.
    if (!force && mDrawn && now == mShown) return;
    mShown = now;
    mDrawn = true;
    mStale = true;
    invalidate(clientRootRect());
}

void AresButton::drawIfStale() {
    if (!mStale || mTerminated) return;
    mStale = false;
    if (!mFacesDecoded) {
        // Set before decoding, so bytes that fail are not tried again at each drawing.
        mFacesDecoded = true;
        for (std::size_t i = 0; i < 3; ++i) {
            if (mFaceBytes[i].empty()) continue;
            // A face that is no picture is not shown; its bytes are kept and written back.
            try {
                mFaces[i] = gdi::loadPictureFromBytes(mFaceBytes[i]);
            } catch (const com::RuntimeError&) {
            }
        }
    }
    ButtonFace face;
    face.faces = mFaces;
    face.text = mText;
    face.font = mFont;
    face.foreColor = mForeColor;
    // Taken from mShown and not from the live flags, so the picture is the look update() last
    // compared and reported.
    face.state = mShown.state;
    face.enabled = mShown.enabled;
    face.focused = mShown.focused;
    auto picture = face.render(DrawableWidth(), DrawableHeight());
    // Clears mDrawing on every way out, also by an exception; left set, it would silence later
    // damage reports.
    struct Quiet {
        bool& on;
        explicit Quiet(bool& b) : on(b) { on = true; }
        ~Quiet() { on = false; }
    } quiet(mDrawing);
    Picture(std::move(picture));
}

}  // namespace platform::outside
