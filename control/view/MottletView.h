#pragma once
// MottletView: the animated-GIF user control. It holds a GIF file's bytes, walks them into frame
// records, decodes each frame when it is first shown or exported, plays the frames on a timer
// with their own delays, exports any frame as a picture or a BMP file, sizes itself to the GIF,
// and keeps all of it in its host's property bag.
#include <cstdint>
#include <string>

#include "control/gif/GifState.h"
#include "platform/com/Variant.h"
#include "platform/forms/UserControl.h"
#include "platform/gdi/Types.h"

namespace platform::forms {
class PictureBox;
class Timer;
}  // namespace platform::forms

namespace mottlet {

// The control's border: the surface's own border style.
enum class BorderStyleZd : std::int32_t { None = 0, FixedSingle = 1 };

inline constexpr char16_t GifFileLoaded[] = u"(GIF File)";
inline constexpr char16_t GifFileNone[] = u"(No GIF)";

class MottletView : public platform::forms::UserControlImpl<MottletView>, private GifState {
public:
    MottletView();
    ~MottletView() override;

    static const platform::forms::UserControlClass& controlClass();
    static const platform::com::DispatchTable& dispatchTable();

    // The data properties.
    void FileData(platform::com::Variant& New_FileData);
    std::u16string GifFile() const { return mGifFile; }
    void GifFile(const std::u16string& New_GifFile);
    std::int32_t Frames() const { return mFrames; }
    void Frames(std::int32_t New_Frames);
    std::u16string GifVersion() const { return mGifVersion; }
    void GifVersion(const std::u16string& New_GifVersion);
    std::u16string GifComment() const { return mGifComment; }
    void GifComment(const std::u16string& New_GifComment);
    std::int32_t GifWidth() const { return mGifWidth; }
    void GifWidth(std::int32_t New_GifWidth);
    std::int32_t GifHeight() const { return mGifHeight; }
    void GifHeight(std::int32_t New_GifHeight);

    // Playback.
    bool Enabled() const;
    void Enabled(bool New_Enabled);

    // The display settings. BorderStyle is the surface's own border (UserControl::BorderStyle),
    // typed as the control's enumeration.
    bool Stretch() const { return mStretch; }
    void Stretch(bool New_Stretch);
    BorderStyleZd BorderStyle() const;
    void BorderStyle(BorderStyleZd New_BorderStyle);
    // The host's question for the surface's border (IActiveControl), as the run time answers it.
    short BorderStyle() override { return UserControl::BorderStyle(); }
    bool Autosize() const { return mAutosize; }
    void Autosize(bool New_Autosize);

    // Loading, clearing and export.
    bool ReadGifFile(const std::u16string& GifFileName);
    bool Clear();
    platform::forms::StdPicture GetFrame(std::int32_t GifFrame);
    bool SaveToBmp(std::int32_t GifFrame, const std::u16string& BmpFileName);
    void ShowAboutBox();

    // The frame state, read-only, for tests and tools.
    const GifState& gifState() const { return *this; }
    bool animationSurfaceActive() const { return mMemDCActive; }

    // The run time's procedures.
    void UserControl_Initialize() override;
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(platform::forms::PropertyBag& PropBag) override;
    void UserControl_WriteProperties(platform::forms::PropertyBag& PropBag) override;
    void UserControl_Resize() override;
    void UserControl_Terminate() override;
    void UserControl_Click() override;
    void UserControl_DblClick() override;
    void UserControl_MouseDown(short& Button, short& Shift, float& X, float& Y) override;
    void UserControl_MouseMove(short& Button, short& Shift, float& X, float& Y) override;
    void UserControl_MouseUp(short& Button, short& Shift, float& X, float& Y) override;
    void UserControl_KeyDown(short& KeyCode, short& Shift) override;
    void UserControl_KeyUp(short& KeyCode, short& Shift) override;
    void UserControl_KeyPress(short& KeyAscii) override;
    void Timer1_Timer();

private:
    platform::forms::Timer& Timer1();
    platform::forms::PictureBox& Picture1();

    // The walk with the control's end steps: Autosize sizing and frame 1 as the still picture.
    bool ParseGifStream();
    // Paints a decoded frame into hMemDC and copies it to hDestDC, stretched only when asked
    // and Stretch is set; raises error 9 when the frame's records or pixels run out.
    void DrawFrame(platform::gdi::HDC hDestDC, platform::gdi::HDC hMemDC, std::int32_t FrameIndex,
                   bool mayStretch);
    // Draws frame FrameIndex alone into Picture1 on a scratch surface of its own, released on
    // every path; raises when the drawing fails (a failed decode is no failure: nothing is drawn).
    void ExportFrame(std::int32_t FrameIndex);

    void MakeAnimationSurface();
    void ReleaseAnimationSurface();
    void FreezeLastFrame();
    void SetTickInterval(std::int64_t milliseconds);

    void SizeToGif();
    void CacheViewSize();
    bool GifLoaded() const { return mGifWidth != 0 && mGifHeight != 0; }

    // _MottletView's own fields.
    std::u16string mGifFile;

    // Playback.
    platform::gdi::HDC mDestDC = 0;
    platform::gdi::HDC mMemDC = 0;
    platform::gdi::HBITMAP mMemBitmap = 0;
    platform::gdi::HGDIOBJ mOldBitmap = 0;
    bool mMemDCActive = false;
    // What is left of a frame's delay beyond the longest interval the timer holds.
    std::int64_t mDelayLeft = 0;

    // Display settings.
    bool mStretch = false;
    bool mAutosize = false;
    std::int32_t mViewWidth = 0;
    std::int32_t mViewHeight = 0;
    // Set while a resize notice runs its own Autosize sizing, so that a host that does not take
    // the size cannot make the sizing repeat without end.
    bool mSizingInResize = false;
};

}  // namespace mottlet
