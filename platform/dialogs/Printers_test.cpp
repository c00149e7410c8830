#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/com/RuntimeError.h"
#include "platform/dialogs/CupsPrinters.h"
#include "platform/dialogs/Printers.h"

using namespace platform;
using namespace platform::dialogs;

namespace {
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const com::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

std::vector<PrinterInfo> threePrinters() {
    PrinterInfo a{u"Alpha", u"Laser 4", u"ipp://host/alpha"};
    PrinterInfo b{u"Beta", u"Inkjet 2", u"usb://Ink/2", vbPRORLandscape, vbPRDPHorizontal};
    PrinterInfo c{u"Gamma", u"Label 1", u"socket://10.0.0.9"};
    c.duplexSupported = false;
    return {a, b, c};
}
}  // namespace

TEST(Printers, TheDefaultIsCurrentAndASwitchTakesThePrintersOwnSettings) {
    installPrinters(threePrinters(), 2);
    EXPECT_EQ(currentPrinter().DeviceName(), u"Gamma");
    ASSERT_EQ(Printers().Count(), 3);
    std::vector<std::u16string> names;
    for (const Printer& p : Printers()) names.push_back(p.DeviceName());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Alpha", u"Beta", u"Gamma"}));

    currentPrinter().Copies(3);
    setPrinter(Printers().Item(1));
    Printer& p = currentPrinter();
    EXPECT_EQ(p.DriverName(), u"Inkjet 2");
    EXPECT_EQ(p.Port(), u"usb://Ink/2");
    EXPECT_EQ(p.Orientation(), vbPRORLandscape);
    EXPECT_EQ(p.Duplex(), vbPRDPHorizontal);
    EXPECT_EQ(p.Copies(), 1);
    p.Orientation(vbPRORPortrait);
    p.Duplex(vbPRDPVertical);
    EXPECT_EQ(currentPrinter().Orientation(), vbPRORPortrait);
    EXPECT_EQ(currentPrinter().Duplex(), vbPRDPVertical);
    EXPECT_EQ(Printers().Item(1).Orientation(),
              vbPRORLandscape);  // the collection keeps the defaults
    EXPECT_EQ(errorOf([] { Printers().Item(3); }), com::errSubscriptOutOfRange);

    installPrinters(threePrinters(), std::nullopt);  // no system default: the first
    EXPECT_EQ(currentPrinter().DeviceName(), u"Alpha");
}

TEST(Printers, BadSettingsAndMissingDuplexAreErrors) {
    installPrinters(threePrinters(), 0);
    Printer& p = currentPrinter();
    EXPECT_EQ(errorOf([&] { p.Orientation(3); }), com::errInvalidPropertyValue);
    EXPECT_EQ(errorOf([&] { p.Duplex(0); }), com::errInvalidPropertyValue);
    EXPECT_EQ(errorOf([&] { p.Copies(0); }), com::errInvalidPropertyValue);
    EXPECT_EQ(p.Orientation(), vbPRORPortrait);
    setPrinter(Printers().Item(2));
    EXPECT_EQ(errorOf([] { currentPrinter().Duplex(); }), errPrinterPropertyNotSupported);
    EXPECT_EQ(errorOf([] { currentPrinter().Duplex(1); }), errPrinterPropertyNotSupported);
}

TEST(Printers, WithNoneInstalledEveryMemberFailsWithTheSameError) {
    installPrinters({});
    EXPECT_EQ(Printers().Count(), 0);
    Printer& p = currentPrinter();
    std::function<void()> members[] = {
        [&] { p.DeviceName(); },  [&] { p.DriverName(); },   [&] { p.Port(); },
        [&] { p.Orientation(); }, [&] { p.Orientation(1); }, [&] { p.Duplex(); },
        [&] { p.Duplex(1); },     [&] { p.Copies(); },       [&] { p.Copies(1); },
    };
    for (auto& m : members) EXPECT_EQ(errorOf(m), errPrinterNotInstalled);
    try {
        p.DeviceName();
    } catch (const com::RuntimeError& e) {
        EXPECT_NE(e.description().find(u"printer"), std::u16string::npos);
    }
}

// The real CUPS client with no server to ask: no printer, and the same error.
TEST(Printers, CupsWithoutAServerHasNoPrinter) {
    setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
    useSystemPrinters();
    EXPECT_EQ(Printers().Count(), 0);
    EXPECT_EQ(errorOf([] { currentPrinter().DeviceName(); }), errPrinterNotInstalled);
}

// A machine without the CUPS client, or a library that is not it: no printer either.
TEST(Printers, WithoutTheCupsClientThereIsNoPrinter) {
    for (const char* library : {"libcups-absent.so.2", "libm.so.6"}) {
        auto installed = cupsPrinters(library);
        EXPECT_TRUE(installed.printers.empty()) << library;
        EXPECT_FALSE(installed.defaultIndex) << library;
    }
}

TEST(Printers, ThePortLeavesAnyLoginOut) {
    EXPECT_EQ(portFromDeviceUri("smb://joe:secret@server/laser"), "smb://server/laser");
    EXPECT_EQ(portFromDeviceUri("ipp://printhost:631/printers/a"),
              "ipp://printhost:631/printers/a");
    EXPECT_EQ(portFromDeviceUri("usb://HP/LaserJet?serial=1@2"), "usb://HP/LaserJet?serial=1@2");
    EXPECT_EQ(portFromDeviceUri("parallel:/dev/lp0"), "parallel:/dev/lp0");
}
