#pragma once
// A form: a C++ class deriving from Form, whose event procedures are its members (Form_Load as
// an override, control events bound with FORMS_HANDLE), and whose controls come from its form
// data. See Forms.h for default instances, Load, Unload and End.
#include <memory>

#include "platform/forms/Backend.h"
#include "platform/forms/Font.h"
#include "platform/forms/Root.h"
#include "platform/gdi/Picture.h"

namespace platform::forms {

inline constexpr short vbModeless = 0;
inline constexpr short vbModal = 1;

// QueryUnload's UnloadMode.
inline constexpr short vbFormControlMenu = 0;
inline constexpr short vbFormCode = 1;
inline constexpr short vbAppWindows = 2;

// BorderStyle of a form.
inline constexpr short vbBSNone = 0;
inline constexpr short vbFixedSingle = 1;
inline constexpr short vbSizable = 2;
inline constexpr short vbFixedDialog = 3;

// WindowState.
inline constexpr short vbNormal = 0;
inline constexpr short vbMinimized = 1;
inline constexpr short vbMaximized = 2;

class Form : public Root, public WithFont, private WindowClient {
public:
    explicit Form(const FormSource& source);
    ~Form() override;
    std::string_view rootKind() const override { return "Form"; }

    // Loads the form if needed (Form_Load runs before it is first visible), then shows it.
    // Modal: returns when the form is hidden or unloaded, the loop running meanwhile.
    void Show(short modal = vbModeless);
    void Hide();
    bool loaded() const { return loaded_; }

    const std::u16string& Caption() const { return caption_; }
    void Caption(std::u16string v);
    OLE_COLOR BackColor() const { return backColor_; }
    void BackColor(OLE_COLOR v);
    // Outer position and size, twips.
    float Left() const { return left_; }
    void Left(float v);
    float Top() const { return top_; }
    void Top(float v);
    float Width() const { return width_; }
    void Width(float v);
    float Height() const { return height_; }
    void Height(float v);
    void Move(float left, std::optional<float> top = {}, std::optional<float> width = {},
              std::optional<float> height = {});
    // The client area, in twips.
    float ScaleWidth() const;
    float ScaleHeight() const;
    bool Visible() const { return visible_; }
    void Visible(bool v);
    bool Enabled() const { return enabled_; }
    void Enabled(bool v);
    short BorderStyle() const { return borderStyle_; }
    short WindowState() const { return windowState_; }
    void WindowState(short v);
    bool ShowInTaskbar() const { return showInTaskbar_; }
    bool ControlBox() const { return controlBox_; }
    // 0 manual, 1 centre of the owner, 2 centre of the screen, 3 system default.
    short StartUpPosition() const { return startUpPosition_; }

    // The form's own procedures.
    virtual void Form_Initialize() {}
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(short& Cancel, short UnloadMode) { (void)Cancel, (void)UnloadMode; }
    virtual void Form_Unload(short& Cancel) { (void)Cancel; }
    virtual void Form_Resize() {}
    virtual void Form_Terminate() {}

    // Run-time internals.
    bool rootShown() const override { return loaded_ && visible_; }
    bool containerShown() const override { return rootShown(); }
    bool containerEnabled() const override { return enabled_; }
    void invalidate(const TwipsRect& area) override;
    double clientWidthTwips() const override;
    double clientHeightTwips() const override;
    NativeWindow* window() const { return window_.get(); }
    // The window's handle while the form is loaded; 0 otherwise.
    gdi::HWND hWnd() const { return hwnd_; }
    // The form's icon (the window's), a picture; empty for none.
    const com::ComPtr<gdi::IPicture>& Icon() const { return icon_; }
    void Icon(com::ComPtr<gdi::IPicture> icon);
    WindowClient& windowClient() { return *this; }
    // Form_Initialize, once, when the object is made (instance<T>() calls it).
    void initialize();
    // Loads without showing (Load Form2); unloads with QueryUnload and Unload.
    void load();
    // False when QueryUnload or Unload cancelled.
    bool unload(short mode = vbFormCode);
    // After End: controls and window go without any procedure.
    void unloadSilently();
    void terminate();  // the object is released: Form_Terminate
    bool applyRootDesign(const DesignReader& r) override;
    bool applyRootDesignGroup(const FormGroup& g, const FormSource& source) override;
    void saveRootDesign(FormNode& node) const override;

    // The window was uncovered: every windowed control paints its surface again from its
    // layers (the backend calls this for a real exposure).
    void exposed() override;
    // The client area and its controls as a render tree (the root is the client area).
    render::Element renderTree() const;

    // The frame around the client area, in pixels: left, top, right, bottom.
    struct Frame {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    Frame frame() const;

protected:
    void beforeControlAccess() override;
    void hoverChanged(RectControl* target) override;
    bool rootAlive() const override { return loaded_; }

private:
    // WindowClient
    void paint(cairo_t* cr, const PixelRect& clip) override;
    void mouseInput(const MouseInput& input) override;
    void keyInput(const KeyInput& input) override;
    void charInput(char16_t ch) override;
    void activeChanged(bool active) override;
    void closeRequested() override;
    void boundsChanged(const PixelRect& bounds) override;

    WindowSpec spec() const;
    void placeOnFirstShow();
    void syncWindow();

    const FormSource& source_;
    std::unique_ptr<NativeWindow> window_;
    gdi::HWND hwnd_ = 0;
    gdi::HDC dc_ = 0;  // the window's DC: it takes fonts; the form paints through the renderer
    com::ComPtr<gdi::IPicture> icon_;
    bool initialized_ = false;
    bool loaded_ = false;
    bool visible_ = false;
    bool enabled_ = true;
    bool placed_ = false;
    bool modal_ = false;
    bool unloading_ = false;
    std::u16string caption_;
    OLE_COLOR backColor_ = vbButtonFace;
    float left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
    short borderStyle_ = vbSizable;
    short windowState_ = vbNormal;
    bool showInTaskbar_ = true;
    bool controlBox_ = true;
    short startUpPosition_ = 3;
};

}  // namespace platform::forms
