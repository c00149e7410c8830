/*
 * Formats a time with a locale object made for the one call, leaving the process-wide locale
 * unchanged.
 */
#include "platform/forms/TimeOfDay.h"

#include <langinfo.h>
#include <locale.h>

#include "platform/com/Strings.h"
#include "platform/forms/MessageLoop.h"

namespace platform::forms {

std::u16string timeOfDayText() {
    return timeOfDayText(MessageLoop::instance().clock().wallTime());
}

std::u16string timeOfDayText(std::time_t when, const char* localeName) {
    locale_t loc = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, localeName, static_cast<locale_t>(0));
    // An unknown locale name falls back to "C", giving 15:04:05.
    if (!loc) loc = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
    std::tm tm{};
    localtime_r(&when, &tm);
    const char* format = nl_langinfo_l(T_FMT, loc);
    if (!format || !*format) format = "%H:%M:%S";
    char buf[128];
    // Returns 0 if the text does not fit, which yields an empty string.
    std::size_t n = strftime_l(buf, sizeof buf, format, &tm, loc);
    freelocale(loc);
    return com::fromUtf8(std::string(buf, n));
}

}  // namespace platform::forms
