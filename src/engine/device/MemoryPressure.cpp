/*
 * Turns the kernel's memory-pressure text into a warning that fires on the rise only. Poll limits
 * how often the file is read, ParseSomeAvg10 extracts the figure, and high_ carries the last known
 * state between readings.
 */
#include "engine/device/MemoryPressure.h"

#include <fstream>
#include <locale>
#include <sstream>
#include <string>

namespace engine {

std::optional<double> ParseSomeAvg10(std::string_view text) {
  // Lines look like "some avg10=0.00 avg60=0.00 avg300=0.00 total=0".
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.starts_with("some ")) continue;
    const size_t at = line.find("avg10=");
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view number = line.substr(at + 6);
    number = number.substr(0, number.find(' '));
    // Plain decimal text, whatever the locale says of decimal points.
    std::istringstream in{std::string(number)};
    in.imbue(std::locale::classic());
    double value = 0.0;
    // The number must fill the whole field: "12.5" gives 12.5, while "12.5x" leaves a character
    // behind and gives nullopt.
    if (number.empty() || !(in >> value) || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

bool MemoryPressureWatch::Poll(double clock) {
  if (lastCheck_ && clock - *lastCheck_ < 1.0) return false;
  // Set before the file is opened, so a failed read also waits a second before the next try.
  lastCheck_ = clock;
  std::ifstream in(file_);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  const auto avg10 = ParseSomeAvg10(text.str());
  if (!avg10) return false;
  const bool high = *avg10 > kThreshold;
  // Readings of 3, 12, 15, 8, 11 return true at 12 and 11 only. A failed read leaves high_ as it
  // was.
  const bool rose = high && !high_;
  high_ = high;
  return rose;
}

}  // namespace engine
