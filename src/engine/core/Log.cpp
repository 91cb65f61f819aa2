/*
 * Sends each line to stderr while the echo is on, then to the listener if one is set.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
// A function-local static, so it is ready even for lines written during static initialisation.
std::function<void(std::string_view)>& Listener() {
  static std::function<void(std::string_view)> listener;
  return listener;
}
bool gEcho = true;
}  // namespace

void Log::Write(std::string_view line) {
  if (gEcho) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (auto& l = Listener()) l(line);
}

void Log::SetListener(std::function<void(std::string_view)> listener) {
  Listener() = std::move(listener);
}
void Log::SetEcho(bool toStderr) {
  gEcho = toStderr;
}

}  // namespace engine
