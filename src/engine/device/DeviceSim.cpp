/*
 * Builds the device settings of a simulated run from JSON. Parsing starts with a default DeviceSim
 * and lets each key overwrite one field, so an empty object yields the defaults. The first bad key
 * or value ends it with a message and no partial result.
 */
#include "engine/device/DeviceSim.h"

#include "engine/device/WallClock.h"

namespace engine {

std::optional<DeviceSim> ParseDeviceSim(const nlohmann::json& section, std::string& error) {
  if (!section.is_object()) return error = "device: expected an object", std::nullopt;
  DeviceSim sim;
  for (auto it = section.begin(); it != section.end(); ++it) {
    const std::string& key = it.key();
    if (key == "network") {
      const auto network = it->is_string() ? ParseNetworkName(it->get<std::string>()) : std::nullopt;
      if (!network) return error = "device.network: expected \"offline\", \"wifi\" or \"mobile\"", std::nullopt;
      sim.network = *network;
    } else if (key == "memoryMB") {
      // The range is checked as long long before the narrowing to int: 1 << 30 itself passes, one
      // more is refused.
      if (!it->is_number_integer() || it->get<long long>() <= 0 || it->get<long long>() > 1 << 30)
        return error = "device.memoryMB: expected a whole number of megabytes above 0", std::nullopt;
      sim.memoryMB = it->get<int>();
    } else if (key == "decimalSeparator") {
      // A value that is not a string equals neither literal, so the string read below always has
      // exactly one character.
      if (*it != "." && *it != ",") return error = "device.decimalSeparator: expected \".\" or \",\"", std::nullopt;
      sim.decimalSeparator = it->get<std::string>()[0];
    } else if (key == "wallClock") {
      const auto wall = it->is_string() ? ParseLocalDateTime(it->get<std::string>()) : std::nullopt;
      if (!wall)
        return error = "device.wallClock: expected a local date and time like \"2025-06-02T10:00:00\"", std::nullopt;
      sim.wallClock = *wall;
    } else {
      return error = "device: unknown key \"" + key + "\"", std::nullopt;
    }
  }
  return sim;
}

}  // namespace engine
