#pragma once
// The picture button (ARESBUTTONLib.AresButton): a caption (Text) over three face pictures
// (normal, under the pointer, pressed), the standard Enabled, and a Click event. It takes the
// focus and shows it with a dotted rectangle; Space (on its release) or Enter clicks the
// focused button. A disabled button, by its own Enabled or its host's, draws greyed and raises
// no click.
//
// Stored set (keys case-blind; a value equal to its default is not stored):
//   "Text"          string          ""
//   "Enabled"       Boolean         True
//   "FaceNormal"    bytes           none   a picture file (BMP, JPEG, PNG, GIF, ICO)
//   "FaceHover"     bytes           none   shown under the pointer; else the normal face
//   "FacePressed"   bytes           none   shown while pressed; else the normal face
//   "ForeColor"     32-bit          0x80000012 (the system's button text)
//   "FontName"      string          "MS Sans Serif"
//   "FontSize"      number          8.25 (points)
//   "FontBold", "FontItalic", "FontUnderline"   Boolean   False
//   "FontCharset"   16-bit          0
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/UserControl.h"
#include "platform/outside/AresButton/ButtonFace.h"

namespace platform::outside {

class AresButton : public forms::UserControlImpl<AresButton> {
  public:
    AresButton();
    ~AresButton() override;
    static const forms::UserControlClass& controlClass();
    static const com::DispatchTable& dispatchTable();

    std::u16string Text() const { return mText; }
    void Text(std::u16string New_Text);
    bool Enabled() const { return mEnabled; }
    void Enabled(bool New_Enabled);

    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(forms::PropertyBag& PropBag) override;
    void UserControl_WriteProperties(forms::PropertyBag& PropBag) override;
    void UserControl_Resize() override;
    void UserControl_Terminate() override;
    void UserControl_Click() override;
    void UserControl_MouseDown(short& Button, short& Shift, float& X, float& Y) override;
    void UserControl_MouseMove(short& Button, short& Shift, float& X, float& Y) override;
    void UserControl_MouseUp(short& Button, short& Shift, float& X, float& Y) override;
    void UserControl_KeyDown(short& KeyCode, short& Shift) override;
    void UserControl_KeyUp(short& KeyCode, short& Shift) override;
    void UserControl_GotFocus() override;
    void UserControl_LostFocus() override;

    // The pointer left the button.
    com::HRESULT Mouse(const forms::MouseInput& input) override;
    // The host asks for the surface whenever it paints: a button its host has disabled or
    // enabled since is drawn again first.
    gdi::HBITMAP SurfaceBitmap() override;
    // Whatever shows the surface's pixels gets the face as it is now.
    const gdi::Bitmap* Pixels() override;
    com::HRESULT Repaint() override;

  private:
    struct Shown {
        FaceState state = FaceState::Normal;
        bool enabled = true;
        bool focused = false;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    bool inside(float X, float Y) const;
    bool active() const { return mEnabled && mHostEnabled; }
    void setHover(bool on);
    void raiseClick();
    void syncHostEnabled();
    // Marks the face for drawing again when what it shows changed (or `force`), and tells the
    // host. The face itself is drawn when the surface is next looked at: most buttons are sized
    // and given their properties again and again before anyone sees them.
    void update(bool force = false);
    void drawIfStale();

    std::u16string mText;
    bool mEnabled = true;
    bool mHostEnabled = true;
    gdi::Font mFont;
    std::uint32_t mForeColor = 0x80000012;
    std::array<std::vector<std::uint8_t>, 3> mFaceBytes;  // as stored, written back unchanged
    std::array<com::ComPtr<gdi::IPicture>, 3> mFaces;     // decoded when first drawn
    bool mFacesDecoded = false;
    bool mHover = false;
    bool mMouseDown = false;
    bool mSpaceDown = false;
    bool mFocused = false;
    bool mTerminated = false;
    bool mDrawn = false;
    bool mStale = false;    // the surface's picture is not the face mShown asks for
    bool mDrawing = false;  // drawing a stale face, which update() has reported already
    Shown mShown;
};

}  // namespace platform::outside
