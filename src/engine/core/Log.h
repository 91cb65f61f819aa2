#pragma once
#include <functional>
#include <string>

namespace engine {

// The debug log: plain lines to stderr and to whoever listens (the trace).
class Log {
 public:
  static void Write(const std::string& line);
  // One listener at a time; the application points it at the trace.
  static void SetListener(std::function<void(const std::string&)> listener);
  static void SetEcho(bool toStderr);
};

}  // namespace engine
