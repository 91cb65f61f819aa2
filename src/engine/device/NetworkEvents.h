#pragma once
#include <string>

#include "engine/automation/Scenario.h"

namespace engine {

class Device;

// Scenario events {"t": 4, "network": "offline"|"wifi"|"mobile"}: checked when
// the scenario loads (one line in `error` naming the file and the event).
bool CheckNetworkEvents(const Scenario& scenario, const std::string& file, std::string& error);
// Applies the event to the device when it is a network event; returns whether it was one.
bool ApplyNetworkEvent(const ScenarioEvent& event, Device& device);

}  // namespace engine
