#pragma once
// The picture box: a windowed control with a surface (Surface.h) and child controls. Picture is
// the still picture; AutoSize sizes the box to it; AutoRedraw switches the persistent image on;
// hDC, Cls, Refresh and Image work on the surface.
#include <memory>

#include "platform/forms/Container.h"
#include "platform/forms/Control.h"
#include "platform/forms/Font.h"
#include "platform/forms/Surface.h"

namespace platform::forms {



class PictureBox final : public WindowedControl, public Container, public WithFont {
public:
    PictureBox(Root& root, Container& container, std::u16string name, std::optional<int> index);
    ~PictureBox() override;
    std::string_view kind() const override { return "PictureBox"; }

    StdPicture Picture() const { return picture_; }
    void Picture(StdPicture p);
    bool AutoSize() const { return autoSize_; }
    void AutoSize(bool v);
    bool AutoRedraw() const { return surface_->autoRedraw(); }
    void AutoRedraw(bool v) { surface_->setAutoRedraw(v); }
    OLE_COLOR BackColor() const { return backColor_; }
    void BackColor(OLE_COLOR v);
    OLE_COLOR ForeColor() const { return foreColor_; }
    void ForeColor(OLE_COLOR v) { foreColor_ = v; }
    // 0 none, 1 fixed single (two pixels inside the outer size).
    short BorderStyle() const { return borderStyle_; }
    void BorderStyle(short v);
    // The inner size in the box's own scale.
    float ScaleWidth() const;
    float ScaleHeight() const;

    gdi::HDC hDC() const { return surface_->hDC(); }
    gdi::HWND hWnd() const { return surface_->hWnd(); }
    // A copy of what the box shows from its layers (background, picture, persistent image).
    StdPicture Image() const { return surface_->image(); }
    void Cls() { surface_->cls(); }
    void Refresh();
    void expose() override { surface_->repaint(); }
    Surface& surface() { return *surface_; }
    int borderPixels() const { return borderStyle_ ? 2 : 0; }

    // Container
    TwipsRect clientRootRect() const override;
    bool containerShown() const override { return shown(); }
    bool containerEnabled() const override { return active(); }

    bool applyDesign(const DesignReader& r) override;
    bool applyDesignGroup(const FormGroup& g, const FormSource& source) override;
    void saveDesign(FormNode& node) const override;
    void designLoaded() override;
    std::optional<render::Element> element() const override;

private:
    void resized() override;
    void fitSurface();
    void fitToPicture();
    StdPicture picture_;
    std::unique_ptr<Surface> surface_;
    bool autoSize_ = false;
    OLE_COLOR backColor_ = vbButtonFace;
    OLE_COLOR foreColor_ = vbButtonText;
    short borderStyle_ = 1;
};

}  // namespace platform::forms
