/*
 * Lists the printers CUPS knows, with the name, driver, port and print defaults of each. The
 * client library is opened at run time and its three entry points travel in a small table that the
 * helpers call through. If the library or a symbol is missing, the result is an empty list instead
 * of an error.
 */
#include "platform/dialogs/CupsPrinters.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/com/Strings.h"

namespace platform::dialogs {

namespace {

// The CUPS client is loaded when printers are first asked for, not by every program that links
// the dialogs: it brings some twenty libraries of its own (TLS, Kerberos, DNS-SD).
struct CupsCalls {
    // decltype does not evaluate its operand, so the header supplies the exact signatures without
    // making the program link against the library.
    decltype(&cupsGetDests2) getDests2;
    decltype(&cupsFreeDests) freeDests;
    decltype(&cupsGetOption) getOption;
};

std::optional<CupsCalls> loadCups(const char* library) {
    void* handle = dlopen(library, RTLD_LAZY | RTLD_LOCAL);
    if (!handle) return std::nullopt;
    CupsCalls calls{
        reinterpret_cast<decltype(&cupsGetDests2)>(dlsym(handle, "cupsGetDests2")),
        reinterpret_cast<decltype(&cupsFreeDests)>(dlsym(handle, "cupsFreeDests")),
        reinterpret_cast<decltype(&cupsGetOption)>(dlsym(handle, "cupsGetOption")),
    };
    // All or nothing: later code calls these pointers without testing them.
    if (!calls.getDests2 || !calls.freeDests || !calls.getOption) {
        dlclose(handle);
        return std::nullopt;
    }
    return calls;  // never unloaded: its threads and thread keys outlive the call
}

// An option that is not set reads as empty text, so callers cannot tell it from one set to
// nothing.
std::string optionOf(const CupsCalls& cups, const cups_dest_t& dest, const char* name) {
    const char* v = cups.getOption(name, dest.num_options, dest.options);
    return v ? v : "";
}

std::int16_t orientationOf(const std::string& v) {
    // 5 is reverse landscape; an unset option falls to portrait.
    return v == "4" || v == "5" ? vbPRORLandscape : vbPRORPortrait;  // IPP: 3 portrait, 4 landscape
}

std::int16_t duplexOf(const std::string& v) {
    if (v == "two-sided-long-edge") return vbPRDPHorizontal;
    if (v == "two-sided-short-edge") return vbPRDPVertical;
    return vbPRDPSimplex;
}

InstalledPrinters printersFrom(const CupsCalls& cups) {
    InstalledPrinters result;
    cups_dest_t* dests = nullptr;
    int count = cups.getDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& d = dests[i];
        if (d.instance) continue;  // an instance is a set of options, not a printer of its own
        PrinterInfo p;
        p.deviceName = com::fromAnsi(d.name);
        p.driverName = com::fromAnsi(optionOf(cups, d, "printer-make-and-model"));
        p.port = com::fromAnsi(portFromDeviceUri(optionOf(cups, d, "device-uri")));
        p.orientation = orientationOf(optionOf(cups, d, "orientation-requested"));
        p.duplex = duplexOf(optionOf(cups, d, "sides"));
        std::string copies = optionOf(cups, d, "copies");
        if (!copies.empty()) {
            long n = std::strtol(copies.c_str(), nullptr, 10);
            // Text without a leading number parses as 0 and, like 40000, which a 16-bit value
            // cannot hold, leaves the field at its initial value.
            if (n >= 1 && n <= 32767) p.copies = static_cast<std::int16_t>(n);
        }
        // Must come before the push: the size is then the index this printer is about to get,
        // which skipped instances do not shift.
        if (d.is_default) result.defaultIndex = result.printers.size();
        result.printers.push_back(std::move(p));
    }
    cups.freeDests(count, dests);
    return result;
}

}  // namespace

std::string portFromDeviceUri(std::string_view uri) {
    auto scheme = uri.find("://");
    if (scheme == std::string_view::npos) return std::string(uri);
    auto hostStart = scheme + 3;
    auto hostEnd = uri.find('/', hostStart);
    auto authority =
        uri.substr(hostStart, hostEnd == std::string_view::npos ? uri.npos : hostEnd - hostStart);
    // Only the part before the path is searched, so an "@" in a queue name does not count.
    auto at = authority.rfind('@');
    if (at == std::string_view::npos) return std::string(uri);
    std::string port(uri.substr(0, hostStart));
    port += uri.substr(hostStart + at + 1);
    return port;
}

InstalledPrinters cupsPrinters(const char* library) {
    if (library) {
        auto cups = loadCups(library);
        return cups ? printersFrom(*cups) : InstalledPrinters{};
    }
    // Loaded once, on the first call without a library name; a failure is kept too and not
    // retried.
    static const std::optional<CupsCalls> system = loadCups("libcups.so.2");
    return system ? printersFrom(*system) : InstalledPrinters{};
}

}  // namespace platform::dialogs
