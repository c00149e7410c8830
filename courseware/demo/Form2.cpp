/*
 * Runs a lesson on free fall, driven by timers that each advance a counter. TimDow drops the ball
 * and leaves a mark every ten ticks, then hands over to TimMov, which blinks the four segments
 * between the marks. The analysis button switches TimMov to sliding the segments into columns and
 * then raising them to a common top; once they are aligned, TimEnd carries a marker across them to
 * show equal differences. Buttons for clips and texts stop the media players first, and the reset
 * button returns the counters and controls to a state from which the fall can run again.
 */
#include "courseware/demo/Form2.h"

#include "courseware/demo/OutsideControls.h"
#include "courseware/demo/Stopwatch.h"
#include "platform/forms/App.h"
#include "platform/forms/TimeOfDay.h"

FORMS_DECLARE_SOURCE(Form2);

namespace velmora {

using platform::com::Variant;
using platform::forms::App;

// Each line ties a control's event to the method named after both, so TimDow with Timer runs
// TimDow_Timer.
Form2::Form2() : Form(formSource_Form2()) {
    FORMS_HANDLE(AresButton10, Click);
    FORMS_HANDLE(AresButton3, Click);
    FORMS_HANDLE(AresButton11, Click);
    FORMS_HANDLE(AresButton12, Click);
    FORMS_HANDLE(AresButton8, Click);
    FORMS_HANDLE(AresButton9, Click);
    FORMS_HANDLE(AresButton7, Click);
    FORMS_HANDLE(AresButton1, Click);
    FORMS_HANDLE(AresButton4, Click);
    FORMS_HANDLE(AresButton5, Click);
    FORMS_HANDLE(AresButton6, Click);
    FORMS_HANDLE(TimDow, Timer);
    FORMS_HANDLE(TimMov, Timer);
    FORMS_HANDLE(TimEnd, Timer);
    FORMS_HANDLE(timecolk, Timer);
}

// BallHalf lets placeMark put a tick line at the middle of the ball instead of its top edge.
// EndStep begins at 2 because TimEnd_Timer adds one before it looks, making 3 the first step.
void Form2::Form_Load() {
    BallHalf = picture(u"PicBall").Width() / 2;
    RiseCount = 1;
    for (int k = 0; k <= 4; ++k) Shap(k).Picture(control<platform::forms::Image>(u"imgBall2").Picture());
    EndStep = 2;
}

// Setting the bare program folder stops whatever the players play and shows nothing.
void Form2::StopMedia() {
    ShockwaveFlash1().put(DISPID_FlashMovie, Variant(App().Path));
    MediaPlayer1().put(DISPID_PlayerFileName, Variant(App().Path));
    picture(u"Picture4").Visible(false);
    picture(u"Picture3").Visible(false);
}

void Form2::HideTexts() {
    label(u"Label6").Visible(false);
    label(u"Label3").Visible(false);
    label(u"Label7").Visible(false);
}

// ---- The lesson panel

void Form2::AresButton10_Click() {
    // Comes first because it also hides Picture3, which is shown again below.
    StopMedia();
    ShockwaveFlash1().put(DISPID_FlashMovie, Variant(App().Path + u"\\swf\\pianwei.SWF"));
    ShockwaveFlash1().put(DISPID_FlashPlaying, Variant(true));
    picture(u"Picture3").Visible(true);
}

// The clip is a path below the program folder and must begin with its own backslash, since it is
// appended directly to App().Path.
void Form2::playClip(const char16_t* clip) {
    StopMedia();
    HideTexts();
    MediaPlayer1().put(DISPID_PlayerFileName, Variant(App().Path + clip));
    picture(u"Picture4").Visible(true);
    MediaPlayer1().Visible(true);
}

void Form2::AresButton3_Click() { playClip(u"\\movie\\1.mpg"); }
void Form2::AresButton11_Click() { playClip(u"\\movie\\6.mpg"); }
void Form2::AresButton12_Click() { playClip(u"\\movie\\7.mpg"); }

void Form2::AresButton8_Click() {
    StopMedia();
    HideTexts();
    label(u"Label6").Visible(true);
}

// Sets all three labels itself, so HideTexts is not needed: Label6 and Label7 show, Label3 does
// not.
void Form2::AresButton9_Click() {
    StopMedia();
    label(u"Label6").Visible(true);
    label(u"Label3").Visible(false);
    label(u"Label7").Visible(true);
}

void Form2::AresButton7_Click() {
    StopMedia();
    label(u"Label6").Visible(true);
    label(u"Label7").Visible(true);
    label(u"Label3").Visible(true);
}

void Form2::AresButton1_Click() { platform::forms::End(); }

void Form2::timecolk_Timer() { label(u"Labeltime").Caption(platform::forms::timeOfDayText()); }

// ---- The fall

void Form2::AresButton4_Click() {
    StopMedia();
    HideTexts();
    auto& start = button(u"AresButton4");
    // The caption doubles as the running state. Pausing leaves FallTick alone, so the next click
    // resumes the fall where it stopped.
    if (Text(start) == u"开  始") {
        timer(u"TimDow").Enabled(true);
        Text(start, u"暂  停");
    } else {
        timer(u"TimDow").Enabled(false);
        Text(start, u"开  始");
    }
}

void Form2::TimDow_Timer() {
    FallTick = static_cast<std::int16_t>(FallTick + 1);
    const std::int16_t n = FallTick;
    auto& ball = picture(u"PicBall");
    // Distance grows with the square of the tick: n = 10, 20, 30 and 40 give tops of 1086, 2094,
    // 3774 and 6126. Measured from 750, the steps between them are 336, 1008, 1680 and 2352, which
    // is 1 : 3 : 5 : 7.
    ball.Top(static_cast<float>(750 + 3.36 * n * n));
    // The clock text stops at the last mark, while the ball falls on for three more ticks.
    if (n <= 40) label(u"Label1").Caption(stopwatchText(n));
    switch (n) {
        case 1: placeMark(0); break;
        case 10: placeMark(1); break;
        case 20: placeMark(2); break;
        case 30: placeMark(3); break;
        case 40: placeMark(4); break;
        // The fall ends here and TimMov starts in phase 0, the blinking. The start button stays
        // disabled until the reset, so FallTick cannot run past 43.
        case 43:
            timer(u"TimDow").Enabled(false);
            button(u"AresButton4").Enabled(false);
            button(u"AresButton5").Enabled(true);
            button(u"AresButton5").SetFocus();
            timer(u"TimMov").Enabled(true);
            MovPhase = 0;
            break;
        default: break;
    }
}

// A copy of the ball, its time label and its tick line where the ball stands now; from the
// second mark on, the segment of the past second ends above it and the next one begins below.
void Form2::placeMark(int k) {
    const float top = picture(u"PicBall").Top();
    Shap(k).Top(top);
    Shap(k).Visible(true);
    Lab(k).Top(top);
    Lab(k).Visible(true);
    Linx(k).Y1(Shap(k).Top() + BallHalf);
    Linx(k).Y2(Shap(k).Top() + BallHalf);
    Linx(k).Visible(true);
    if (k == 0) {
        // The 30 below a tick line and the 15 above the next keep the segments apart, so each is
        // 45 shorter than the distance it stands for.
        Linh(1).Y1(Linx(0).Y1() + 30);
        return;
    }
    Linh(k).Y2(Linx(k).Y1() - 15);
    Linh(k).Visible(true);
    if (k < 4) Linh(k + 1).Y1(Linx(k).Y2() + 30);
    // Centres the label on its segment; the height of LabS(1) serves for all four.
    LabS(k).Top((Linh(k).Y2() + Linh(k).Y1()) / 2 - LabS(1).Height() / 2);
    LabS(k).Visible(true);
}

// ---- The segment analysis

void Form2::AresButton5_Click() {
    StopMedia();
    HideTexts();
    auto& analyse = button(u"AresButton5");
    // The click acts only under this caption, which the reset also restores.
    if (Text(analyse) != u"分  析") return;
    MovPhase = 1;
    timer(u"TimMov").Interval(50);
    // Blinking may have left one segment dark at the moment of the click.
    for (int k = 1; k <= 4; ++k) {
        Linh(k).Visible(true);
        LabS(k).Visible(true);
    }
    line(u"Line1").Visible(true);
    line(u"Line2").Visible(true);
    // Stays disabled while the animation runs, until endMarker enables it again.
    analyse.Enabled(false);
}

void Form2::TimMov_Timer() {
    if (MovPhase == 1) slideSegments();
    else if (MovPhase == 0) blinkSegments();
    else riseSegments();
}

// Every ninth tick begins a cycle that darkens segments 1 to 4 in turn, one tick each.
void Form2::blinkSegments() {
    // Showing all four first brings back the one darkened on the tick before.
    for (int k = 1; k <= 4; ++k) {
        Linh(k).Visible(true);
        LabS(k).Visible(true);
    }
    BlinkStep = BlinkStep + 1;
    const std::int32_t m = BlinkStep % 9;
    // Even remainders pick the segment: 2 gives segment 1 and 8 gives segment 4. On the others all
    // four are lit.
    if (m == 2 || m == 4 || m == 6 || m == 8) {
        Linh(m / 2).Visible(false);
        LabS(m / 2).Visible(false);
    }
}

// Each segment moves a fortieth of the way from X 1200 to its fifth of the top axis; every
// intermediate result is a single, in this order, so the figures match the lesson's.
void Form2::slideSegments() {
    auto& axis = line(u"Line2");
    float A = 0, B = 0;
    for (int k = 1; k <= 4; ++k) {
        A = axis.X1();
        B = axis.X2();
        const float X = Linh(k).X1();
        float x = B - A;
        // Segment 1 goes furthest right, to four fifths of the axis, and segment 4 to one fifth.
        x = x * static_cast<float>(5 - k);
        x = x / 5.0f;
        x = x + A;
        x = x - 1200.0f;
        x = x / 40.0f;
        x = x + X;
        Linh(k).X1(x);
        Linh(k).X2(Linh(k).X1());
        LabS(k).Left(Linh(k).X1() + 100);
    }
    // The goal is 100 short of segment 1's column, since the steps are reckoned from 1200 but the
    // reset puts the lines at 1100. With an axis from 1000 to 6000 the column is 5000 and a step
    // is 95, so 40 ticks lead from 1100 to 4900, which is T.
    const float T = static_cast<float>((static_cast<double>(B) - A) * 4 / 5 + A - 100);
    if (Linh(1).X1() >= T) {
        MovPhase = 2;
        // Three segments rise; segment 1 is already the topmost.
        RiseCount = 3;
    }
}

// Segments 4, 3 and 2 rise by 100 twips a tick until each reaches the top axis; an arrival takes
// that segment out of the next tick, not this one.
void Form2::riseSegments() {
    // The count is copied because an arrival lowers RiseCount inside the loop. A lower count drops
    // the highest j, so segment 2 leaves first, then 3, then 4, which relies on their arriving in
    // that order.
    const std::int16_t n = RiseCount;
    for (std::int16_t j = 1; j <= n; ++j) {
        const int s = 5 - j;
        Linh(s).Y1(Linh(s).Y1() - 100);
        Linh(s).Y2(Linh(s).Y2() - 100);
        LabS(s).Top(LabS(s).Top() - 100);
        const float limit = static_cast<float>(static_cast<double>(line(u"Line2").Y1()) + 100);
        if (limit >= Linh(s).Y1()) RiseCount = static_cast<std::int16_t>(RiseCount - 1);
        if (RiseCount == 0) alignSegments();
    }
}

// All four hang from segment 1's top; segment 4 keeps its lower end and gives L, and segments
// 1 to 3 become 1/7, 3/7 and 5/7 of it.
void Form2::alignSegments() {
    for (int k = 2; k <= 4; ++k) Linh(k).Y1(Linh(1).Y1());
    // Evaluated at each use, so it must follow the loop that moves segment 4's top. An L of 2100
    // gives lengths of 300, 900 and 1500, each 600 more than the last.
    auto L = [this] { return static_cast<double>(Linh(4).Y2()) - Linh(4).Y1(); };
    Linh(1).Y2(static_cast<float>(L() / 7 + Linh(1).Y1()));
    Linh(2).Y2(static_cast<float>(L() * 3 / 7 + Linh(2).Y1()));
    Linh(3).Y2(static_cast<float>(L() * 5 / 7 + Linh(3).Y1()));
    auto& marker = line(u"Line4");
    // The marker spans the difference between segments 1 and 2, with the same 30 and 15 gaps as in
    // placeMark.
    marker.Y1(Linh(1).Y2() + 30);
    marker.Y2(Linh(2).Y2() - 15);
    marker.Visible(true);
    label(u"Label4").Top(marker.Y2() - 400);
    for (int k = 1; k <= 4; ++k) {
        Line3(k).Y1(Linh(k).Y2());
        Line3(k).Y2(Linh(k).Y2());
        Line3(k).Visible(true);
    }
    RiseCount = 1;
    // TimMov stops itself and hands over to TimEnd.
    timer(u"TimMov").Enabled(false);
    timer(u"TimEnd").Enabled(true);
}

// ---- The delta-S marker and the conclusion

void Form2::TimEnd_Timer() {
    // Steps 3 to 6 blink the marker at segment 1, 7 to 30 move it to segment 2, 31 to 36 blink, 37
    // to 60 move it to segment 3 and 61 to 66 blink. Each move gets exactly the 24 ticks that
    // moveMarker divides by, so these bounds and that divisor must change together.
    EndStep = static_cast<std::int16_t>(EndStep + 1);
    const std::int16_t e = EndStep;
    auto& tim = timer(u"TimEnd");
    if (e <= 6) {
        placeMarker();
        blinkMarker(e);
    } else if (e <= 30) {
        moveMarker(1);
    } else if (e <= 36) {
        blinkMarker(e);
    } else if (e <= 60) {
        moveMarker(2);
    } else if (e <= 66) {
        blinkMarker(e);
    } else if (e <= 90) {
        tim.Interval(30);
        auto& tag = label(u"Label4");
        // The label falls alone, 24 ticks of 60, or 1440 in all.
        tag.Top(static_cast<float>(static_cast<double>(tag.Top()) + 60));
    } else if (e <= 96) {
        tim.Interval(200);
        auto& tag = label(u"Label4");
        tag.Caption(u"ΔS=常数");
        // The last blinking step, 96, is even, so the label ends visible.
        tag.Visible(e % 2 == 0);
    } else {
        endMarker();
    }
}

void Form2::blinkMarker(std::int16_t e) {
    timer(u"TimEnd").Interval(200);
    const bool lit = e % 2 == 0;
    line(u"Line4").Visible(lit);
    label(u"Label4").Visible(lit);
}

// Runs on each of steps 3 to 6, which is harmless because it sets fixed positions rather than
// adding to them.
void Form2::placeMarker() {
    auto& marker = line(u"Line4");
    auto& tag = label(u"Label4");
    marker.X1(Linh(1).X1());
    marker.X2(Linh(1).X1());
    tag.Left(static_cast<float>(static_cast<double>(marker.X1()) - tag.Width() - 100));
    timer(u"TimEnd").Interval(200);
}

// One of 24 steps from column k to column k + 1 and one level line down; every value in
// double precision from the singles read, stored as a single.
void Form2::moveMarker(int k) {
    timer(u"TimEnd").Interval(50);
    auto& marker = line(u"Line4");
    auto& tag = label(u"Label4");
    // The two level lines lie 2/7 of L apart, so an L of 2100 gives 600 / 24 = 25 a tick. The same
    // drop serves both moves, as segment 3 exceeds segment 2 by the same amount.
    const double dy = (static_cast<double>(Line3(2).Y2()) - Line3(1).Y2()) / 24;
    marker.Y1(static_cast<float>(marker.Y1() + dy));
    marker.Y2(static_cast<float>(marker.Y2() + dy));
    marker.X1(static_cast<float>(marker.X1() +
                                 (static_cast<double>(Linh(k + 1).X1()) - Linh(k).X1()) / 24));
    marker.X2(marker.X1());
    tag.Left(static_cast<float>(static_cast<double>(marker.X1()) - tag.Width() - 100));
    tag.Top(static_cast<float>(static_cast<double>(marker.Y2()) - 400));
}

void Form2::endMarker() {
    auto& tim = timer(u"TimEnd");
    tim.Enabled(false);
    // The same start value as in Form_Load, ready for a next run.
    EndStep = 2;
    tim.Interval(200);
    label(u"Label2").Visible(true);
    label(u"Label5").Visible(true);
    auto& analyse = button(u"AresButton5");
    analyse.Enabled(true);
    // Must follow the enabling, as a disabled control cannot take the focus.
    analyse.SetFocus();
}

// ---- Reset

void Form2::AresButton6_Click() {
    StopMedia();
    HideTexts();
    timer(u"TimMov").Enabled(false);
    // The slide had shortened this interval to 50; the blinking needs the slower pace again.
    timer(u"TimMov").Interval(200);
    timer(u"TimDow").Enabled(false);
    timer(u"TimEnd").Enabled(false);
    timer(u"TimEnd").Interval(200);
    // The top that the fall formula gives for tick 0.
    picture(u"PicBall").Top(750);
    FallTick = 0;
    for (int k = 0; k <= 4; ++k) {
        Shap(k).Visible(false);
        Lab(k).Visible(false);
        Linx(k).Visible(false);
    }
    for (int k = 1; k <= 4; ++k) {
        Linh(k).Visible(false);
        // The starting X from which slideSegments reaches its goal in about 40 ticks; the labels
        // stand 100 to the right, as they do during the slide.
        Linh(k).X1(1100);
        Linh(k).X2(1100);
        LabS(k).Visible(false);
        LabS(k).Left(1200);
        Line3(k).Visible(false);
    }
    auto& analyse = button(u"AresButton5");
    Text(analyse, u"分  析");
    analyse.Enabled(false);
    auto& start = button(u"AresButton4");
    Text(start, u"开  始");
    start.Enabled(true);
    start.SetFocus();
    line(u"Line1").Visible(false);
    line(u"Line2").Visible(false);
    auto& marker = line(u"Line4");
    marker.Visible(false);
    marker.X1(3000);
    marker.X2(marker.X1());
    auto& tag = label(u"Label4");
    tag.Visible(false);
    // Undoes the caption that the last steps of TimEnd put there.
    tag.Caption(u"ΔS");
    label(u"Label2").Visible(false);
    label(u"Label5").Visible(false);
    EndStep = 2;
    MovPhase = 0;
    RiseCount = 1;
}

}  // namespace velmora
