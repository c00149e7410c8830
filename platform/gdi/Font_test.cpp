/*
 * Checks font descriptions from creation to use: point sizes to pixels, faces to installed
 * families, LOGFONT records to font objects, and text measurement. The GDI tests select a font
 * into a memory DC and read the face name back from it. Expected widths and heights are mostly
 * ranges or comparisons, since exact metrics depend on the installed fonts.
 */
#include "platform/gdi/Font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gdi/FontMapping.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/TextLayout.h"

using namespace platform::gdi;

namespace {

TEST(Font, PointSizesBecomeWholePixelHeights) {
    struct Case {
        // Each size times 96 / 72 is already whole, as in 14.25 * 96 / 72 = 19, so no case here
        // depends on how fractions are rounded.
        double points;
        int pixels;
    } cases[] = {{8.25, 11}, {9, 12}, {10.5, 14}, {12, 16}, {14.25, 19}, {15.75, 21}, {18, 24}};
    for (auto c : cases) {
        Font f;
        f.size = c.points;
        EXPECT_EQ(pixelSize(f), c.pixels) << c.points;
    }
}

TEST(Font, WindowsFacesMapToInstalledFamilies) {
    EXPECT_EQ(installedFamily(u"宋体", GB2312_CHARSET), "AR PL UMing CN");
    EXPECT_EQ(installedFamily(u"楷体_GB2312", GB2312_CHARSET), "AR PL UKai CN");
    EXPECT_EQ(installedFamily(u"Arial"), "Liberation Sans");
    EXPECT_EQ(installedFamily(u"arial"), "Liberation Sans");
    EXPECT_EQ(installedFamily(u"MS Sans Serif"), "Liberation Sans");
    // Any other face is fontconfig's choice: some installed family, the same every time.
    std::string other = installedFamily(u"Times New Roman");
    EXPECT_FALSE(other.empty());
    // The repeated call has the same face and character set, so it is answered from the cache.
    EXPECT_EQ(installedFamily(u"Times New Roman"), other);
    EXPECT_FALSE(installedFamily(u"No Such Face 12345").empty());
}

TEST(Font, CreateFontIndirectATakesTheLogFontAndGetTextFaceANamesTheFaceUsed) {
    LOGFONTA lf;
    std::strcpy(lf.lfFaceName, "宋体");
    lf.lfHeight = -14;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    lf.lfCharSet = 134;
    HFONT font = CreateFontIndirectA(&lf);
    ASSERT_NE(font, 0);
    const Font* f = fontOf(font);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->name, u"宋体");
    // 14 pixels * 72 / 96 = 10.5 points.
    EXPECT_DOUBLE_EQ(f->size, 10.5);
    EXPECT_TRUE(f->bold);
    EXPECT_TRUE(f->italic);
    EXPECT_TRUE(f->underline);
    EXPECT_FALSE(f->strikethrough);
    EXPECT_EQ(f->charset, 134);

    HDC dc = CreateCompatibleDC(GetDC(0));
    HGDIOBJ old = SelectObject(dc, font);
    char face[80] = {};
    int n = GetTextFaceA(dc, 79, face);
    EXPECT_EQ(std::string(face, n), "AR PL UMing CN");
    // A null buffer is handled before the count is checked, so a count of 0 still gives the size:
    // 14 bytes and the zero make 15.
    EXPECT_EQ(GetTextFaceA(dc, 0, nullptr), n + 1);
    // A short buffer holds what fits and the zero byte.
    char small[6];
    EXPECT_EQ(GetTextFaceA(dc, 6, small), 5);
    EXPECT_STREQ(small, "AR PL");
    EXPECT_EQ(GetTextFaceA(dc, 0, small), 0);
    // The font has to leave the DC first, because a selected font is not deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);

    // A positive height is the cell height: the em is smaller. A bold weight needs 600 or more.
    LOGFONTA cell;
    std::strcpy(cell.lfFaceName, "Arial");
    cell.lfHeight = 13;
    cell.lfWeight = 400;
    HFONT c = CreateFontIndirectA(&cell);
    // Were 13 the em height, the size would be 13 * 0.75 = 9.75 points; dividing by the cell
    // height per em brings it below that.
    EXPECT_LT(fontOf(c)->size, 13 * 0.75);
    EXPECT_GT(fontOf(c)->size, 7.0);
    EXPECT_FALSE(fontOf(c)->bold);
    DeleteObject(c);
    EXPECT_EQ(CreateFontIndirectA(nullptr), 0);
}

TEST(Font, GetTextFaceANeverCutsACharacter) {
    LOGFONTA lf;
    std::strcpy(lf.lfFaceName, "No Such Face 12345");
    HFONT font = CreateFontIndirectA(&lf);
    HDC dc = CreateCompatibleDC(0);
    SelectObject(dc, font);
    char face[80];
    int n = GetTextFaceA(dc, 80, face);
    // The record leaves the character set at 0, the default of `installedFamily`, so both sides
    // look up the same face and set.
    EXPECT_EQ(std::string(face, n), installedFamily(u"No Such Face 12345"));
    // Deleting the DC releases the font it holds, so the font can be deleted next without
    // selecting the old one back.
    DeleteDC(dc);
    DeleteObject(font);
}

TEST(Font, TextIsMeasuredWithoutADisplay) {
    Font song{u"宋体", 10.5, true, false, false, false, GB2312_CHARSET};
    TextExtent one = measureText(song, u"定义");
    TextExtent two = measureText(song, u"定义定义");
    // Two characters at 14 pixels each come to about 28, inside the limits of 20 and 32.
    EXPECT_GT(one.width, 20);  // two ideographs of a 14-pixel font
    EXPECT_LT(one.width, 32);
    EXPECT_NEAR(two.width, one.width * 2, 1.0);
    EXPECT_GE(one.height, 14);
    EXPECT_LT(one.height, 24);

    Font arial{u"Arial", 10.5, true};
    Font plain = arial;
    plain.bold = false;
    // Only the weight differs between the two fonts, so the extra width comes from bold.
    EXPECT_GT(measureText(arial, u"Velmora").width, measureText(plain, u"Velmora").width);

    // Wrapping in a box: narrower than the box, and more lines.
    Font kai{u"楷体_GB2312", 18, true, false, false, false, GB2312_CHARSET};
    std::u16string text = u"定义：物体只在重力作用下从静止开始下落的运动叫做Velmora。";
    TextExtent line = measureText(kai, text);
    TextExtent wrapped = measureText(kai, text, 431);
    EXPECT_GT(line.width, 431);
    EXPECT_LE(wrapped.width, 431);
    // The unwrapped text is wider than the box, so it needs at least two lines.
    EXPECT_GE(wrapped.height, line.height * 2);
    // A carriage return and line feed together make one break: the height is that of two lines,
    // not three.
    EXPECT_NEAR(measureText(kai, u"a\r\nb").height, measureText(kai, u"a").height * 2, 2.0);
}

}  // namespace
