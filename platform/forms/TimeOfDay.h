#pragma once
// The time of day as text in the time format that the locale sets (LC_TIME): hours, minutes and
// seconds in the locale's order, its separators, and its 12- or 24-hour form.
#include <ctime>
#include <string>

namespace platform::forms {

// The present time of day, by the backend's clock (the virtual one in tests).
std::u16string timeOfDayText();
// `when` in the local time zone, formatted for the locale named (empty: the environment's).
std::u16string timeOfDayText(std::time_t when, const char* localeName = "");

}  // namespace platform::forms
