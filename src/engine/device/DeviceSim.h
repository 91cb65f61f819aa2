#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/device/NetworkReachability.h"

namespace engine {

// The sim file's "device" section: {"network": "offline"|"wifi"|"mobile", "memoryMB": N,
// "decimalSeparator": "."|","}.
struct DeviceSim {
  NetworkReachability network = NetworkReachability::ReachableViaLocalAreaNetwork;
  int memoryMB = 4096;
  char decimalSeparator = '.';
};

// Defaults for what the section leaves out. On an unknown key or a wrong type
// returns nullopt with one line in `error` ("device.network: expected ...").
std::optional<DeviceSim> ParseDeviceSim(const nlohmann::json& section, std::string& error);

}  // namespace engine
