// The standard controls' rules: check box clicks, control arrays, captions, properties.
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Surface.h"
#include "platform/forms/TestForm.h"
#include "platform/forms/TextBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ObjectTable.h"
#include "platform/gdi/Surface.h"

namespace platform::forms {
namespace {

using testing::HeadlessTest;

// The form shared by most tests. The Lab array has indexes 1 and 4 only, so an index and a
// position in the array cannot be mixed up, and its labels have no place or size until a test
// gives them one.
const FormSource kPage = testing::textSource("Page.frm", R"(
begin Form Page
  Width = 9000
  Height = 6000
  begin CheckBox chkAutosize
    Caption = "Autosize"
    Left = 4710
    Top = 420
    Width = 1140
    Height = 210
    TabIndex = 5
  end
  begin CheckBox chkStretch
    Caption = "Stretch"
    Left = 4710
    Top = 750
    Width = 1125
    Height = 225
    TabIndex = 12
  end
  begin TextBox txtGifComment
    Left = 90
    Top = 1500
    Width = 5715
    Height = 1875
    MultiLine = True
    ScrollBars = 3
    Locked = True
    TabIndex = 10
  end
  begin TextBox txtFree
    Left = 90
    Top = 90
    Width = 900
    Height = 300
    TabIndex = 11
  end
  begin Label Lab(1)
    Caption = "S1"
  end
  begin Label Lab(4)
    Caption = "S4"
  end
  begin Line Linh(1)
    X1 = 1500
    Y1 = 1350
    X2 = 1500
    Y2 = 2070
    BorderWidth = 5
    BorderColor = 0x007E98FC
  end
end
)");

// A form whose handlers write what they receive into log, so a test can compare both which events
// came and in what order.
struct Page : Form {
    Page() : Form(kPage) {
        FORMS_HANDLE(chkautosize, Click);  // bound whatever the letter case
        FORMS_HANDLE(chkStretch, Click);
        FORMS_HANDLE(Lab, Click);
        FORMS_HANDLE(Lab, DblClick);
        FORMS_HANDLE(Lab, MouseDown);
        FORMS_HANDLE(Lab, MouseUp);
        FORMS_HANDLE(txtGifComment, KeyPress);
    }
    void chkautosize_Click() {
        // Logged before the other box is touched: clearing a ticked Stretch box raises its own
        // Click inside this handler, giving "autosize 1" and then "stretch 0".
        log.push_back("autosize " + std::to_string(chkAutosize().Value()));
        chkStretch().Value(0);
        // Stretch can be used only while Autosize is not ticked, so clearing Autosize enables it
        // again.
        chkStretch().Enabled(chkAutosize().Value() != 1);
    }
    void chkStretch_Click() { log.push_back("stretch " + std::to_string(chkStretch().Value())); }
    // One handler serves the whole array; the index of the label that raised the event comes
    // first, ahead of the event's own arguments.
    void Lab_Click(short Index) { log.push_back("Lab " + std::to_string(Index)); }
    void Lab_DblClick(short) { log.push_back("DblClick"); }
    void Lab_MouseDown(short, short&, short&, float&, float&) { log.push_back("MouseDown"); }
    void Lab_MouseUp(short, short&, short&, float&, float&) { log.push_back("MouseUp"); }
    void txtGifComment_KeyPress(short& KeyAscii) {
        log.push_back("key " + std::to_string(KeyAscii));
        if (KeyAscii == 'x') KeyAscii = 0;
    }
    CheckBox& chkAutosize() { return control<CheckBox>(u"chkAutosize"); }
    CheckBox& chkStretch() { return control<CheckBox>(u"chkStretch"); }
    std::vector<std::string> log;
};

class ControlsTest : public HeadlessTest {
protected:
    // The tests count on each call giving the same page, since they set a state through one call
    // and read it through another.
    Page& f() { return instance<Page>(); }
};

// Clicks follow changes of the value, whoever makes them. The steps run on one page, each starting
// from the state the step before it left, so they cannot be reordered freely.
TEST_F(ControlsTest, CheckBoxClickComesWhenTheValueChangesAlsoFromCode) {
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> log;
    };
    // SetFocus in the last step raises an error unless the form is shown.
    f().Show();
    std::vector<Step> steps = {
        {"code sets the value it has", [&] { f().chkStretch().Value(0); }, {}},
        {"code ticks", [&] { f().chkStretch().Value(1); }, {"stretch 1"}},
        {"code ticks again", [&] { f().chkStretch().Value(1); }, {}},
        // Ticking Autosize clears the ticked Stretch box, which clicks too, then greys it.
        {"user ticks autosize", [&] { h->click(f(), f().chkAutosize()); },
         {"autosize 1", "stretch 0"}},
        {"user clicks the greyed box", [&] { h->click(f(), f().chkStretch()); }, {}},
        {"user clears autosize", [&] { h->click(f(), f().chkAutosize()); }, {"autosize 0"}},
        {"space on the focused box", [&] {
             // Works only because the step before cleared Autosize and so enabled this box again;
             // a disabled control cannot take the focus.
             f().chkStretch().SetFocus();
             h->key(f(), 32);
         }, {"stretch 1"}},
    };
    for (auto& s : steps) {
        SCOPED_TRACE(s.what);
        // Emptied for each step, so the comparison sees only the events of that step.
        f().log.clear();
        s.act();
        EXPECT_EQ(f().log, s.log);
    }
    EXPECT_TRUE(f().chkStretch().Enabled());
}

TEST_F(ControlsTest, CheckBoxValueOutsideItsRangeIsError380) {
    EXPECT_THROW(f().chkStretch().Value(3), com::RuntimeError);
    // The refused value has not replaced the old one.
    EXPECT_EQ(f().chkStretch().Value(), 0);
}

TEST_F(ControlsTest, ControlArraysAreReachedByTheirDeclaredIndex) {
    f().Show();
    EXPECT_EQ(f().control<Label>(u"Lab", 1).Caption(), u"S1");
    EXPECT_EQ(f().control<Label>(u"Lab", 4).Caption(), u"S4");
    try {
        f().control<Label>(u"Lab", 0);
        // Reached only if the lookup of the undeclared index 0 raises nothing.
        ADD_FAILURE();
    } catch (const com::RuntimeError& e) {
        EXPECT_EQ(e.number(), 340);
    }
    auto members = f().controlArray(u"Lab");
    ASSERT_EQ(members.size(), 2u);
    // Position 1 holds index 4: the list has just the declared members, with no gaps for 0, 2 and
    // 3.
    EXPECT_EQ(members[1]->Index(), 4);
    auto& l = f().control<Label>(u"Lab", 4);
    // The form data gives this label no rectangle, so it needs one before a click can land on it.
    l.Move(1200, 300, 400, 200);
    h->click(f(), l);
    EXPECT_EQ(f().log, (std::vector<std::string>{"MouseDown", "MouseUp", "Lab 4"}));
    f().log.clear();
    h->doubleClick(f(), l);
    // The second press brings DblClick in place of another MouseDown and Click, and its release
    // still brings MouseUp.
    EXPECT_EQ(f().log, (std::vector<std::string>{"MouseDown", "MouseUp", "Lab 4", "DblClick",
                                                 "MouseUp"}));
}

TEST_F(ControlsTest, PositionsKeepTheSingleValueAssigned) {
    auto& line = f().control<Line>(u"Linh", 1);
    float x = 1500.0f;
    // The sum, about 1556.325, is no whole number of twips or pixels, so any rounding on the way
    // through X1 or X2 would show in the exact comparisons.
    x = x + 56.325f;  // the slide's first step
    line.X1(x);
    line.X2(line.X1());
    EXPECT_EQ(line.X1(), x);
    EXPECT_EQ(line.X2(), x);
    auto& l = f().control<Label>(u"Lab", 1);
    // About 6962.64 (3.36 * 1849 = 6212.64, plus 750), narrowed to single first so that the
    // comparison is with the value actually assigned.
    float top = static_cast<float>(750 + 3.36 * 43 * 43);
    l.Top(top);
    EXPECT_EQ(l.Top(), top);
    EXPECT_EQ(line.BorderColor(), 0x007E98FCu);
    EXPECT_THROW(line.BorderWidth(0), com::RuntimeError);
}

TEST_F(ControlsTest, CaptionsAreKeptCodeUnitForCodeUnit) {
    auto& l = f().control<Label>(u"Lab", 1);
    l.Caption(u"开  始");
    EXPECT_EQ(l.Caption(), u"开  始");
    // Guards the two spaces in the caption: running them together into one would give this other
    // string.
    EXPECT_NE(l.Caption(), u"开 始");
}

TEST_F(ControlsTest, LockedTextBoxSeesKeysButKeepsItsText) {
    f().Show();
    auto& t = f().control<TextBox>(u"txtGifComment");
    // Locked holds back typing, not code: this assignment goes through, and the typed keys then
    // leave it unchanged.
    t.Text(u"comment");
    t.SetFocus();
    h->type(f(), u"ab");
    EXPECT_EQ(t.Text(), u"comment");
    // KeyPress still comes for each key, with the codes of 'a' and 'b'.
    EXPECT_EQ(f().log, (std::vector<std::string>{"key 97", "key 98"}));
    auto& free = f().control<TextBox>(u"txtFree");
    free.SetFocus();
    h->type(f(), u"hi");
    // The same typing does change a box that is not locked, so the check above does not pass
    // merely because keys never arrive.
    EXPECT_EQ(free.Text(), u"hi");
}

// At 15 twips to a pixel each side would be 6,000,000 pixels, far beyond the limits tested below.
const FormSource kHuge = testing::textSource("Huge.frm", R"(
begin Form Huge
  begin PictureBox P
    Width = 90000000
    Height = 90000000
  end
end
)");

TEST_F(ControlsTest, AHugePictureBoxKeepsToTheSizesBitmapsCanHave) {
    Form f(kHuge);
    f.load();
    auto& p = f.control<PictureBox>(u"P");
    EXPECT_EQ(p.Width(), 90000000);  // the property as assigned
    EXPECT_LE(p.surface().width(), 32767);
    // A separate limit from the one on each side: 32767 by 32767 would be 1,073,676,289 pixels,
    // while this allows 16,777,216.
    EXPECT_LE(static_cast<long long>(p.surface().width()) * p.surface().height(), 16ll << 20);
    EXPECT_NE(p.hDC(), 0);
}

// A surface with a picture draws its layers when first looked at: whichever way it is looked
// at sees the layers as they were asked for last, and the notices come at the changes alone.
TEST_F(ControlsTest, ASurfaceDrawsItsPictureWhenFirstLookedAt) {
    const gdi::COLORREF white = 0xFFFFFF, red = 0x0000FF, green = 0x00FF00, blue = 0xFF0000;
    std::vector<std::uint32_t> greens(4, green);
    auto picture = gdi::createPicture(2, 2, greens.data(), gdi::PictureType::Bitmap,
                                      {255, 255, 255, 0});  // the bottom right one transparent
    std::function<void()> cleanUp;
    const std::vector<std::pair<const char*, std::function<gdi::HDC(Surface&)>>> looks{
        {"GetDC on its window", [](Surface& s) { return gdi::GetDC(s.hWnd()); }},
        {"hDC", [](Surface& s) { return s.hDC(); }},
        {"the window's DC", [](Surface& s) { return s.windowDC(); }},
        {"its pixels",
         [&](Surface& s) {
             // Copied out of the pixels it hands over, into a DC of the test's own.
             const gdi::Bitmap* b = s.pixels();
             gdi::HDC dc = gdi::CreateCompatibleDC(0);
             gdi::HGDIOBJ old =
                 gdi::SelectObject(dc, gdi::createBitmap(b->width, b->height, b->pixels.data()));
             cleanUp = [dc, old] {
                 gdi::DeleteObject(gdi::SelectObject(dc, old));
                 gdi::DeleteDC(dc);
             };
             return dc;
         }},
    };
    gdi::DeleteDC(gdi::CreateCompatibleDC(0));  // the stock objects made
    for (const auto& [what, look] : looks) {
        SCOPED_TRACE(what);
        const std::size_t objects = gdi::detail::objects().size();
        {
            Surface s(4, 3, white);
            std::vector<gdi::Rect> notices;
            s.onDamage([&](const gdi::Rect& r) { notices.push_back(r); });
            s.setPicture(picture);
            s.resize(5, 3);
            s.setBackColor(red);
            // The resize tells of the new size, and the layers of it again.
            const std::vector<gdi::Rect> told{{0, 0, 4, 3}, {0, 0, 5, 3}, {0, 0, 5, 3}, {0, 0, 5, 3}};
            EXPECT_EQ(notices, told);
            gdi::HDC dc = look(s);
            EXPECT_EQ(notices, told);  // told of already
            EXPECT_EQ(gdi::GetPixel(dc, 0, 0), green);
            EXPECT_EQ(gdi::GetPixel(dc, 1, 0), green);
            EXPECT_EQ(gdi::GetPixel(dc, 1, 1), red);
            EXPECT_EQ(gdi::GetPixel(dc, 4, 2), red);
            gdi::HDC copy = gdi::CreateCompatibleDC(0);
            gdi::HGDIOBJ old = gdi::SelectObject(copy, gdi::createBitmap(5, 3));
            EXPECT_TRUE(gdi::BitBlt(copy, 0, 0, 5, 3, gdi::GetDC(s.hWnd()), 0, 0, gdi::SRCCOPY));
            EXPECT_EQ(gdi::GetPixel(copy, 0, 1), green);
            EXPECT_EQ(gdi::GetPixel(copy, 2, 0), red);
            gdi::DeleteObject(gdi::SelectObject(copy, old));
            gdi::DeleteDC(copy);

            // Once looked at, a DC held from then on sees every change at once.
            gdi::HDC held = s.windowDC();
            std::vector<std::uint32_t> blues(1, blue);
            s.setPicture(gdi::createPicture(1, 1, blues.data()));
            EXPECT_EQ(gdi::GetPixel(held, 0, 0), blue);
            EXPECT_EQ(gdi::GetPixel(held, 1, 0), red);
            EXPECT_EQ(notices.size(), told.size() + 1);
            if (cleanUp) std::exchange(cleanUp, nullptr)();
        }
        EXPECT_EQ(gdi::detail::objects().size(), objects);
    }
}

TEST_F(ControlsTest, DrawingIntoThePersistentImageShowsOnTheWindowAtTheNextRepaint) {
    const gdi::COLORREF white = 0xFFFFFF, red = 0x0000FF, green = 0x00FF00;
    std::vector<std::uint32_t> greens(4, green);
    Surface s(4, 3, white);
    s.setPicture(gdi::createPicture(2, 2, greens.data()));
    s.setAutoRedraw(true);
    gdi::SetPixel(s.hDC(), 3, 2, red);  // the persistent image's DC
    s.setAutoRedraw(false);
    EXPECT_EQ(gdi::GetPixel(s.hDC(), 0, 0), green);
    EXPECT_EQ(gdi::GetPixel(s.hDC(), 3, 2), white);
    s.repaint();
    EXPECT_EQ(gdi::GetPixel(s.hDC(), 3, 2), red);
}

// A box a little off the pixel grid, so that its inner area and its surface differ by a pixel;
// a label inside it.
const FormSource kStill = testing::textSource("Still.frm", R"(
begin Form Still
  Width = 3000
  Height = 2000
  BackColor = 0x00FF0000
  begin PictureBox P
    Left = 97
    Top = 53
    Width = 1502
    Height = 1133
    BackColor = 0x0000FFFF
    begin Label L
      Left = 150
      Top = 150
      Width = 150
      Height = 150
      BackColor = 0x000000FF
    end
  end
end
)");

struct Still {
    Still() : form(kStill) { form.load(); }
    PictureBox& box() { return form.control<PictureBox>(u"P"); }
    // The window painted as a plain fill, with no pixels of its own.
    bool bare() { return gdi::solidBitmapOf(box().element()->surface).has_value(); }
    Form form;
};

com::ComPtr<gdi::IPicture> shadedPicture(int width, int height,
                                         std::vector<std::uint8_t> alpha = {}) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < px.size(); ++i)
        px[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0x00FFFFFF;
    return gdi::createPicture(width, height, px.data(), gdi::PictureType::Bitmap, std::move(alpha));
}

// A picture box nobody has drawn into, read or handed a DC of paints its picture straight from
// the picture, over a window that keeps the back colour alone, and shows what a box whose layers
// were drawn shows, through every change made to both.
TEST_F(ControlsTest, AnUntouchedPictureBoxShowsWhatItsDrawnLayersWould) {
    Still untouched, drawn;
    drawn.box().hDC();
    const auto wide = shadedPicture(120, 20), small = shadedPicture(3, 2);
    const std::vector<std::tuple<const char*, std::function<void(PictureBox&)>, bool>> steps{
        {"a picture wider than the box", [&](PictureBox& p) { p.Picture(wide); }, true},
        {"sized to it", [](PictureBox& p) { p.AutoSize(true); }, true},
        {"without a border", [](PictureBox& p) { p.BorderStyle(0); }, true},
        {"another back colour", [](PictureBox& p) { p.BackColor(0x00808000); }, true},
        {"a smaller picture",
         [&](PictureBox& p) {
             p.AutoSize(false);
             p.Move(97, 53, 1502, 1133);
             p.Picture(small);
         },
         true},
        {"cleared", [](PictureBox& p) { p.Cls(); }, true},
        {"a persistent image, cleared",
         [](PictureBox& p) {
             p.AutoRedraw(true);
             p.Cls();
             p.Refresh();
         },
         true},
        {"no picture", [](PictureBox& p) { p.Picture(nullptr); }, true},
        // Transparent parts follow the layers' rule, so such a picture is drawn into the window.
        {"a picture with transparent parts",
         [](PictureBox& p) { p.Picture(shadedPicture(3, 2, {255, 0, 255, 255, 127, 128})); },
         false},
    };
    for (const auto& [what, change, bare] : steps) {
        SCOPED_TRACE(what);
        change(untouched.box());
        change(drawn.box());
        EXPECT_EQ(h->snapshot(untouched.form).pixels(), h->snapshot(drawn.form).pixels());
        EXPECT_EQ(untouched.bare(), bare);
    }
}

// The first look of any kind draws the layers into the window, which paints from then on as it
// is, drawing included.
TEST_F(ControlsTest, TheFirstLookAtAnUntouchedPictureBoxDrawsItsLayers) {
    const gdi::COLORREF green = 0x00FF00;
    const std::vector<std::pair<const char*, std::function<gdi::HDC(PictureBox&)>>> looks{
        {"hDC", [](PictureBox& p) { return p.hDC(); }},
        {"GetDC on its window", [](PictureBox& p) { return gdi::GetDC(p.hWnd()); }},
        {"its pixels",
         [](PictureBox& p) {
             EXPECT_NE(p.surface().pixels(), nullptr);
             return p.hDC();
         }},
    };
    for (const auto& [what, look] : looks) {
        SCOPED_TRACE(what);
        Still s;
        s.box().Picture(shadedPicture(120, 20));
        const auto before = h->snapshot(s.form).pixels();
        ASSERT_TRUE(s.bare());
        gdi::HDC dc = look(s.box());
        EXPECT_FALSE(s.bare());
        EXPECT_EQ(h->snapshot(s.form).pixels(), before);
        gdi::SetPixel(dc, 5, 5, green);
        const auto after = h->snapshot(s.form).pixels();
        ASSERT_EQ(after.size(), before.size());
        std::vector<gdi::COLORREF> changed;
        for (std::size_t i = 0; i < after.size(); ++i)
            if (after[i] != before[i]) changed.push_back(after[i]);
        EXPECT_EQ(changed, std::vector<gdi::COLORREF>{green});
        s.box().Refresh();  // drawn straight onto the window: gone, the picture stays drawn
        EXPECT_EQ(h->snapshot(s.form).pixels(), before);
        EXPECT_FALSE(s.bare());
    }
}

TEST_F(ControlsTest, AccessKeysOfCaptions) {
    EXPECT_EQ(accessKeyOf(u"&Clear GIF"), u'C');
    EXPECT_EQ(accessKeyOf(u"&ok"), u'O');
    // "&&" is a literal ampersand, so this caption has no access key, although it is shown with
    // one "&".
    EXPECT_EQ(accessKeyOf(u"Fish && Chips"), 0);
    EXPECT_EQ(accessKeyOf(u"..."), 0);
    EXPECT_EQ(displayCaption(u"&Clear GIF"), u"Clear GIF");
    EXPECT_EQ(displayCaption(u"Fish && Chips"), u"Fish & Chips");
}

TEST_F(ControlsTest, ToolTipAndCursorFollowTheMouse) {
    f().Show();
    auto& c = f().chkAutosize();
    c.ToolTipText(u"声音控制");
    c.MousePointer(99);
    auto r = c.rootRect();
    // The mouse position is in pixels while rootRect is in twips, hence the division by 15. Ten
    // twips in from the corner is inside the box: (4710 + 10) / 15 is about 314.67.
    h->mouse(f(), MouseAction::Move, (r.left + 10) / 15, (r.top + 10) / 15, 0);
    EXPECT_EQ(h->windowOf(f())->toolTip(), u"声音控制");
    EXPECT_EQ(h->windowOf(f())->cursor(), 99);
}

}  // namespace
}  // namespace platform::forms
