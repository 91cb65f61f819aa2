/*
 * Converts doubles to text and text to numbers, accepting a text only as a whole. Decimal parsing
 * trims white space, takes off the sign, checks the rest against a strict grammar and rewrites it
 * with '.' before the library converts it. ShortestText and Convert each have two variants, chosen
 * by whether the standard library offers floating-point to_chars.
 */
#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// The range from '\t' to '\r' also takes in newline, vertical tab and form feed.
bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits with at most one separator and at least one digit, then an optional exponent:
// the whole of `body` (its sign already taken off).
bool IsDecimal(std::string_view body, char separator) {
  size_t i = 0, digits = 0;
  while (i < body.size() && IsDigit(body[i])) ++i, ++digits;
  if (i < body.size() && body[i] == separator)
    for (++i; i < body.size() && IsDigit(body[i]); ++i) ++digits;
  // ".5" and "5." pass; a lone separator or an empty body does not.
  if (digits == 0) return false;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
    const size_t start = i;
    while (i < body.size() && IsDigit(body[i])) ++i;
    // An exponent mark needs digits after it, so "1e" and "1e+" are rejected.
    if (i == start) return false;
  }
  return i == body.size();
}

}  // namespace

#if defined(__cpp_lib_to_chars)

std::string ShortestText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the text ends at result.ptr.
  return std::string(buffer, result.ptr);
}

namespace {
std::optional<double> Convert(const std::string& canonical) {
  double value = 0.0;
  const char* end = canonical.data() + canonical.size();
  const auto result = std::from_chars(canonical.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}
}  // namespace

#else  // a standard library without floating-point <charconv> (the browser build's)

// The process keeps the "C" locale (the game never sets another), so printf and strtod use '.'.
std::string ShortestText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[40];
  // Seventeen significant digits identify any double, so the loop ends on a text that reads back
  // exactly. For 0.0625, one and two digits fall short and three give "0.0625".
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
}

namespace {
std::optional<double> Convert(const std::string& canonical) {
  char* end = nullptr;
  const double value = std::strtod(canonical.c_str(), &end);
  if (end != canonical.c_str() + canonical.size() || std::isinf(value)) return std::nullopt;
  return value;
}
}  // namespace

#endif

std::optional<double> ParseNumber(std::string_view text, char decimalSeparator) {
  text = Trimmed(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (!IsDecimal(text, decimalSeparator)) return std::nullopt;
  // A '+' is not put back, because from_chars rejects one. With ',' as the separator, "-1,5"
  // becomes "-1.5".
  std::string canonical = negative ? "-" : "";
  for (char c : text) canonical += c == decimalSeparator ? '.' : c;
  const auto value = Convert(canonical);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<int64_t> ParseWholeNumber(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this check "+-5" would read as -5, since from_chars accepts a minus.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

}  // namespace engine
