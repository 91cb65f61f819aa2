/*
 * Checks and applies the network changes a scenario scripts. Both functions read the event's raw
 * JSON through ParseNetworkName, so they accept the same names.
 */
#include "engine/device/NetworkEvents.h"

#include "engine/automation/Trace.h"
#include "engine/device/Device.h"

namespace engine {

bool CheckNetworkEvents(const Scenario& scenario, const std::string& file, std::string& error) {
  for (size_t i = 0; i < scenario.events.size(); ++i) {
    const auto& raw = scenario.events[i].raw;
    // Tested first because operator[] on a const JSON object requires the key to exist. Events
    // without it pass unchecked.
    if (!raw.contains("network")) continue;
    const auto& value = raw["network"];
    if (!value.is_string() || !ParseNetworkName(value.get<std::string>())) {
      error = file + ": event " + std::to_string(i) + ": network: expected \"offline\", \"wifi\" or \"mobile\"";
      return false;
    }
  }
  return true;
}

bool ApplyNetworkEvent(const ScenarioEvent& event, Device& device, Trace* trace) {
  if (!event.raw.contains("network") || !event.raw["network"].is_string()) return false;
  const std::string name = event.raw["network"].get<std::string>();
  const auto network = ParseNetworkName(name);
  if (!network) return false;
  device.ScriptNetwork(*network);
  // Written only after the name has parsed, so a rejected event leaves no entry.
  if (trace) trace->Write("network", {{"state", name}});
  return true;
}

}  // namespace engine
