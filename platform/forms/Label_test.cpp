// AutoSize labels: a hidden form measures their text only when their size is read or the form
// is shown, and what is read is always the size an immediate fit gives.
#include <cmath>
#include <functional>

#include "platform/forms/Label.h"
#include "platform/forms/TestForm.h"
#include "platform/forms/TextMeasure.h"

namespace platform::forms {
namespace {

using testing::HeadlessTest;

// Plain and Wrapped cover the two ways of fitting: both dimensions from the text, or a kept width
// of 3000 with the height following. Their other design sizes are replaced by the first fit.
const FormSource kLesson = testing::textSource("Lesson.frm", R"(
begin Form Lesson
  Width = 9000
  Height = 6000
  begin Label Plain
    Caption = "0s"
    Left = 1890
    Top = 750
    Width = 300
    Height = 200
    AutoSize = True
    group Font
      Name = "宋体"
      Size = 12
      Bold = True
      Charset = 134
    end
  end
  begin Label Wrapped
    Caption = "条件：没有空气阻力或空气阻力可以忽略不计。"
    Left = 825
    Top = 2580
    Width = 3000
    Height = 300
    AutoSize = True
    WordWrap = True
    group Font
      Name = "楷体_GB2312"
      Size = 15.75
      Charset = 134
    end
  end
end
)");

struct Lesson : Form {
    Lesson() : Form(kLesson) {}
    Label& plain() { return control<Label>(u"Plain"); }
    Label& wrapped() { return control<Label>(u"Wrapped"); }
};
// The same form, shown: its labels fit at every change, as the reference.
struct ShownLesson : Lesson {};

class LabelTest : public HeadlessTest {};

TEST_F(LabelTest, AHiddenFormsLabelReadsTheSizeAnImmediateFitGives) {
    // The hidden form measures each label once, when its size is read; a label given a whole
    // new size not at all; and a label whose unwrapped fit is due once more when it starts to
    // wrap (it keeps that fit's width).
    struct Case {
        const char* what;
        std::function<void(Lesson&)> change;
        // Two is one measurement for each of the form's two labels, since the loop below reads the
        // sizes of both.
        unsigned measures = 2;
    };
    const Case cases[] = {
        {"caption", [](Lesson& f) { f.plain().Caption(u"12.5s"); }},
        {"font", [](Lesson& f) { f.plain().Font().Size(20); }},
        {"caption, font, AutoSize", [](Lesson& f) {
             f.plain().Caption(u"ΔS=常数");
             f.plain().Font().Bold(false);
             f.plain().AutoSize(true);
         }},
        {"border", [](Lesson& f) { f.plain().BorderStyle(1); }},
        {"AutoSize off keeps the fit", [](Lesson& f) {
             // The first caption is measured when AutoSize goes off; the later "x" is not, as
             // refit() returns early by then.
             f.plain().Caption(u"ΔS=常数");
             f.plain().AutoSize(false);
             f.plain().Caption(u"x");
         }},
        {"wrapping keeps the unwrapped fit's width", [](Lesson& f) {
             // Plain is measured twice here, unwrapped when wrapping starts and wrapped when its
             // size is read; with Wrapped that makes three.
             f.plain().Caption(u"匀加速运动。匀加速运动。");
             f.plain().WordWrap(true);
             f.plain().Caption(u"匀加速运动。匀加速运动。匀加速运动。");
         }, 3},
        {"wrapped caption keeps the width", [](Lesson& f) {
             f.wrapped().Caption(u"定义：物体只在重力作用下从静止开始下落的运动。");
         }},
        {"wrapped, then a new width", [](Lesson& f) {
             f.wrapped().Caption(u"定义：物体只在重力作用下从静止开始下落的运动。");
             f.wrapped().Width(2000);
         }},
        {"caption, then a new height", [](Lesson& f) {
             f.plain().Caption(u"12.5s");
             f.plain().Height(500);
         }},
        {"a whole size given replaces the fit", [](Lesson& f) {
             // Move() gives both width and height, so nothing is left due for Plain and only
             // Wrapped is measured.
             f.plain().Caption(u"12.5s");
             f.plain().Move(0, 0, 100, 100);
         }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Default instances are kept by type, so ShownLesson and Lesson give two separate forms
        // that exist side by side.
        auto& shown = instance<ShownLesson>();
        shown.Show();
        c.change(shown);
        auto& hidden = instance<Lesson>();
        hidden.load();
        // Counting starts after the shown form has done its measuring, so the difference belongs
        // to the hidden form's changes and the reads below.
        std::uint64_t before = textsMeasured();
        c.change(hidden);
        for (auto [a, b] : {std::pair{&hidden.plain(), &shown.plain()},
                            std::pair{&hidden.wrapped(), &shown.wrapped()}}) {
            SCOPED_TRACE(com::toUtf8(a->Name()));
            // The first size read settles the due fit; the height read after it finds the size
            // ready and measures nothing more.
            EXPECT_EQ(a->Width(), b->Width());
            EXPECT_EQ(a->Height(), b->Height());
        }
        EXPECT_EQ(textsMeasured() - before, c.measures);
        // Releasing both forms lets the next case start again from the design's captions, fonts
        // and flags.
        resetForms();
    }
}

TEST_F(LabelTest, AHiddenFormMeasuresOnlyWhenASizeIsReadOrItIsShown) {
    auto& f = instance<Lesson>();
    // Taken before load(), so the check for no measuring covers the loading as well as the changes
    // after it.
    std::uint64_t start = textsMeasured();
    f.load();
    f.plain().Caption(u"12.5s");
    f.plain().Font().Name(u"Arial");
    f.plain().AutoSize(true);
    f.wrapped().Caption(u"定义：物体只在重力作用下从静止开始下落的运动叫做自由落体运动。");
    f.wrapped().Top(3000);
    f.plain().Visible(false);
    EXPECT_EQ(textsMeasured(), start);

    float w = f.plain().Width();
    EXPECT_EQ(textsMeasured(), start + 1);
    // Measured pixels are rounded up and turned into twips at 15 per pixel; Plain has no border to
    // add here.
    EXPECT_EQ(f.plain().Height(), std::ceil(measureText(f.plain().Font(), u"12.5s").height) * 15);
    EXPECT_EQ(w, std::ceil(measureText(f.plain().Font(), u"12.5s").width) * 15);

    // The count is taken afresh because the direct measureText() calls above may have raised it.
    std::uint64_t read = textsMeasured();
    f.Show();  // fits the rest before the first paint
    // Only Wrapped still has a fit due, since reading Plain's width has settled that label.
    EXPECT_EQ(textsMeasured(), read + 1);
    EXPECT_EQ(f.wrapped().placedRect().width, 3000);
    double line = std::ceil(measureText(f.wrapped().Font(), u"定").height) * 15;
    // A caption left on one line would be one line high, so a height over one and a half lines
    // shows that it wrapped.
    EXPECT_GT(f.wrapped().placedRect().height, 1.5 * line);
}

TEST_F(LabelTest, SavingPaintingAndSizingAHiddenFormSeeTheFittedSize) {
    auto& ref = instance<ShownLesson>();
    ref.Show();
    ref.plain().Caption(u"ΔS=常数");
    // The shown form has fitted already, which makes this height the reference for the readers
    // below.
    const float fitted = ref.plain().Height();

    auto& f = instance<Lesson>();
    struct Reader {
        const char* what;
        std::function<double()> read;
    };
    // These are ways of reaching the size other than the label's own Width() and Height(); each
    // has to settle a due fit first. Plain is the form's first child, hence at(0).
    const Reader readers[] = {
        {"root rectangle", [&] { return f.plain().rootRect().height; }},
        {"saved design", [&] {
             FormNode saved = f.saveDesign();
             return saved.children.at(0).find("Height")->value.number;
         }},
        {"render tree", [&] { return static_cast<double>(f.renderTree().children.at(0).height); }},
        {"a new width alone", [&] {
             f.plain().Width(2000);
             return f.plain().placedRect().height;
         }},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.what);
        f.load();
        f.plain().Caption(u"ΔS=常数");
        f.plain().Left(0);  // a move alone leaves the fit due
        // placedRect() does not settle the fit, so it still shows the design's height of 200
        // twips. A fitted height is a multiple of 15, which 200 is not, so the two cannot agree by
        // chance.
        EXPECT_NE(f.plain().placedRect().height, fitted);
        EXPECT_EQ(r.read(), fitted);
        // Unloading lets the next reader load the form again and start with a fit that is due once
        // more.
        f.unload();
    }
}

}  // namespace
}  // namespace platform::forms
