#include "engine/device/WallClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

constexpr double kDay = 86400.0;

bool IsLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from 1970-01-01; nullopt for a date that does not exist.
std::optional<long long> DaysOf(int year, int month, int day) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return std::nullopt;
  if (day > kDays[month - 1] + (month == 2 && IsLeap(year))) return std::nullopt;
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

// The calendar day `days` after 1970-01-01 (the inverse of DaysFromCivil).
void CivilFromDays(long long days, long long& year, unsigned& month, unsigned& day) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned mp = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2);
}

}  // namespace

std::optional<double> ParseLocalDateTime(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
  if (text.size() != 19 ||
      std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) !=
          6 ||
      used != 19 || text[4] != '-' || text[7] != '-' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  for (const char c : text)
    if (c == '+' || c == ' ') return std::nullopt;  // sscanf would take a sign or a space inside a field
  const auto days = DaysOf(year, month, day);
  if (!days || year < 1970 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return static_cast<double>(*days) * kDay + hour * 3600.0 + minute * 60.0 + second;
}

std::string FormatLocalDateTime(double seconds) {
  // Within the four-digit years the text form has (a run may jump the clock far ahead).
  constexpr double kLast = 253402300799.0;  // 9999-12-31T23:59:59
  const auto whole =
      static_cast<long long>(std::floor(std::clamp(std::isfinite(seconds) ? seconds : kLast, 0.0, kLast)));
  long long year = 0;
  unsigned month = 0, day = 0;
  CivilFromDays(whole / 86400, year, month, day);
  const long long rest = whole % 86400;
  char text[40];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lld", year, month, day, rest / 3600,
                rest / 60 % 60, rest % 60);
  return text;
}

std::optional<double> ParseClockJump(const nlohmann::json& value) {
  if (value.is_number()) {
    const double s = value.get<double>();
    return std::isfinite(s) && s >= 0.0 ? std::optional<double>(s) : std::nullopt;
  }
  if (!value.is_string()) return std::nullopt;
  const std::string text = value.get<std::string>();
  if (text.size() < 3 || text[0] != '+') return std::nullopt;
  double total = 0.0;
  const std::string units = "hms";
  size_t next = 0;  // the parts come in the order h, m, s, each at most once
  size_t i = 1;
  while (i < text.size()) {
    size_t digits = i;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == i || digits >= text.size() || digits - i > 9) return std::nullopt;
    const size_t unit = units.find(text[digits], next);
    if (unit == std::string::npos) return std::nullopt;
    total += std::stod(text.substr(i, digits - i)) * (unit == 0 ? 3600.0 : unit == 1 ? 60.0 : 1.0);
    next = unit + 1;
    i = digits + 1;
  }
  return total;
}

double SystemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // timegm reads the local fields as if they were UTC: seconds of the local calendar.
  return static_cast<double>(timegm(&local));
}

}  // namespace engine
