#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
std::function<void(const std::string&)>& Listener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}
bool gEcho = true;
}  // namespace

void Log::Write(const std::string& line) {
  if (gEcho) std::fprintf(stderr, "%s\n", line.c_str());
  if (auto& l = Listener()) l(line);
}

void Log::SetListener(std::function<void(const std::string&)> listener) {
  Listener() = std::move(listener);
}
void Log::SetEcho(bool toStderr) {
  gEcho = toStderr;
}

}  // namespace engine
