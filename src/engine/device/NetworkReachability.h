#pragma once
#include <optional>
#include <string_view>

namespace engine {

// How the device reaches the internet, as the platform reports it. Only
// NotReachable counts as offline.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The automation names: "offline", "mobile", "wifi".
const char* NetworkName(NetworkReachability reachability);
std::optional<NetworkReachability> ParseNetworkName(std::string_view name);

}  // namespace engine
