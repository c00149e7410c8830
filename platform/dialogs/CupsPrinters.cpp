/*
 * Asks CUPS for its destinations and turns each one that is not an instance into a PrinterInfo, in
 * the order CUPS gives them. Settings arrive as option texts, with a missing option read as empty
 * text, and small helpers map those texts to the printer codes. The device address has any login
 * removed before it becomes the port.
 */
#include "platform/dialogs/CupsPrinters.h"

#include <cups/cups.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/com/Strings.h"

namespace platform::dialogs {

namespace {

// Returns a copy, because the pointer from cupsGetOption leads into the destination's own options,
// which cupsFreeDests releases.
std::string optionOf(const cups_dest_t& dest, const char* name) {
    const char* v = cupsGetOption(name, dest.num_options, dest.options);
    return v ? v : "";
}

std::int16_t orientationOf(const std::string& v) {
    return v == "4" || v == "5" ? vbPRORLandscape : vbPRORPortrait;  // IPP: 3 portrait, 4 landscape
}

std::int16_t duplexOf(const std::string& v) {
    if (v == "two-sided-long-edge") return vbPRDPHorizontal;
    if (v == "two-sided-short-edge") return vbPRDPVertical;
    return vbPRDPSimplex;
}

}  // namespace

std::string portFromDeviceUri(std::string_view uri) {
    auto scheme = uri.find("://");
    if (scheme == std::string_view::npos) return std::string(uri);
    auto hostStart = scheme + 3;
    auto hostEnd = uri.find('/', hostStart);
    auto authority =
        uri.substr(hostStart, hostEnd == std::string_view::npos ? uri.npos : hostEnd - hostStart);
    auto at = authority.rfind('@');
    if (at == std::string_view::npos) return std::string(uri);
    std::string port(uri.substr(0, hostStart));
    port += uri.substr(hostStart + at + 1);
    return port;
}

InstalledPrinters cupsPrinters() {
    InstalledPrinters result;
    cups_dest_t* dests = nullptr;
    int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& d = dests[i];
        if (d.instance) continue;  // an instance is a set of options, not a printer of its own
        PrinterInfo p;
        p.deviceName = com::fromAnsi(d.name);
        p.driverName = com::fromAnsi(optionOf(d, "printer-make-and-model"));
        p.port = com::fromAnsi(portFromDeviceUri(optionOf(d, "device-uri")));
        p.orientation = orientationOf(optionOf(d, "orientation-requested"));
        p.duplex = duplexOf(optionOf(d, "sides"));
        std::string copies = optionOf(d, "copies");
        if (!copies.empty()) {
            // Text that is no number gives 0 and, like a count beyond 16 bits, leaves p.copies as
            // it was.
            long n = std::strtol(copies.c_str(), nullptr, 10);
            if (n >= 1 && n <= 32767) p.copies = static_cast<std::int16_t>(n);
        }
        // Must come before push_back: the size is then the index this printer is about to get.
        if (d.is_default) result.defaultIndex = result.printers.size();
        result.printers.push_back(std::move(p));
    }
    cupsFreeDests(count, dests);
    return result;
}

}  // namespace platform::dialogs
