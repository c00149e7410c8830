#pragma once
// The run time's printers: the installed ones, in their system's order, and the current one
// (the program's Printer), whose settings a program reads and changes for its own print jobs.
// The installed set comes from CUPS the first time it is needed; tests install a set of their
// own instead.
//
//   Printer& p = currentPrinter();
//   p.Orientation(vbPRORLandscape);
//   for (const Printer& each : Printers()) if (each.DeviceName() == u"Office") setPrinter(each);
//
// With no printer installed, every read and write of a printer member raises error 484, whose
// description tells the user to set a printer up.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::dialogs {

inline constexpr std::int16_t vbPRORPortrait = 1;
inline constexpr std::int16_t vbPRORLandscape = 2;
inline constexpr std::int16_t vbPRDPSimplex = 1;
inline constexpr std::int16_t vbPRDPHorizontal = 2;  // two-sided, turned on the long edge
inline constexpr std::int16_t vbPRDPVertical = 3;    // two-sided, turned on the short edge

inline constexpr int errPrinterNotInstalled = 484;
inline constexpr int errPrinterPropertyNotSupported = 483;

// One installed printer as its system describes it, with its default settings.
struct PrinterInfo {
    std::u16string deviceName;  // the queue's name
    std::u16string driverName;  // make and model
    std::u16string port;        // where the jobs go (the device's address, without any login)
    std::int16_t orientation = vbPRORPortrait;
    std::int16_t duplex = vbPRDPSimplex;
    bool duplexSupported = true;
    std::int16_t copies = 1;
};

// A printer of the run time: the current one, or a member of the collection.
class Printer {
  public:
    Printer() = default;  // no printer: every member raises 484
    explicit Printer(PrinterInfo info) : info_(std::move(info)) {}

    std::u16string DeviceName() const;
    std::u16string DriverName() const;
    std::u16string Port() const;
    std::int16_t Orientation() const;
    void Orientation(std::int16_t value);  // 1 or 2, else 380
    std::int16_t Duplex() const;           // 483 for a printer that prints one side only
    void Duplex(std::int16_t value);       // 1 to 3, else 380
    std::int16_t Copies() const;
    void Copies(std::int16_t value);  // 1 or more, else 380

    bool installed() const { return info_.has_value(); }

  private:
    const PrinterInfo& info() const;
    PrinterInfo& info();
    std::optional<PrinterInfo> info_;
};

// The installed printers in their order.
class PrinterCollection {
  public:
    int Count() const { return static_cast<int>(printers_.size()); }
    const Printer& Item(int index) const;  // 0-based; 9 outside
    auto begin() const { return printers_.begin(); }
    auto end() const { return printers_.end(); }

  private:
    friend struct PrinterState;
    std::vector<Printer> printers_;
};

// The current printer: the system's default one at first, else the first installed.
Printer& currentPrinter();
const PrinterCollection& Printers();
// Makes a copy of `printer`, with its settings, the current printer (Set Printer = ...).
void setPrinter(const Printer& printer);

// Tests: replace the installed set (no CUPS is asked); `defaultIndex` names the system default.
void installPrinters(std::vector<PrinterInfo> printers,
                     std::optional<std::size_t> defaultIndex = 0);
// Back to the system's printers, read from CUPS at the next use.
void useSystemPrinters();

}  // namespace platform::dialogs
