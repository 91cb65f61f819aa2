/*
 * Writes opened addresses to the trace; a null trace makes this a no-op.
 */
#include "engine/device/SimulatedDevice.h"

#include "engine/automation/Trace.h"

namespace engine {

void SimulatedDevice::OpenURL(const std::string& url) {
  if (trace_) trace_->Write("url", {{"url", url}});
}

}  // namespace engine
