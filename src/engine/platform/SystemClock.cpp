/*
 * Wraps SDL's performance counter, sleep and preference folder.
 */
#include "engine/platform/SystemClock.h"

#include <SDL.h>

namespace engine {

double PerformanceSeconds() {
  // Read once, as the counter's frequency stays fixed while the program runs.
  static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void Delay(double seconds) {
  // The cast drops fractions: 0.0025 s sleeps for 2 ms.
  if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

std::string PrefPath(const std::string& organisation, const std::string& application) {
  char* pref = SDL_GetPrefPath(organisation.c_str(), application.c_str());
  std::string dir = pref ? pref : ".";
  SDL_free(pref);
  return dir;
}

}  // namespace engine
