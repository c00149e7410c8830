/*
 * Checks the formatted text against fixed strings for two locales, then checks that the version
 * without arguments reads the backend's clock. The first suite may have to build its locale
 * beforehand and skips when it cannot; the second moves a virtual clock and needs no particular
 * locale.
 */
#include "platform/forms/TimeOfDay.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/forms/TestForm.h"

// glibc keeps the parsed LOCPATH for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace platform::forms {
namespace {

// Goes through mktime, the inverse of the localtime_r used in the formatting, so the expected
// hours hold in any time zone.
std::time_t localTime(int h, int m, int s) {
    std::tm tm{};
    // Years count from 1900, so 100 is 2000.
    tm.tm_year = 100;
    tm.tm_mon = 0;
    tm.tm_mday = 1;
    tm.tm_hour = h;
    tm.tm_min = m;
    tm.tm_sec = s;
    // Leaves it to mktime to find out whether summer time applies.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Builds en_US into a folder of the test's own when the machine has not installed it (localedef
// from the locale sources), before anything asks glibc for it.
class TimeOfDayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string installed;
        if (FILE* p = popen("locale -a 2>/dev/null", "r")) {
            char buf[256];
            while (fgets(buf, sizeof buf, p)) installed += buf;
            pclose(p);
        }
        // The listing spells the codeset "utf8", although the tests ask for "en_US.UTF-8".
        if (installed.find("en_US.utf8") != std::string::npos) return;
        std::string dir = (std::filesystem::temp_directory_path() / "forms-locales").string();
        std::filesystem::create_directories(dir);
        std::string cmd = "localedef -i en_US -f UTF-8 " + dir + "/en_US.UTF-8 >/dev/null 2>&1";
        // The search path is changed only after a successful build; otherwise the test finds no
        // locale and skips.
        if (std::system(cmd.c_str()) == 0) setenv("LOCPATH", dir.c_str(), 1);
    }
};

TEST_F(TimeOfDayTest, FollowsTheLocalesTimeFormat) {
    struct Case {
        const char* locale;
        int h, m, s;
        const char16_t* text;
    };
    const Case cases[] = {
        {"C", 15, 4, 5, u"15:04:05"},
        {"C", 0, 0, 0, u"00:00:00"},
        {"en_US.UTF-8", 15, 4, 5, u"03:04:05 PM"},
        {"en_US.UTF-8", 0, 30, 0, u"12:30:00 AM"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // Probed first because timeOfDayText() falls back to "C" without a sign: a missing en_US
        // would give 15:04:05 and fail instead of skipping.
        if (locale_t l = newlocale(LC_TIME_MASK, c.locale, static_cast<locale_t>(0)))
            freelocale(l);
        else
            GTEST_SKIP() << c.locale << " is neither installed nor buildable here";
        EXPECT_EQ(timeOfDayText(localTime(c.h, c.m, c.s), c.locale), c.text);
    }
}

class TimeOfDayClockTest : public testing::HeadlessTest {};

TEST_F(TimeOfDayClockTest, ReadsTheBackendsWallClock) {
    h->virtualClock().setWallBase(localTime(9, 59, 59));
    h->advance(1000);
    // 1000 ms after 9:59:59 is 10:00:00. Both sides use the environment's locale, so its format
    // does not matter.
    EXPECT_EQ(timeOfDayText(), timeOfDayText(localTime(10, 0, 0)));
}

}  // namespace
}  // namespace platform::forms
