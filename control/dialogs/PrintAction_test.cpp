/*
 * Runs the print-setup action against a made-up printer list and a scripted dialog, then checks
 * the blocks passed in, the printer afterwards and the release of memory. runWith() keeps copies
 * of the blocks' bytes together with their handles, since the action frees the blocks before it
 * returns; a GlobalSize of 0 then shows that a handle was freed. The counters in calls see what
 * goes through the DlgLib() table, not direct kernel calls made by a script.
 */
#include <cstring>
#include <string>
#include <vector>

#include "control/dialogs/CommDlgFixture.h"
#include "platform/dialogs/Printers.h"
#include "platform/forms/MsgBox.h"
#include "platform/kernel/GlobalMemory.h"

using namespace mottlet;
using namespace mottlet::testing;
using namespace std::string_literals;
namespace pd = platform::dialogs;
using pd::PrintDialogRequest;

namespace {

class PrintAction : public CommDlgTest {
  protected:
    void SetUp() override {
        CommDlgTest::SetUp();
        // The names are given as device, driver, port, while the DEVNAMES block stores driver,
        // device, port. P1 is the current printer, at index 0.
        pd::PrinterInfo laser{u"P1", u"LaserJet", u"LPT1:", pd::vbPRORLandscape,
                              pd::vbPRDPVertical};
        pd::PrinterInfo office{u"Office", u"Inkjet", u"usb://ink"};
        // Reading or setting Duplex on this printer raises an error, which the action must
        // swallow.
        office.duplexSupported = false;
        pd::installPrinters({laser, office}, 0);
    }

    // Runs action 5 with a script that looks at what was passed and answers with `choice`
    // (or cancels when there is none).
    void runWith(std::optional<pd::PrintChoice> choice) {
        answer<PrintDialogRequest>([this, choice](PrintDialogRequest& d) {
            seen = d.passed;
            modeBlock = d.record.hDevMode;
            namesBlock = d.record.hDevNames;
            // False is a cancel, which makes the action raise an error; a test that passes no
            // choice has to expect it.
            return choice ? d.choose(*choice) : false;
        });
        dlg->Action(5);
    }

    PrintDialogRequest::Passed seen;
    dlg::HGLOBAL modeBlock = 0, namesBlock = 0;
};

// Needs at least sizeof(DEVMODEA) bytes. Copying avoids reading the record through a string buffer
// of unknown alignment.
pd::DEVMODEA devModeOf(const std::string& bytes) {
    pd::DEVMODEA dm;
    std::memcpy(&dm, bytes.data(), sizeof dm);
    return dm;
}

}  // namespace

TEST_F(PrintAction, TheBlocksCarryTheCurrentPrinterAsTheirTablesSay) {
    dlg->flags(0x100);
    // The choice is name, orientation, duplex, copies.
    runWith(pd::PrintChoice{u"P1", 2, 3, 1});
    const auto& r = seen.record;
    // Not a multiple of 4, so the record must be packed without padding.
    EXPECT_EQ(r.lStructSize, 66u);
    EXPECT_EQ(r.hwndOwner, active);
    EXPECT_EQ(r.hDC, ownerDC);
    EXPECT_EQ(r.Flags, 0x100u);

    ASSERT_TRUE(seen.devMode);
    ASSERT_EQ(seen.devMode->size(), 122u);
    auto dm = devModeOf(*seen.devMode);
    EXPECT_EQ(std::string(dm.dmDeviceName, 32), "P1" + std::string(30, ' '));
    EXPECT_EQ(dm.dmSize, 122);
    // DM_ORIENTATION (0x1) with DM_DUPLEX (0x1000). Copies is not announced, so dmCopies below
    // stays 0.
    EXPECT_EQ(dm.dmFields, 0x1001u);
    EXPECT_EQ(dm.dmOrientation, 2);
    EXPECT_EQ(dm.dmDuplex, 3);
    EXPECT_EQ(dm.dmCopies, 0);
    EXPECT_EQ(seen.devMode->substr(64), std::string(58, '\0'));

    ASSERT_TRUE(seen.devNames);
    const std::string& dn = *seen.devNames;
    ASSERT_EQ(dn.size(), 108u);
    // LaserJet takes 8 bytes and a zero, so the device starts at 8 + 9 = 17; P1 takes 3, so the
    // port starts at 20. Each offset is two bytes, low byte first.
    EXPECT_EQ(dn.substr(0, 8), "\x08\0\x11\0\x14\0\0\0"s);  // offsets 8, 17, 20; not the default
    EXPECT_EQ(dn.substr(8, 18), "LaserJet\0P1\0LPT1:\0"s);
    // The names use 18 of the 100 bytes; the other 82 stay blank.
    EXPECT_EQ(dn.substr(26), std::string(82, ' '));

    EXPECT_EQ(dlg->Owner(), active);                         // the owner window stays the owner
    // GlobalUnlock overwrites the dialog's own result, so a confirmed dialog and a cancelled one
    // both leave 0 here; only the raised error tells them apart.
    EXPECT_EQ(gDlgResult, 0);                                // the unlock of the returned settings
    EXPECT_EQ(platform::kernel::GlobalSize(modeBlock), 0u);  // both blocks freed
    EXPECT_EQ(platform::kernel::GlobalSize(namesBlock), 0u);
    EXPECT_EQ(pd::currentPrinter().Orientation(), 2);
    EXPECT_EQ(pd::currentPrinter().Duplex(), 3);
    EXPECT_TRUE(h->boxes().empty());
}

TEST_F(PrintAction, ACancelRaises5AndFreesBothBlocks) {
    // A value that a stray write-back would change.
    pd::currentPrinter().Copies(2);
    EXPECT_EQ(errorOf([&] { runWith(std::nullopt); }), platform::com::errInvalidProcedureCall);
    EXPECT_EQ(gDlgResult, 0);
    EXPECT_NE(modeBlock, 0);
    EXPECT_EQ(platform::kernel::GlobalSize(modeBlock), 0u);
    EXPECT_EQ(platform::kernel::GlobalSize(namesBlock), 0u);
    // The error leaves before the normal release, so the scope guard frees both blocks, each once.
    EXPECT_EQ(calls.free, 2);
    EXPECT_EQ(pd::currentPrinter().Copies(), 2);
}

TEST_F(PrintAction, AChoiceSwitchesThePrinterAndSetsItsSettings) {
    // Copies, Duplex and Orientation are set in that order, each ignoring its own error, so the
    // refused duplex does not stop the orientation.
    runWith(pd::PrintChoice{u"Office", 1, 1, 3});
    EXPECT_EQ(pd::currentPrinter().DeviceName(), u"Office");
    EXPECT_EQ(pd::currentPrinter().Copies(), 3);
    EXPECT_EQ(pd::currentPrinter().Orientation(), 1);  // set though the duplex setting failed

    // The duplex read fails for this printer: dmDuplex 0, and no box.
    runWith(pd::PrintChoice{u"Office", 2, 1, 1});
    EXPECT_EQ(devModeOf(*seen.devMode).dmDuplex, 0);
    EXPECT_EQ(std::string(devModeOf(*seen.devMode).dmDeviceName, 6), "Office");
    EXPECT_TRUE(h->boxes().empty());
    EXPECT_EQ(pd::currentPrinter().Orientation(), 2);
}

TEST_F(PrintAction, ANameDifferingOnlyInCaseWalksThePrintersAndTheLastMatchWins) {
    pd::installPrinters(
        {{u"lab", u"one", u"p1"}, {u"Lab", u"two", u"p2"}, {u"LAB2", u"three", u"p3"}}, 0);
    // Only the dialog's name is upper-cased before the first comparison, so "lab" differs from
    // "LAB" and the walk starts. Both lab and Lab then match, and since the walk does not stop at
    // a match, the second one stays.
    runWith(pd::PrintChoice{u"Lab", 1, 1, 1});
    EXPECT_EQ(pd::currentPrinter().DriverName(), u"two");

    // The same name exactly (upper case): no walk, the current printer stays.
    pd::installPrinters({{u"LAB", u"one", u"p1"}, {u"Lab", u"two", u"p2"}}, 0);
    // A walk would have ended on Lab, so the driver "one" proves that there was none.
    runWith(pd::PrintChoice{u"lab", 1, 1, 1});
    EXPECT_EQ(pd::currentPrinter().DriverName(), u"one");

    // A name that matches no printer: the current one stays, its settings set.
    runWith(pd::PrintChoice{u"Elsewhere", 2, 1, 4});
    EXPECT_EQ(pd::currentPrinter().DriverName(), u"one");
    EXPECT_EQ(pd::currentPrinter().Copies(), 4);
}

TEST_F(PrintAction, NoPrinterInstalledShowsOnePrinterErrorBoxAndEndsQuietly) {
    pd::installPrinters({});
    gDlgResult = 33;
    dlg->Action(5);
    // Reading the device name raises the error, and the action shows its text and returns before
    // any block is made. The device context was already taken by then, hence the one getDC.
    ASSERT_EQ(h->boxes().size(), 1u);
    EXPECT_EQ(h->boxes()[0].title, u"Printer Error");
    EXPECT_EQ(h->boxes()[0].style, platform::forms::vbExclamation);
    EXPECT_NE(h->boxes()[0].text.find(u"printer"), std::u16string::npos);
    EXPECT_TRUE(h->dialogs().empty());
    EXPECT_EQ(gDlgResult, 33);
    EXPECT_EQ(calls.getDC, 1);
    EXPECT_EQ(calls.alloc, 0);
}

TEST_F(PrintAction, AReturnedNameWithoutAZeroByteIsError5AfterTheRelease) {
    // The blocks would bring back 0 copies, so 7 shows that the settings were not applied.
    pd::currentPrinter().Copies(7);
    // The dialog confirms without touching the blocks: the name is still blank-filled.
    answer<PrintDialogRequest>([](PrintDialogRequest&) { return true; });
    EXPECT_EQ(errorOf([&] { dlg->Action(5); }), platform::com::errInvalidProcedureCall);
    EXPECT_EQ(pd::currentPrinter().Copies(), 7);
}

TEST_F(PrintAction, BlocksTheDialogReplacedAreTheOnesFreed) {
    dlg::HGLOBAL replacedMode = 0, replacedNames = 0, newMode = 0, newNames = 0;
    answer<PrintDialogRequest>([&](PrintDialogRequest& d) {
        replacedMode = d.record.hDevMode;
        replacedNames = d.record.hDevNames;
        platform::kernel::GlobalFree(d.record.hDevMode);
        platform::kernel::GlobalFree(d.record.hDevNames);
        // The action copies only these 60 bytes over its own 122-byte record; copying the full
        // record size would read past the block.
        d.record.hDevMode = platform::kernel::GlobalAlloc(platform::kernel::GHND, 60);  // smaller
        // A zero handle must be skipped at the release, which is why only one free is counted.
        d.record.hDevNames = 0;
        pd::DEVMODEA dm;
        std::strcpy(dm.dmDeviceName, "Office");
        std::memcpy(platform::kernel::GlobalLock(d.record.hDevMode), &dm, 60);
        platform::kernel::GlobalUnlock(d.record.hDevMode);
        newMode = d.record.hDevMode;
        newNames = d.record.hDevNames;
        return true;
    });
    dlg->Action(5);
    EXPECT_EQ(pd::currentPrinter().DeviceName(), u"Office");
    EXPECT_EQ(platform::kernel::GlobalSize(newMode), 0u);
    EXPECT_EQ(newNames, 0);
    EXPECT_NE(replacedMode, newMode);
    EXPECT_NE(replacedNames, 0);
    // The action made two blocks and freed the one the record held at the end; the dialog
    // freed the two it replaced.
    EXPECT_EQ(calls.alloc, 2);
    EXPECT_EQ(calls.free, 1);
    // The counts differ although nothing leaked: the script made and freed blocks directly, past
    // the counters.
    calls.alloc = calls.free = 0;
}

TEST_F(PrintAction, ALockThatFailsEndsTheActionWithThePrinterAsItWas) {
    DlgLib().GlobalLock = [](dlg::HGLOBAL g) -> void* {
        // The table holds plain function pointers, so the lambda can capture nothing and counts in
        // a static. Locks 1 and 2 fill the two blocks; lock 3 reads the returned settings.
        static int n = 0;
        ++calls.lock;
        if (++n == 3) {
            --calls.lock;  // a failed lock is matched by no unlock
            return nullptr;
        }
        return real.GlobalLock(g);
    };
    runWith(pd::PrintChoice{u"Office", 2, 1, 1});
    EXPECT_EQ(pd::currentPrinter().DeviceName(), u"P1");
    // The settings block is freed even though it could not be locked.
    EXPECT_EQ(platform::kernel::GlobalSize(modeBlock), 0u);
}

TEST_F(PrintAction, NamesTooLongForTheBlockGetABlockSizedToThem) {
    std::u16string device(60, u'd');
    pd::installPrinters({{device, std::u16string(30, u'r'), std::u16string(20, u'o')}}, 0);
    EXPECT_EQ(errorOf([&] { runWith(std::nullopt); }), platform::com::errInvalidProcedureCall);
    const std::string& dn = *seen.devNames;
    // Driver, device and port with their zeros take 31 + 61 + 21 = 113 bytes, more than the usual
    // 100, so the block grows to 121.
    ASSERT_EQ(dn.size(), 8u + 31 + 61 + 21);
    // The offsets 39 and 100 are below 256, so the low byte holds the whole value.
    EXPECT_EQ(static_cast<unsigned char>(dn[2]), 8 + 31);
    EXPECT_EQ(static_cast<unsigned char>(dn[4]), 8 + 31 + 61);
    EXPECT_EQ(dn.substr(8 + 31 + 61), std::string(20, 'o') + '\0');
    // dmDeviceName holds the first 32 bytes, with no zero byte.
    EXPECT_EQ(std::string(devModeOf(*seen.devMode).dmDeviceName, 32), std::string(32, 'd'));
}
