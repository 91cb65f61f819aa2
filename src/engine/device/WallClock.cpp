#include "engine/device/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

constexpr double kDay = 86400.0;

// Days from 1970-01-01 in the proleptic Gregorian calendar; nullopt for a date that does not exist.
std::optional<long long> DaysOf(int year, int month, int day) {
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  if (month < 1 || month > 12 || day < 1 || !date.ok()) return std::nullopt;
  return std::chrono::sys_days{date}.time_since_epoch().count();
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
  const auto whole = static_cast<long long>(std::floor(seconds));
  const std::chrono::sys_days days{std::chrono::days{whole / 86400}};
  const long long rest = whole % 86400;
  const std::chrono::year_month_day date{days};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), rest / 3600, rest / 60 % 60,
                rest % 60);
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
