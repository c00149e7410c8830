#pragma once
// The demonstration screen: the panel of lesson buttons, the timed fall with its stopwatch and
// marks, the segment analysis, the delta-S marker with the conclusion, the clock and the emblem.
// Three timers hand the demonstration on from one to the next (TimDow, TimMov, TimEnd); Reset
// brings it back to the start from any of them.
#include <cstdint>

#include "platform/forms/Forms.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/OleControl.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"

namespace velmora {

class Form2 : public platform::forms::Form {
public:
    Form2();

    void Form_Load() override;

    // The lesson panel.
    void AresButton10_Click();  // the Flash movie
    void AresButton3_Click();   // the clips
    void AresButton11_Click();
    void AresButton12_Click();
    void AresButton8_Click();  // the texts
    void AresButton9_Click();
    void AresButton7_Click();
    void AresButton1_Click();  // exit
    void timecolk_Timer();

    // The demonstration.
    void AresButton4_Click();  // Start/Pause
    void TimDow_Timer();
    void AresButton5_Click();  // Analyse
    void TimMov_Timer();
    void TimEnd_Timer();
    void AresButton6_Click();  // Reset

    // The state of the demonstration (a form-level variable not yet set reads as 0).
    std::int16_t FallTick = 0;    // n: ticks of the current fall
    float BallHalf = 0;           // from a mark's top to its tick line
    std::int16_t MovPhase = 0;    // TimMov: 0 blink, 1 slide, else rise and align
    std::int16_t RiseCount = 0;   // segments still rising
    std::int32_t BlinkStep = 0;   // blink ticks since the program started; never reset
    std::int16_t EndStep = 0;     // the delta-S marker's step

private:
    void StopMedia();
    void HideTexts();
    void playClip(const char16_t* clip);

    void placeMark(int k);
    void blinkSegments();
    void slideSegments();
    void riseSegments();
    void alignSegments();
    void blinkMarker(std::int16_t e);
    void placeMarker();
    void moveMarker(int k);
    void endMarker();

    platform::forms::OleControl& button(std::u16string_view name) {
        return control<platform::forms::OleControl>(name);
    }
    platform::forms::OleControl& ShockwaveFlash1() { return button(u"ShockwaveFlash1"); }
    platform::forms::OleControl& MediaPlayer1() { return button(u"MediaPlayer1"); }
    platform::forms::PictureBox& picture(std::u16string_view name) {
        return control<platform::forms::PictureBox>(name);
    }
    platform::forms::Label& label(std::u16string_view name) {
        return control<platform::forms::Label>(name);
    }
    platform::forms::Line& line(std::u16string_view name) {
        return control<platform::forms::Line>(name);
    }
    platform::forms::Timer& timer(std::u16string_view name) {
        return control<platform::forms::Timer>(name);
    }
    platform::forms::Image& Shap(int k) { return control<platform::forms::Image>(u"Shap", k); }
    platform::forms::Label& Lab(int k) { return control<platform::forms::Label>(u"Lab", k); }
    platform::forms::Line& Linx(int k) { return control<platform::forms::Line>(u"Linx", k); }
    platform::forms::Line& Linh(int k) { return control<platform::forms::Line>(u"Linh", k); }
    platform::forms::Label& LabS(int k) { return control<platform::forms::Label>(u"LabS", k); }
    platform::forms::Line& Line3(int k) { return control<platform::forms::Line>(u"Line3", k); }
};

}  // namespace velmora
