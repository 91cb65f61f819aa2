/*
 * Records each requested pulse as a count, as the latest request and, if there is a trace, as one
 * entry in it; no device is driven here.
 */
#include "sdk/HapticsSdk.h"

#include "engine/automation/Trace.h"

namespace sdk {

const char* HapticsSdk::Name(Preset preset) {
  switch (preset) {
    case Preset::RigidImpact:
      return "rigid";
    case Preset::Success:
      return "success";
    case Preset::Selection:
      return "selection";
    case Preset::Failure:
      return "failure";
    case Preset::Warning:
      return "warning";
  }
  // Reached only with a value outside the enum, such as a cast integer.
  return "";
}

void HapticsSdk::PlayPreset(Preset preset, bool fallbackToVibrate, bool controllerRumble) {
  ++pulses_;
  last_ = {preset, fallbackToVibrate, controllerRumble};
  if (trace_) trace_->Write("haptic", {{"preset", Name(preset)}});
}

}  // namespace sdk
