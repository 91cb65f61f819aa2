#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// Local date and time as seconds since 1970-01-01T00:00:00 of the same time
// zone: the device's wall clock, with no zone and no daylight saving to apply.

// "YYYY-MM-DDTHH:MM:SS", each part a valid date or time of day.
std::optional<double> ParseLocalDateTime(const std::string& text);
// The same form, in whole seconds (rounded down).
std::string FormatLocalDateTime(double seconds);
// A move forward of the wall clock: "+NhNmNs" (whole numbers, any part optional, at least one
// given) or a number of seconds of at least 0.
std::optional<double> ParseClockJump(const nlohmann::json& value);
// The operating system's local time now.
double SystemLocalTime();

}  // namespace engine
