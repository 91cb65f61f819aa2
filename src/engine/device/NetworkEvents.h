#pragma once
#include <string>

#include "engine/automation/Scenario.h"

namespace engine {

class Device;
class Trace;

// Scenario events {"t": 4, "network": "offline"|"wifi"|"mobile"}: checked when
// the scenario loads (one line in `error` naming the file and the event).
bool CheckNetworkEvents(const Scenario& scenario, const std::string& file, std::string& error);
// Applies the event to the device when it is a network event and records
// {"type":"network","state":…}; returns whether it was one.
bool ApplyNetworkEvent(const ScenarioEvent& event, Device& device, Trace* trace);

}  // namespace engine
