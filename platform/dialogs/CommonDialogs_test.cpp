/*
 * Exercises the common dialogs and WinHelpA without a display, with scripts playing the user. A
 * test pins its buffers, fills a record, queues a script with answer() and makes the call; the
 * script inspects the request and answers it. The test then checks the return value and what was
 * written to its own buffers and record. The script has to be queued before the call, since a
 * dialog without one counts as cancelled.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/com/Strings.h"
#include "platform/dialogs/CommonDialogs.h"
#include "platform/dialogs/DialogRequests.h"
#include "platform/dialogs/Help.h"
#include "platform/dialogs/Printers.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/kernel/GlobalMemory.h"

using namespace platform;
using namespace platform::dialogs;
using namespace std::string_literals;

namespace {

// Installs the headless backend for each test and checks afterwards that no pin is left. The pins
// are locals of the test body, so they are gone by the time TearDown counts them.
class CommonDialogs : public ::testing::Test {
  protected:
    void SetUp() override { h = &headless::install(); }
    void TearDown() override { EXPECT_EQ(pinCount(), 0u); }

    template <class Request>
    void answer(std::function<bool(Request&)> script) {
        // The cast is to a reference, so a request of another type throws std::bad_cast instead of
        // being answered by the wrong script.
        h->onDialog(
            [script](forms::DialogRequest& r) { return script(dynamic_cast<Request&>(r)); });
    }

    headless::HeadlessBackend* h = nullptr;
};

// An open record over buffers the test owns.
struct FileRecord {
    // 5 + 251 = 256 bytes, one more than the nMaxFile of 255 set below, so the tests can tell the
    // record's limit from the end of the pinned area.
    std::string file = "start"s + std::string(251, '\0');
    std::string title = std::string(256, '\0');
    // The s suffix keeps the embedded zero bytes; a plain literal converted to a string would stop
    // after "Pictures".
    std::string filter = "Pictures\0*.GIF;*.PNG\0All\0*.*\0\0"s;
    std::string defExt = "gif"s + '\0';
    // Declared after the strings so that they are built after them and destroyed before them. The
    // pins hold pointers into the strings, which therefore must not grow or be reassigned to a
    // longer text.
    Pin filePin{file}, titlePin{title}, filterPin{filter}, extPin{defExt};
    OPENFILENAMEA ofn;

    FileRecord() {
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFile = filePin.as<char>();
        ofn.nMaxFile = 255;
        ofn.lpstrFileTitle = titlePin.as<char>();
        ofn.nMaxFileTitle = 255;
        ofn.lpstrFilter = filterPin.as<const char>();
        ofn.lpstrDefExt = extPin.as<const char>();
    }
    std::string fileText() const { return file.substr(0, file.find('\0')); }
    std::string titleText() const { return title.substr(0, title.find('\0')); }
};

}  // namespace

TEST_F(CommonDialogs, RecordsOfTheWrongSizeFailWithoutADialog) {
    FileRecord f;
    // The records must have exactly their own size: 76 is expected here. The colour and font
    // records below keep their default size of 0.
    f.ofn.lStructSize = 88;
    CHOOSECOLORA cc;
    CHOOSEFONTA cf;
    PRINTDLGA pd;
    pd.lStructSize = 64;
    EXPECT_EQ(GetOpenFileNameA(&f.ofn), 0);
    EXPECT_EQ(GetSaveFileNameA(&f.ofn), 0);
    EXPECT_EQ(GetOpenFileNameA(nullptr), 0);
    EXPECT_EQ(ChooseColorA(&cc), 0);
    EXPECT_EQ(ChooseFontA(&cf), 0);
    EXPECT_EQ(PrintDlgA(&pd), 0);
    // The size check comes before the request is made, so the backend never hears of these calls.
    EXPECT_TRUE(h->dialogs().empty());
}

TEST_F(CommonDialogs, OpenHandsTheRecordAsPassedAndWritesTheChoiceBack) {
    FileRecord f;
    FileDialogRequest::Passed seen;
    answer<FileDialogRequest>([&](FileDialogRequest& d) {
        // Copied out because the request is a local of the call and is gone when it returns.
        seen = d.passed;
        return d.choose("/srv/gifs/spin.anim.gif");
    });
    EXPECT_EQ(GetOpenFileNameA(&f.ofn), 1);
    EXPECT_EQ(h->dialogs(), std::vector<std::string>{"GetOpenFileName"});
    EXPECT_EQ(seen.record.lStructSize, 76u);
    // The whole pinned area is seen, all 256 bytes, neither cut at the first zero nor at nMaxFile.
    EXPECT_EQ(*seen.file, "start" + std::string(251, '\0'));
    EXPECT_EQ(*seen.filter, "Pictures\0*.GIF;*.PNG\0All\0*.*\0\0"s);
    EXPECT_FALSE(seen.title.has_value());
    EXPECT_EQ(f.fileText(), "/srv/gifs/spin.anim.gif");
    EXPECT_EQ(f.titleText(), "spin.anim.gif");
    // "/srv/gifs/" is 10 characters, so the name starts at 10. The extension starts after the last
    // dot, not the first: "spin.anim." is 10 more, which gives 20.
    EXPECT_EQ(f.ofn.nFileOffset, 10);
    EXPECT_EQ(f.ofn.nFileExtension, 20);
    EXPECT_EQ(filterPairs(f.ofn), (std::vector<std::pair<std::string, std::string>>{
                                      {"Pictures", "*.GIF;*.PNG"}, {"All", "*.*"}}));
}

TEST_F(CommonDialogs, SaveAddsTheDefaultExtensionToATypedNameWithoutOne) {
    FileRecord f;
    answer<FileDialogRequest>(
        [](FileDialogRequest& d) { return d.save && d.choose("/tmp/nowhere-folder/frame"); });
    EXPECT_EQ(GetSaveFileNameA(&f.ofn), 1);
    EXPECT_EQ(f.fileText(), "/tmp/nowhere-folder/frame.gif");
    // "/tmp/nowhere-folder/" is 20 characters and "frame." 6 more; the offset counts the extension
    // that was added.
    EXPECT_EQ(f.ofn.nFileExtension, 26);
}

TEST_F(CommonDialogs, AnswerThatDoesNotFitTheBufferFailsTheDialog) {
    FileRecord f;
    // 1 + 250 + 4 = 255 characters need 256 bytes with the zero, one over nMaxFile, although the
    // buffer itself has 256.
    answer<FileDialogRequest>(
        [](FileDialogRequest& d) { return d.choose("/" + std::string(250, 'a') + ".gif"); });
    EXPECT_EQ(GetOpenFileNameA(&f.ofn), 0);
    EXPECT_EQ(f.fileText(), "start");
    // One character less: 254 and the zero fill the 255 bytes exactly.
    answer<FileDialogRequest>(
        [](FileDialogRequest& d) { return d.choose("/" + std::string(249, 'a') + ".gif"); });
    EXPECT_EQ(GetOpenFileNameA(&f.ofn), 1);
    EXPECT_EQ(f.fileText().size(), 254u);
}

TEST_F(CommonDialogs, SeveralFilesComeAsTheFolderAndEachName) {
    FileRecord f;
    f.ofn.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER;
    answer<FileDialogRequest>([](FileDialogRequest& d) {
        return d.chooseSeveral("/srv/gifs", {"a.gif", "b.gif"});
    });
    EXPECT_EQ(GetOpenFileNameA(&f.ofn), 1);
    // The folder and both names each end in a zero byte, and one more ends the list: 10 + 6 + 6 +
    // 1 = 23 bytes.
    EXPECT_EQ(f.file.substr(0, 23), "/srv/gifs\0a.gif\0b.gif\0\0"s);
    // Points at the first name, just past the folder and its zero.
    EXPECT_EQ(f.ofn.nFileOffset, 10);
}

TEST_F(CommonDialogs, CancelOrNoScriptLeavesTheRecordAlone) {
    FileRecord f;
    answer<FileDialogRequest>([](FileDialogRequest&) { return false; });
    EXPECT_EQ(GetOpenFileNameA(&f.ofn), 0);
    // The script above served one call only.
    EXPECT_EQ(GetOpenFileNameA(&f.ofn), 0);  // nothing queued: cancelled
    EXPECT_EQ(f.fileText(), "start");
    EXPECT_EQ(f.titleText(), "");
}

TEST_F(CommonDialogs, ColourSeesTheCustomColoursAndAnswersTheChosenOne) {
    std::vector<COLORREF> custom(16, 0x00FFFFFF);
    Pin pin(custom);
    CHOOSECOLORA cc;
    cc.lStructSize = sizeof cc;
    cc.rgbResult = 0x123456;
    cc.lpCustColors = pin.as<COLORREF>();
    ColorDialogRequest::Passed seen;
    answer<ColorDialogRequest>([&](ColorDialogRequest& d) {
        seen = d.passed;
        d.setCustomColor(3, 0x00ABCDEF);
        // The top byte is not part of a colour; the answer comes back as 0x0000FF.
        return d.choose(0xFF0000FF);
    });
    EXPECT_EQ(ChooseColorA(&cc), 1);
    EXPECT_EQ(seen.record.rgbResult, 0x123456u);
    EXPECT_EQ(seen.customColors, std::vector<COLORREF>(16, 0x00FFFFFF));
    EXPECT_EQ(cc.rgbResult, 0x0000FFu);
    // The change went through the pin into the caller's own vector.
    EXPECT_EQ(custom[3], 0x00ABCDEFu);

    // One entry short of the 16 the dialog may write, so the call fails before a request is made.
    std::vector<COLORREF> tooFew(15);
    Pin shortPin(tooFew);
    cc.lpCustColors = shortPin.as<COLORREF>();
    EXPECT_EQ(ChooseColorA(&cc), 0);
}

TEST_F(CommonDialogs, FontAnswerFillsTheLogFontTheSizeAndTheFontType) {
    LOGFONTA lf;
    lf.lfCharSet = 134;
    Pin pin(&lf, sizeof lf);
    CHOOSEFONTA cf;
    cf.lStructSize = sizeof cf;
    cf.lpLogFont = pin.as<LOGFONTA>();
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    FontChoice choice;
    choice.faceName =
        std::string(30, 'x') + "\xe5\xae\x8b";  // 33 bytes: the last character does not fit
    choice.pointTenths = 105;
    choice.weight = 700;
    choice.italic = true;
    choice.underline = true;
    choice.color = 0x0000FF00;
    answer<FontDialogRequest>(
        [&](FontDialogRequest& d) { return d.passed.logFont && d.choose(choice); });
    EXPECT_EQ(ChooseFontA(&cf), 1);
    // The field holds 31 bytes and a zero. Filling it would leave one byte of the three-byte
    // character, so that character is dropped whole.
    EXPECT_EQ(std::string(lf.lfFaceName), std::string(30, 'x'));
    // 10.5 points at 96 pixels an inch are 10.5 * 96 / 72 = 14 pixels; a negative height means
    // character height, not cell height.
    EXPECT_EQ(lf.lfHeight, -14);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfStrikeOut, 0);
    // The answer carries no character set, so the caller's value stays.
    EXPECT_EQ(lf.lfCharSet, 134);
    EXPECT_EQ(cf.iPointSize, 105);
    EXPECT_EQ(cf.rgbColors, 0x0000FF00u);
    EXPECT_EQ(cf.nFontType, BOLD_FONTTYPE | ITALIC_FONTTYPE | SCREEN_FONTTYPE);

    // Without CF_EFFECTS the effects and colour stay out.
    cf.Flags = CF_SCREENFONTS;
    cf.rgbColors = 7;
    choice.weight = 400;
    answer<FontDialogRequest>([&](FontDialogRequest& d) { return d.choose(choice); });
    EXPECT_EQ(ChooseFontA(&cf), 1);
    // It was 1 after the first answer and the choice still asks for underline, so the field is
    // cleared, not just left alone.
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(cf.rgbColors, 7u);
    EXPECT_EQ(cf.nFontType, REGULAR_FONTTYPE | ITALIC_FONTTYPE | SCREEN_FONTTYPE);
}

namespace {
// Makes a global memory block holding these bytes. The block is movable, so its memory is reached
// only between lock and unlock; the caller frees it.
HGLOBAL blockOf(std::string_view bytes) {
    HGLOBAL h = kernel::GlobalAlloc(kernel::GHND, bytes.size());
    std::memcpy(kernel::GlobalLock(h), bytes.data(), bytes.size());
    kernel::GlobalUnlock(h);
    return h;
}
// Copies the whole block by its size, zero bytes included, as the names block has several strings
// in it.
std::string bytesOf(HGLOBAL h) {
    std::string s(static_cast<const char*>(kernel::GlobalLock(h)), kernel::GlobalSize(h));
    kernel::GlobalUnlock(h);
    return s;
}
}  // namespace

TEST_F(CommonDialogs, PrintAnswerRewritesOrReplacesTheBlocks) {
    installPrinters({{u"Office", u"Laser 4", u"ipp://printhost/office"},
                     {u"Plotter-with-a-rather-long-name-" + std::u16string(70, u'p'),
                      u"HP DesignJet", u"usb://HP/DesignJet"}});
    DEVMODEA dm;
    // Fills the fixed 32-byte field with the name padded by blanks, to check that reading it back
    // trims them.
    std::memcpy(dm.dmDeviceName, "Office                          ", 32);
    dm.dmSize = 122;
    dm.dmOrientation = 2;
    PRINTDLGA pd;
    pd.lStructSize = sizeof pd;
    pd.hDevMode = blockOf({reinterpret_cast<const char*>(&dm), sizeof dm});
    pd.hDevNames = blockOf("tiny");  // too small: replaced
    HGLOBAL oldNames = pd.hDevNames;
    HGLOBAL oldMode = pd.hDevMode;

    PrintChoice start;
    answer<PrintDialogRequest>([&](PrintDialogRequest& d) {
        // Read before choose() rewrites the record. The names block is unusable at this point, so
        // the name comes from the device mode.
        start = printerOfRecord(d.record);
        EXPECT_EQ(d.passed.devMode->size(), 122u);
        return d.choose({Printers().Item(1).DeviceName(), 1, 3, 4});
    });
    EXPECT_EQ(PrintDlgA(&pd), 1);
    EXPECT_EQ(start.deviceName, u"Office");  // blanks after the name are not part of it
    EXPECT_EQ(start.orientation, 2);

    EXPECT_EQ(pd.hDevMode, oldMode);  // big enough: rewritten in place
    DEVMODEA out;
    // Copied into a real DEVMODEA, as the bytes are in a temporary string that ends with this
    // statement.
    std::memcpy(&out, bytesOf(pd.hDevMode).data(), sizeof out);
    EXPECT_EQ(std::string(out.dmDeviceName),
              "Plotter-with-a-rather-long-name");  // 31 bytes and a zero
    EXPECT_EQ(out.dmOrientation, 1);
    EXPECT_EQ(out.dmDuplex, 3);
    EXPECT_EQ(out.dmCopies, 4);
    EXPECT_EQ(pd.nCopies, 4);

    EXPECT_NE(pd.hDevNames, oldNames);
    // A freed handle has size 0. The caller has to take the new handle from the record.
    EXPECT_EQ(kernel::GlobalSize(oldNames), 0u);  // the replaced block was freed
    std::string names = bytesOf(pd.hDevNames);
    std::string device = "Plotter-with-a-rather-long-name-" + std::string(70, 'p');
    std::string expected = "HP DesignJet\0"s + device + '\0' + "usb://HP/DesignJet\0"s;
    // A header of four 16-bit words, 8 bytes, then driver, device and port: 13 + 103 + 19 = 135,
    // so 143 bytes in all.
    ASSERT_EQ(names.size(), 8 + expected.size());  // sized to the names: every offset inside
    EXPECT_EQ(names.substr(8), expected);
    // The low byte of the second word, the device name's offset: the header's 8 plus "HP
    // DesignJet" and its zero, 21.
    EXPECT_EQ(names[2], static_cast<char>(8 + 13));
    // The full 102-character name comes back, although the device mode has room for only 31 of
    // them.
    EXPECT_EQ(printerOfRecord(pd).deviceName, com::fromAnsi(device));
    kernel::GlobalFree(pd.hDevMode);
    kernel::GlobalFree(pd.hDevNames);
}

TEST_F(CommonDialogs, HelpGoesToTheScriptWhichMayPlayTheEngine) {
    EXPECT_EQ(WinHelpA(5, "guide.hlp", HELP_CONTEXT, 42), 0);  // nobody answers: it fails
    std::optional<std::string> file;
    std::uint32_t data = 0;
    answer<HelpRequest>([&](HelpRequest& r) {
        file = r.file;
        data = r.data;
        return true;
    });
    EXPECT_EQ(WinHelpA(5, nullptr, HELP_CONTEXT, 42), 1);
    // A null file name reaches the script as no value, distinct from an empty name.
    EXPECT_FALSE(file.has_value());
    EXPECT_EQ(data, 42u);
    // The unanswered call is listed too: the backend records a request whether or not a script
    // takes it.
    EXPECT_EQ(h->dialogs(), (std::vector<std::string>{"WinHelp", "WinHelp"}));
}
