#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/device/NetworkReachability.h"
#include "engine/device/WallClock.h"

namespace engine {

// The sim file's "device" section: {"network": "offline"|"wifi"|"mobile", "memoryMB": N,
// "wallClock": "2025-06-02T10:00:00", "decimalSeparator": "."|","}.
struct DeviceSim {
  NetworkReachability network = NetworkReachability::ReachableViaLocalAreaNetwork;
  int memoryMB = 4096;
  // Local time at clock 0 in seconds (see WallClock.h): 2025-06-02T10:00:00 unless the sim says otherwise.
  double wallClock = static_cast<double>(DaysFromCivil(2025, 6, 2)) * 86400.0 + 10 * 3600.0;
  char decimalSeparator = '.';
};

// Defaults for what the section leaves out. On an unknown key or a wrong type
// returns nullopt with one line in `error` ("device.network: expected ...").
std::optional<DeviceSim> ParseDeviceSim(const nlohmann::json& section, std::string& error);

}  // namespace engine
