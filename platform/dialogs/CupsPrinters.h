#pragma once
// The printers CUPS knows, in its order, and which of them is the default.
#include <optional>
#include <vector>

#include "platform/dialogs/Printers.h"

namespace platform::dialogs {

struct InstalledPrinters {
    std::vector<PrinterInfo> printers;
    std::optional<std::size_t> defaultIndex;
};

// An empty set when no CUPS server answers or no CUPS client library is installed. The
// client is libcups.so.2 unless another file is named.
InstalledPrinters cupsPrinters(const char* library = nullptr);

// A device address as a port: any login (user:password@) taken out.
std::string portFromDeviceUri(std::string_view uri);

}  // namespace platform::dialogs
