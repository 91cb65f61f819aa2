#include "engine/device/SystemDevice.h"

#include <SDL.h>

#include <locale>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/automation/Trace.h"
#include "engine/core/Log.h"
#include "engine/device/DefaultRoute.h"
#include "engine/device/WallClock.h"

namespace engine {

#ifdef __EMSCRIPTEN__
// The browser's figure (in GB, coarse) where it gives one, else a mid-range phone's: never the
// wasm heap, whose small size would read as a weak device.
int SystemDevice::systemMemorySize() const {
  return EM_ASM_INT(return navigator.deviceMemory > 0 ? Math.round(navigator.deviceMemory * 1024) : 4096;);
}
#else
int SystemDevice::systemMemorySize() const {
  return SDL_GetSystemRAM();
}
#endif

char SystemDevice::decimalSeparator() const {
  try {
    // The environment's locale, read without making it the process's: the game's own texts keep '.'.
    const char point = std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
    return point == ',' ? ',' : '.';
  } catch (const std::runtime_error&) {  // a locale the system does not have
    return '.';
  }
}

void SystemDevice::OpenURL(const std::string& url) {
  if (trace_) trace_->Write("url", {{"url", url}});
  if (SDL_OpenURL(url.c_str()) != 0) Log::Write("OpenURL " + url + ": " + SDL_GetError());
}

NetworkReachability SystemDevice::QueryNetwork() const {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT(return navigator.onLine ? 1 : 0;) ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                      : NetworkReachability::NotReachable;
#else
  return SystemHasDefaultRoute() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                 : NetworkReachability::NotReachable;
#endif
}

double SystemDevice::QueryWallClock() const {
  return SystemLocalTime();
}

}  // namespace engine
