#include "platform/dialogs/Printers.h"

#include "platform/com/RuntimeError.h"
#include "platform/dialogs/CupsPrinters.h"

namespace platform::dialogs {

using com::raiseError;

struct PrinterState {
    bool loaded = false;
    bool fromSystem = true;
    InstalledPrinters installed;
    PrinterCollection collection;
    Printer current;

    void load() {
        if (loaded) return;
        if (fromSystem) installed = cupsPrinters();
        collection.printers_.clear();
        for (const auto& info : installed.printers) collection.printers_.emplace_back(info);
        current = Printer();
        if (!collection.printers_.empty()) {
            std::size_t d = installed.defaultIndex.value_or(0);
            current = collection.printers_[d < collection.printers_.size() ? d : 0];
        }
        loaded = true;
    }
};

namespace {
PrinterState& rawState() {
    static PrinterState s;
    return s;
}
PrinterState& state() {
    auto& s = rawState();
    s.load();
    return s;
}

[[noreturn]] void notInstalled() {
    raiseError(errPrinterNotInstalled,
               u"Problem getting printer information from the system. Make sure the printer is "
               u"set up correctly.");
}
}  // namespace

const PrinterInfo& Printer::info() const {
    if (!info_) notInstalled();
    return *info_;
}
PrinterInfo& Printer::info() {
    if (!info_) notInstalled();
    return *info_;
}

std::u16string Printer::DeviceName() const {
    return info().deviceName;
}
std::u16string Printer::DriverName() const {
    return info().driverName;
}
std::u16string Printer::Port() const {
    return info().port;
}

std::int16_t Printer::Orientation() const {
    return info().orientation;
}
void Printer::Orientation(std::int16_t value) {
    auto& i = info();
    if (value != vbPRORPortrait && value != vbPRORLandscape)
        raiseError(com::errInvalidPropertyValue);
    i.orientation = value;
}

std::int16_t Printer::Duplex() const {
    const auto& i = info();
    if (!i.duplexSupported)
        raiseError(errPrinterPropertyNotSupported,
                   u"Printer driver does not support specified property");
    return i.duplex;
}
void Printer::Duplex(std::int16_t value) {
    auto& i = info();
    if (!i.duplexSupported)
        raiseError(errPrinterPropertyNotSupported,
                   u"Printer driver does not support specified property");
    if (value < vbPRDPSimplex || value > vbPRDPVertical) raiseError(com::errInvalidPropertyValue);
    i.duplex = value;
}

std::int16_t Printer::Copies() const {
    return info().copies;
}
void Printer::Copies(std::int16_t value) {
    auto& i = info();
    if (value < 1) raiseError(com::errInvalidPropertyValue);
    i.copies = value;
}

const Printer& PrinterCollection::Item(int index) const {
    if (index < 0 || index >= Count()) raiseError(com::errSubscriptOutOfRange);
    return printers_[static_cast<std::size_t>(index)];
}

Printer& currentPrinter() {
    return state().current;
}
const PrinterCollection& Printers() {
    return state().collection;
}
void setPrinter(const Printer& printer) {
    state().current = printer;
}

void installPrinters(std::vector<PrinterInfo> printers, std::optional<std::size_t> defaultIndex) {
    auto& s = rawState();
    s.fromSystem = false;
    s.installed = InstalledPrinters{std::move(printers), defaultIndex};
    s.loaded = false;
}

void useSystemPrinters() {
    auto& s = rawState();
    s.fromSystem = true;
    s.installed = {};
    s.loaded = false;
}

}  // namespace platform::dialogs
