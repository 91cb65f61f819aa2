#include "engine/device/SystemDevice.h"

#include <SDL.h>

#include "engine/automation/Trace.h"
#include "engine/core/Log.h"
#include "engine/device/DefaultRoute.h"

namespace engine {

int SystemDevice::systemMemorySize() const { return SDL_GetSystemRAM(); }

void SystemDevice::OpenURL(const std::string& url) {
  if (trace_) trace_->Write("url", {{"url", url}});
  if (SDL_OpenURL(url.c_str()) != 0) Log::Write("OpenURL " + url + ": " + SDL_GetError());
}

NetworkReachability SystemDevice::QueryNetwork() const {
  return SystemHasDefaultRoute() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                 : NetworkReachability::NotReachable;
}

}  // namespace engine
