/*
 * Drives the file and help actions with scripted dialogs: answer() supplies a script that serves
 * one dialog, Action() runs it, and the test compares what the dialog was given, the properties
 * written back and gDlgResult. Scripts copy d.passed into a local, because the record points at
 * buffers that end with the action. A dialog without a script counts as cancelled. h->dialogs()
 * lists the dialogs shown, so an unchanged list proves that an error came before the call.
 */
#include <string>
#include <vector>

#include "control/dialogs/CommDlgFixture.h"
#include "platform/com/LateBound.h"
#include "platform/kernel/Modules.h"

using namespace mottlet;
using namespace mottlet::testing;
using namespace std::string_literals;
using platform::dialogs::FileDialogRequest;
using platform::dialogs::HelpRequest;

namespace {
class FileActions : public CommDlgTest {};
}  // namespace

// The page's browse button: what it assigns, and the record the open dialog receives.
TEST_F(FileActions, TheBrowseButtonsRecordFieldByField) {
    dlg->DialogTitle(u"Select Gif File");
    dlg->InitDir(u"/opt/mottlet");
    dlg->Filter(u"GIF File|*.GIF");
    dlg->FileName(u"*.GIF");
    dlg->DefaultExt(u".GIF");
    dlg->flags(0x281000);
    FileDialogRequest::Passed seen;
    answer<FileDialogRequest>([&](FileDialogRequest& d) {
        seen = d.passed;
        return d.choose("/srv/gifs/spin.gif");
    });
    dlg->Action(1);

    const auto& r = seen.record;
    EXPECT_EQ(h->dialogs(), std::vector<std::string>{"GetOpenFileName"});
    EXPECT_EQ(r.lStructSize, 76u);
    EXPECT_EQ(r.hwndOwner, active);
    EXPECT_EQ(r.hInstance, platform::kernel::thisModule());
    EXPECT_EQ(seen.title, "Select Gif File\0"s);
    EXPECT_EQ(seen.initialDir, "/opt/mottlet\0"s);
    EXPECT_EQ(seen.filter,
              "GIF File\0*.GIF\0\0\0"s);  // the list's two zero characters and the terminator
    EXPECT_EQ(r.nFilterIndex, 0u);
    // The 5 characters are padded with 250 zeros to the 255 that nMaxFile states; the last byte is
    // the terminator, which nMaxFile leaves out.
    EXPECT_EQ(seen.file, "*.GIF" + std::string(250, '\0') + '\0');
    EXPECT_EQ(r.nMaxFile, 255u);
    EXPECT_EQ(seen.fileTitle, std::string(256, '\0'));
    EXPECT_EQ(r.nMaxFileTitle, 255u);
    EXPECT_EQ(seen.defExt, ".GIF\0"s);
    EXPECT_EQ(r.Flags, 0x281000u);
    // fileAction never sets the fields from here on, so they keep the zeros of the
    // value-initialised record.
    EXPECT_FALSE(seen.customFilter);
    EXPECT_EQ(r.nMaxCustFilter, 0u);
    EXPECT_EQ(r.nFileOffset, 0);
    EXPECT_EQ(r.lCustData, 0);
    EXPECT_FALSE(r.lpfnHook);
    EXPECT_FALSE(r.lpTemplateName);

    EXPECT_EQ(gDlgResult, 1);
    EXPECT_EQ(dlg->FileName(), u"/srv/gifs/spin.gif");
    EXPECT_EQ(dlg->FileTitle(), u"spin.gif");
    EXPECT_EQ(dlg->Owner(), active);  // kept for later actions
    EXPECT_EQ(dlg->FilterIndex(), 0);
    EXPECT_EQ(dlg->DefaultExt(), u".GIF");
    EXPECT_EQ(dlg->Filter(), u"GIF File|*.GIF");

    // Cancelled: nothing written back, nothing raised.
    dlg->FileName(u"*.GIF");
    // The title from the first run must survive: a result of 0 skips both write-backs.
    answer<FileDialogRequest>([](FileDialogRequest&) { return false; });
    dlg->Action(1);
    EXPECT_EQ(gDlgResult, 0);
    EXPECT_EQ(dlg->FileName(), u"*.GIF");
    EXPECT_EQ(dlg->FileTitle(), u"spin.gif");
}

TEST_F(FileActions, StringsNeverAssignedArePassedAsNullAndAGivenOwnerIsUsed) {
    // A non-zero owner is kept; the active window stands in only for 0.
    dlg->Owner(77);
    FileDialogRequest::Passed seen;
    answer<FileDialogRequest>([&](FileDialogRequest& d) {
        seen = d.passed;
        return d.save && d.choose("/tmp/frames/out.bmp");
    });
    dlg->Action(2);
    EXPECT_EQ(h->dialogs(), std::vector<std::string>{"GetSaveFileName"});
    EXPECT_EQ(seen.record.hwndOwner, 77);
    EXPECT_EQ(dlg->Owner(), 77);
    // These three properties pass a null address while unassigned. The filter and file name go
    // through text() instead, so their buffers exist even when empty.
    EXPECT_FALSE(seen.title);
    EXPECT_FALSE(seen.initialDir);
    EXPECT_FALSE(seen.defExt);
    // Two zeros appended to the empty filter, then the terminator.
    EXPECT_EQ(seen.filter, "\0\0\0"s);  // no file types
    EXPECT_EQ(seen.file, std::string(256, '\0'));
    EXPECT_EQ(dlg->FileName(), u"/tmp/frames/out.bmp");
    EXPECT_EQ(dlg->FileTitle(), u"out.bmp");
}

TEST_F(FileActions, FileNameOf255CharactersFillsTheBufferAnd256IsError5) {
    std::u16string name(255, u'n');
    dlg->FileName(name);
    FileDialogRequest::Passed seen;
    answer<FileDialogRequest>([&](FileDialogRequest& d) {
        seen = d.passed;
        return false;
    });
    dlg->Action(1);
    EXPECT_EQ(seen.file, std::string(255, 'n') + '\0');

    // A marker value: it survives only if the action stops before storing a result.
    gDlgResult = 99;
    // The first run stored the active window here; clearing it lets the check below show that the
    // owner is filled in before the length is tested.
    dlg->Owner(0);
    dlg->FileName(name + u"n");
    EXPECT_EQ(errorOf([&] { dlg->Action(1); }), platform::com::errInvalidProcedureCall);
    EXPECT_EQ(h->dialogs().size(), 1u);  // no second dialog
    EXPECT_EQ(gDlgResult, 99);
    EXPECT_EQ(dlg->Owner(), active);  // the owner rule came first
    EXPECT_EQ(dlg->FileName(), name + u"n");
}

TEST_F(FileActions, FilterPairsBecomeAZeroSeparatedListAndAnOverlongOneIsError6) {
    dlg->Filter(u"GIF File|*.GIF|All Files|*.*");
    FileDialogRequest::Passed seen;
    answer<FileDialogRequest>([&](FileDialogRequest& d) {
        seen = d.passed;
        return false;
    });
    dlg->Action(1);
    EXPECT_EQ(seen.filter, "GIF File\0*.GIF\0All Files\0*.*\0\0\0"s);
    EXPECT_EQ(dlg->Filter(), u"GIF File|*.GIF|All Files|*.*");

    // The limit is inclusive and applies to the text before the two closing zeros are added: 32767
    // characters pass, 32768 raise the error.
    dlg->Filter(std::u16string(32767, u'x'));
    dlg->Action(1);  // no script: cancelled, but shown
    EXPECT_EQ(h->dialogs().size(), 2u);
    dlg->Filter(std::u16string(32768, u'x'));
    EXPECT_EQ(errorOf([&] { dlg->Action(2); }), platform::com::errOverflow);
    EXPECT_EQ(h->dialogs().size(), 2u);
}

TEST_F(FileActions, ActionsOutsideOneToSixDoNothingAtAll) {
    gDlgResult = 7;
    for (std::int16_t a : {0, 7, -1, 32767}) {
        dlg->Action(a);
        // The owner rule would have replaced 0 with the active window, so 0 shows that no action
        // was entered.
        EXPECT_EQ(dlg->Owner(), 0) << a;
    }
    EXPECT_TRUE(h->dialogs().empty());
    EXPECT_EQ(gDlgResult, 7);
    EXPECT_EQ(calls.getDC, 0);
}

TEST_F(FileActions, SeveralChosenFilesLeaveOnlyTheTextBeforeTheFirstZero) {
    dlg->flags(0x80200);  // OFN_EXPLORER | OFN_ALLOWMULTISELECT
    // The file buffer gets the folder, a zero, then the names. The write-back stops at the first
    // zero, so the names a.gif and b.gif are lost to the caller.
    answer<FileDialogRequest>([](FileDialogRequest& d) {
        return d.chooseSeveral("/srv/gifs", {"a.gif", "b.gif"});
    });
    dlg->Action(1);
    EXPECT_EQ(dlg->FileName(), u"/srv/gifs");
    // The title buffer begins with a zero byte, which reads as an empty string and is written
    // back; only a buffer with no zero byte at all leaves the property alone.
    EXPECT_EQ(dlg->FileTitle(), u"");  // a list names no single file
}

TEST_F(FileActions, HelpConvertsTheKeyFirstAndASuccessEmptiesFileTitle) {
    dlg->FileName(u"notes.txt");
    dlg->FileTitle(u"old title");
    dlg->HelpFile(u"guide.hlp");
    dlg->HelpCommand(1);

    gDlgResult = 5;
    // The whole text must be a number: an empty key, a word and a number with a trailing letter
    // all fail to convert.
    for (const char16_t* key : {u"", u"twelve", u"1x"}) {
        dlg->HelpKey(key);
        EXPECT_EQ(errorOf([&] { dlg->Action(6); }), platform::com::errTypeMismatch);
    }
    EXPECT_TRUE(h->dialogs().empty());  // the help engine was never called
    EXPECT_EQ(gDlgResult, 5);

    dlg->HelpKey(u"42");
    std::uint32_t data = 0;
    std::optional<std::string> file;
    answer<HelpRequest>([&](HelpRequest& r) {
        data = r.data;
        file = r.file;
        // The comparison is the script's answer, so a wrong command or owner makes the call fail
        // and shows up below as a result of 0.
        return r.command == 1 && r.hwnd == active;
    });
    dlg->Action(6);
    EXPECT_EQ(data, 42u);
    EXPECT_EQ(file, "guide.hlp");
    EXPECT_EQ(gDlgResult, 1);
    // Help shares the write-back of the file dialogs. Nothing filled the title buffer, so its
    // zeros replace "old title", while the file buffer still holds notes.txt and gives the same
    // name back.
    EXPECT_EQ(dlg->FileTitle(), u"");
    EXPECT_EQ(dlg->FileName(), u"notes.txt");

    // Failed (there is no help engine to answer): nothing written.
    dlg->FileTitle(u"kept");
    dlg->Action(6);
    EXPECT_EQ(gDlgResult, 0);
    EXPECT_EQ(dlg->FileTitle(), u"kept");
}

TEST_F(FileActions, TheDualInterfaceServesEveryPropertyAndRaisesTheActionsErrors) {
    using namespace platform::com;
    ComPtr<IDispatch> d = dlg.as<IDispatch>();
    std::u16string name = u"*.GIF";
    // Passed by reference, as a caller's own string variable would be; the property must read
    // through it.
    putProperty(d.get(), u"FileName", Variant::ref(name));
    putProperty(d.get(), u"flags", Variant(std::int32_t{0x281000}));
    putProperty(d.get(), u"Bold", Variant(true));
    EXPECT_EQ(dlg->FileName(), u"*.GIF");
    // Set as "flags" and read as "Flags": member names are matched without regard to case.
    EXPECT_EQ(getProperty(d.get(), u"Flags").toI4(), 0x281000);
    EXPECT_TRUE(dlg->Bold());
    putProperty(d.get(), u"Action", Variant(std::int16_t{0}));
    EXPECT_TRUE(h->dialogs().empty());
    putProperty(d.get(), u"FileName", Variant(std::u16string(256, u'a')));
    EXPECT_EQ(errorOf([&] { putProperty(d.get(), u"Action", Variant(std::int16_t{1})); }),
              errInvalidProcedureCall);
    // Action can be assigned but not read, so a get finds no such member.
    EXPECT_EQ(errorOf([&] { getProperty(d.get(), u"Action"); }), errMemberNotFound);
}

TEST_F(FileActions, OneResultIsSharedByEveryInstance) {
    auto other = platform::com::makeCom<CommDlg>();
    answer<FileDialogRequest>([](FileDialogRequest& d) { return d.choose("/a/b.gif"); });
    other->Action(1);
    EXPECT_EQ(gDlgResult, 1);
    // The single script was used up by the other instance; this cancel overwrites the 1 that the
    // other instance left.
    dlg->Action(1);  // cancelled
    EXPECT_EQ(gDlgResult, 0);
}
