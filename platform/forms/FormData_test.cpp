// The form-data format: parsing, writing back, and clear errors naming the line.
#include "platform/forms/FormData.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TestForm.h"
#include "platform/gdi/Bitmap.h"

// Declared at global scope because the accessor is defined outside this file; inside the unnamed
// namespace the same line would declare a different function with internal linkage.
FORMS_DECLARE_SOURCE(Strip);

namespace platform::forms {
namespace {

const char* kSample = R"FD(# Form data of Form2
begin Form Form2
  Caption = "Form2"
  BackColor = 0x00000000
  Left = -15
  begin PictureBox Picture1
    Width = 9600
    Picture = file "panel.jpg"
    begin Label Lab(0)
      Caption = "0s \"quoted\" \\ \u0394S 宋体"
      group Font
        Name = "宋体"
        Size = 10.5
        Bold = True
        Charset = 134
      end
    end
  end
  begin Object MottletView2
    Class = {EB8EC32A-8508-11D2-BA28-0060089950F4}
    group Stored
      _extentx = i4 741
      filedata = bytes hex "4749463839610100"
      data2 = bytes file "emblem.gif"
      giffile = str "(GIF File)"
      enabled = bool True
      borderstyle = i2 0
      ratio = r4 0.5
      nothing = null
    end
  end
end
)FD";

TEST(FormDataTest, ParsesBlocksGroupsAndValues) {
    FormNode root = parseFormData(kSample, "Form2.frm");
    EXPECT_EQ(root.kind, "Form");
    EXPECT_EQ(root.name, "Form2");
    // The key is spelled "caption" here and "Caption" below, so both lookups succeed only while
    // find() ignores letter case.
    ASSERT_TRUE(root.find("caption"));
    EXPECT_EQ(root.find("Caption")->value.text, u"Form2");
    EXPECT_EQ(root.find("Left")->value.number, -15);
    ASSERT_EQ(root.children.size(), 2u);
    const FormNode& lab = root.children[0].children[0];
    // An empty optional compares unequal to 0, so this also tells Lab(0) apart from a label
    // outside a control array.
    EXPECT_EQ(lab.index, 0);
    EXPECT_EQ(lab.find("Caption")->value.text, u"0s \"quoted\" \\ \u0394S 宋体");
    EXPECT_EQ(lab.find("Caption")->line, 10);
    ASSERT_TRUE(lab.group("Font"));
    EXPECT_EQ(lab.group("Font")->find("Size")->value.number, 10.5);
    const FormGroup* stored = root.children[1].group("Stored");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->find("_extentx")->value.kind, ValueKind::I4);
    // Sixteen hex digits give eight bytes; the last pair, 00, shows that a zero byte does not cut
    // the value short.
    EXPECT_EQ(stored->find("filedata")->value.bytes,
              (std::vector<std::uint8_t>{0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 1, 0}));
    // Only the asset's name is checked, since parseFormData() is given text and a source name but
    // no assets to take the bytes from.
    EXPECT_EQ(stored->find("data2")->value.file, "emblem.gif");
    EXPECT_EQ(stored->find("enabled")->value.kind, ValueKind::Bool);
    EXPECT_EQ(stored->find("borderstyle")->value.kind, ValueKind::I2);
    EXPECT_EQ(stored->find("nothing")->value.kind, ValueKind::Null);
    EXPECT_EQ(root.children[1].find("Class")->value.guid,
              com::makeGuid("{EB8EC32A-8508-11D2-BA28-0060089950F4}"));
}

TEST(FormDataTest, WritesWhatItReadsBack) {
    FormNode root = parseFormData(kSample, "Form2.frm");
    std::string text = writeFormData(root);
    FormNode again = parseFormData(text, "again");
    // Comparing text with text leaves out the line numbers kept in the nodes, which differ once
    // the sample's comment line is gone. Equal text alone would not reveal something lost in the
    // first write, so the caption is also compared with the one first parsed.
    EXPECT_EQ(writeFormData(again), text);
    EXPECT_EQ(again.children[0].children[0].find("Caption")->value.text,
              root.children[0].children[0].find("Caption")->value.text);
    // A lone surrogate and control characters survive as escapes.
    FormNode n;
    n.kind = "Form";
    n.name = "F";
    FormValue v;
    v.kind = ValueKind::String;
    v.text = std::u16string(u"a\x01\nb") + char16_t(0xD800);
    n.properties.push_back({"Caption", v, 0});
    EXPECT_EQ(parseFormData(writeFormData(n), "x").find("Caption")->value.text, v.text);
}

TEST(FormDataTest, MalformedDataNamesTheLine) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"begin Form F\n  Caption \"x\"\nend\n", 2, "expected '='"},
        {"begin Form F\n  Caption = \"x\nend\n", 2, "unterminated string"},
        {"begin Form F\n  Left = 12abc\nend\n", 2, "unexpected text"},
        {"begin Form F\n  begin Label L\nend\n", 3, "missing end"},
        {"end\n", 1, "end without begin"},
        {"begin Form F\nend\nbegin Form G\nend\n", 3, "after the end"},
        {"begin Form F\n  begin Label L(40000)\n  end\nend\n", 2, "out of range"},
        {"begin Form F\n  X = i2 40000\nend\n", 2, "out of range"},
        {"begin Form F\n  X = bytes hex \"ABC\"\nend\n", 2, "odd number"},
        {"begin Form F\n  X = {1234}\nend\n", 2, "malformed GUID"},
        {"begin Form F\n  X = \"\\q\"\nend\n", 2, "unknown escape"},
        {"begin Form F\n  X = 0x123456789\nend\n", 2, "expected"},
        {"", 0, "no block"},
        {"begin Form F\n  group Font\n    group Inner\n", 3, "group inside a group"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parseFormData(c.text, "Bad.frm");
            // Reached only when parsing succeeds. An exception of another type is not caught below
            // and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const FormDataError& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_NE(e.description().find(com::fromUtf8(c.says)), std::u16string::npos)
                << com::toUtf8(e.description());
            EXPECT_NE(e.description().find(u"Bad.frm, line "), std::u16string::npos);
        }
    }
}

TEST(FormDataTest, DeepNestingIsRefusedNotOverflowed) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "begin Label L" + std::to_string(i) + "\n";
    EXPECT_THROW(parseFormData(text, "deep"), FormDataError);
}

TEST(FormDataTest, MutatedDataNeverCrashes) {
    // A fixed seed makes a failure repeatable: the standard fixes the numbers mt19937 yields, and
    // plain % is used because the library's distributions may differ between implementations.
    std::mt19937 rng(4);
    std::string base = kSample;
    for (int round = 0; round < 3000; ++round) {
        std::string t = base;
        int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the size, which lets an insertion append at the end; the
            // other two edits test for that position and skip it.
            std::size_t at = rng() % (t.size() + 1);
            switch (rng() % 3) {
                case 0: t.insert(at, 1, static_cast<char>(rng() % 256)); break;
                case 1:
                    // The count may reach past the end of the text; erase() then stops at the end.
                    if (at < t.size()) t.erase(at, 1 + rng() % 8);
                    break;
                default:
                    // The literal has 13 characters, so index 13 picks its terminating zero and a
                    // NUL byte can land in the text too.
                    if (at < t.size()) t[at] = "=\"{}()\\#\n x0-"[rng() % 14];
            }
        }
        try {
            FormNode n = parseFormData(t, "fuzz");
            // Whatever the parser accepted must also pass through the writer and be read again. A
            // FormDataError from either parse is an accepted outcome, while another exception type
            // fails the test.
            parseFormData(writeFormData(n), "fuzz-again");
        } catch (const FormDataError&) {
        }
    }
}

const FormSource kBadProperty = testing::textSource("BadProperty.frm", R"(
begin Form Bad
  begin Label Label1
    Caption = "ok"
    Colour = 5
  end
end
)");
const FormSource kBadKind = testing::textSource("BadKind.frm", "begin Form Bad\n  begin Gadget G\n  end\nend\n");
const FormSource kTwice = testing::textSource("Twice.frm", R"(
begin Form Bad
  begin Label Label1
  end
  begin Label label1
  end
end
)");
const FormSource kWrongType = testing::textSource("WrongType.frm", R"(
begin Form Bad
  begin Label Label1
    Caption = 5
  end
end
)");
// Caption takes a string, so the file value is refused for its kind, and the expected message
// speaks of a string rather than of the asset.
const FormSource kNoAsset = testing::textSource("NoAsset.frm", R"(
begin Form Bad
  Caption = file "missing.jpg"
end
)");

struct Bad : Form {
    explicit Bad(const FormSource& s) : Form(s) {}
};

class FormBuildTest : public testing::HeadlessTest {};

TEST_F(FormBuildTest, BuildingFromBadDataIsAnErrorNamingTheLineAndLeavesNothing) {
    struct Case {
        const FormSource* source;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {&kBadProperty, 5, "no such property"},
        {&kBadKind, 2, "unknown control kind"},
        {&kTwice, 5, "a second control"},
        {&kWrongType, 4, "expected a string"},
        {&kNoAsset, 3, "expected a string"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.source->name);
        // Constructed outside the try block: the error is expected from load(), and the form has
        // to outlive the catch so that its state can be examined.
        Bad f(*c.source);
        try {
            f.load();
            ADD_FAILURE() << "loaded";
        } catch (const FormDataError& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_NE(e.description().find(com::fromUtf8(c.says)), std::u16string::npos)
                << com::toUtf8(e.description());
        }
        // Some sources fail partway, such as kBadProperty after Label1's caption was read, yet no
        // half-built control may remain on the form.
        EXPECT_FALSE(f.loaded());
        EXPECT_FALSE(f.hasControls());
    }
}

// Label::saveDesign() leaves out values equal to their defaults, so this label sets others, such
// as BackStyle 0 against vbOpaque and WordWrap True against False. The mutation test for builds
// starts from this text as well.
const FormSource kRoundTrip = testing::textSource("RoundTrip.frm", R"(
begin Form RoundTrip
  Caption = "Round"
  BackColor = 0x80000005
  begin Label Label1
    Caption = "定义"
    Left = 825.5
    Top = 1710
    Width = 6465
    Height = 1080
    WordWrap = True
    BackStyle = 0
    ForeColor = 0x00C0E0FF
    group Font
      Name = "楷体_GB2312"
      Size = 18
      Bold = True
      Charset = 134
    end
  end
end
)");

struct RoundTrip : Form {
    RoundTrip() : Form(kRoundTrip) {}
};

TEST_F(FormBuildTest, AFormSavesTheDataItWasBuiltFrom) {
    auto& f = instance<RoundTrip>();
    f.load();
    std::string saved = writeFormData(f.saveDesign());
    // FormSource holds views, not copies, so the saved string has to stay alive and unchanged
    // while this source is in use.
    FormSource again{"again", saved, {}};
    RoundTrip copy;
    // Building from the saved text rather than from kRoundTrip, which the constructor names, makes
    // the checks below depend on what was written.
    copy.buildFrom(again);
    auto& l = copy.control<Label>(u"Label1");
    EXPECT_EQ(l.Caption(), u"定义");
    // 825.5 has an exact float representation, so an exact comparison is right here.
    EXPECT_EQ(l.Left(), 825.5f);
    EXPECT_EQ(l.Font().Name(), u"楷体_GB2312");
    EXPECT_EQ(l.Font().Charset(), 134);
    EXPECT_EQ(l.BackStyle(), 0);
    EXPECT_EQ(writeFormData(copy.saveDesign()), saved);
}

struct Strip : Form {
    Strip() : Form(formSource_Strip()) {}
};

// A build gives the pages of embedded assets back; the bytes must read the same afterwards, and
// the next build must make the same picture from them.
TEST_F(FormBuildTest, EmbeddedAssetsReadTheSameAfterABuild) {
    const FormSource& source = formSource_Strip();
    // The flag marks sources whose pages may be given back after a build; without it the
    // comparison below would show nothing about that.
    ASSERT_TRUE(source.embedded);
    const FormAsset* asset = source.asset("strip.bmp");
    ASSERT_NE(asset, nullptr);
    // With pages of 4096 bytes, more than 12000 bytes contain at least one whole page wherever the
    // asset starts: at worst 4095 bytes are lost before the first boundary.
    ASSERT_GT(asset->bytes.size(), 12000u);
    // A real copy is needed, taken before the build, because the asset's span points into the very
    // pages that may be given back.
    const std::vector<std::uint8_t> before(asset->bytes.begin(), asset->bytes.end());

    auto pixels = [](Strip& f) {
        auto picture = f.control<PictureBox>(u"Picture1").Picture();
        const gdi::Bitmap* b = picture ? gdi::bitmapOf(picture->Handle()) : nullptr;
        return b ? b->pixels : std::vector<gdi::COLORREF>{};
    };
    Strip first;
    first.buildFrom(source);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), asset->bytes.begin(), asset->bytes.end()));
    Strip second;
    second.buildFrom(source);
    const auto shown = pixels(first);
    // Without a picture the lambda returns an empty vector, and two empty vectors would compare
    // equal; requiring 64 x 64 = 4096 pixels first rules that out.
    ASSERT_EQ(shown.size(), 64u * 64u);
    EXPECT_EQ(pixels(second), shown);
}

TEST_F(FormBuildTest, MutatedDataNeverCrashesTheBuild) {
    std::mt19937 rng(11);
    std::string base(kRoundTrip.text);
    for (int round = 0; round < 400; ++round) {
        std::string t = base;
        for (int e = 0; e < 3; ++e) {
            std::size_t at = rng() % t.size();
            // Whole pieces of the format keep more of the text readable than random bytes would,
            // so more rounds get as far as the build. Put after 18, "e38" spells 18e38, beyond the
            // largest float of about 3.4e38.
            const char* pieces[] = {"9", "-", "0x", "e38", "\"", "True", "(", "\n", "Label",
                                    "group Font\n", "end\n", "begin Label L2\n", "AutoSize = True\n"};
            t.insert(at, pieces[rng() % std::size(pieces)]);
        }
        // The source views t, and the form is declared after both, so it is destroyed before the
        // text it was built from.
        FormSource s{"mutated", t, {}};
        Bad f(s);
        try {
            // Building can fail in more ways than parsing, so the catch takes com::RuntimeError,
            // the base of FormDataError.
            f.load();
        } catch (const com::RuntimeError&) {
        }
    }
}

}  // namespace
}  // namespace platform::forms
