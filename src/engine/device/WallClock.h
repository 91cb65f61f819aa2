#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// Local date and time as seconds since 1970-01-01T00:00:00 of the same time
// zone: the device's wall clock, with no zone and no daylight saving to apply.

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar (month 1 to 12).
constexpr long long DaysFromCivil(long long year, unsigned month, unsigned day) {
  year -= month <= 2;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

// "YYYY-MM-DDTHH:MM:SS", each part a valid date or time of day.
std::optional<double> ParseLocalDateTime(const std::string& text);
// The same form, in whole seconds (rounded down), held within the years 1970 to 9999.
std::string FormatLocalDateTime(double seconds);
// A move forward of the wall clock: "+NhNmNs" (whole numbers, any part optional, at least one
// given) or a number of seconds of at least 0.
std::optional<double> ParseClockJump(const nlohmann::json& value);
// The operating system's local time now.
double SystemLocalTime();

}  // namespace engine
