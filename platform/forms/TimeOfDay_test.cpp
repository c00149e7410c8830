#include "platform/forms/TimeOfDay.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "platform/forms/TestForm.h"

namespace platform::forms {
namespace {

std::time_t localTime(int h, int m, int s) {
    std::tm tm{};
    tm.tm_year = 100;
    tm.tm_mon = 0;
    tm.tm_mday = 1;
    tm.tm_hour = h;
    tm.tm_min = m;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

TEST(TimeOfDayTest, FollowsTheLocalesTimeFormat) {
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
        {"de_DE.UTF-8", 15, 4, 5, u"15:04:05"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.locale);
        if (locale_t l = newlocale(LC_TIME_MASK, c.locale, static_cast<locale_t>(0)))
            freelocale(l);
        else
            continue;  // not installed here
        EXPECT_EQ(timeOfDayText(localTime(c.h, c.m, c.s), c.locale), c.text);
    }
}

class TimeOfDayClockTest : public testing::HeadlessTest {};

TEST_F(TimeOfDayClockTest, ReadsTheBackendsWallClock) {
    h->virtualClock().setWallBase(localTime(9, 59, 59));
    h->advance(1000);
    EXPECT_EQ(timeOfDayText(), timeOfDayText(localTime(10, 0, 0)));
}

}  // namespace
}  // namespace platform::forms
