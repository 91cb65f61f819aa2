/*
 * Checks and applies the wall-clock jumps a scenario scripts. Both functions rely on
 * ParseClockJump, so they accept the same values.
 */
#include "engine/device/WallClockEvents.h"

#include "engine/automation/Trace.h"
#include "engine/device/Device.h"
#include "engine/device/WallClock.h"

namespace engine {

bool CheckClockEvents(const Scenario& scenario, const std::string& file, std::string& error) {
  for (size_t i = 0; i < scenario.events.size(); ++i) {
    const auto& raw = scenario.events[i].raw;
    if (raw.contains("clock") && !ParseClockJump(raw["clock"])) {
      error = file + ": event " + std::to_string(i) +
              ": clock: expected \"+NhNmNs\" (any part optional) or a number of seconds of at least 0";
      return false;
    }
  }
  return true;
}

bool ApplyClockEvent(const ScenarioEvent& event, Device& device, Trace* trace) {
  if (!event.raw.contains("clock")) return false;
  // "+3h59m" becomes 3 × 3600 + 59 × 60 = 14340 seconds.
  const auto jump = ParseClockJump(event.raw["clock"]);
  if (!jump) return false;
  device.JumpWallClock(*jump);
  // The clock is read after the jump, so the entry holds the new time, cut to whole seconds.
  if (trace) trace->Write("clock", {{"wall", FormatLocalDateTime(device.wallClock())}});
  return true;
}

}  // namespace engine
