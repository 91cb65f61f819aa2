#pragma once
#include <string>

#include "engine/automation/Scenario.h"

namespace engine {

class Device;
class Trace;

// Scenario events {"t": 4, "clock": "+3h59m"} (or a number of seconds): checked when
// the scenario loads (one line in `error` naming the file and the event).
bool CheckClockEvents(const Scenario& scenario, const std::string& file, std::string& error);
// Moves the device's wall clock forward when it is a clock event and records
// {"type":"clock","wall":…} with the new time; returns whether it was one.
bool ApplyClockEvent(const ScenarioEvent& event, Device& device, Trace* trace);

}  // namespace engine
