#pragma once
#include <functional>
#include <string_view>

namespace engine {

// The debug log: plain lines to stderr and to whoever listens (the trace). Writing a line
// allocates nothing of its own: a listener that keeps it makes its copy.
class Log {
 public:
  static void Write(std::string_view line);
  // One listener at a time; the application points it at the trace.
  static void SetListener(std::function<void(std::string_view)> listener);
  static void SetEcho(bool toStderr);
};

}  // namespace engine
