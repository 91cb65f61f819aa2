#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The "some avg10" figure of Linux's pressure-stall file (/proc/pressure/memory):
// the share of the last 10 s, in per cent, in which some task waited for memory.
// Nullopt when the text has no such figure.
std::optional<double> ParseSomeAvg10(std::string_view text);

// Watches memory pressure for `play`: reads the file once a second of clock and
// says when the pressure has risen above the threshold. It says so once per
// episode: again only after the pressure has fallen back to the threshold or
// below, so a long squeeze is one warning, not one a second. A missing or
// unreadable file never warns.
class MemoryPressureWatch {
 public:
  static constexpr const char* kSystemFile = "/proc/pressure/memory";
  static constexpr double kThreshold = 10.0;

  explicit MemoryPressureWatch(std::filesystem::path file = kSystemFile) : file_(std::move(file)) {}

  // True when this frame should raise the low-memory notification.
  bool Poll(double clock);

 private:
  std::filesystem::path file_;
  std::optional<double> lastCheck_;
  bool high_ = false;
};

}  // namespace engine
