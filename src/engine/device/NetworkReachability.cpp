/*
 * Maps reachability values to their text names and back. Parsing compares against NetworkName
 * itself, so the spellings live in one place; matching is exact and case-sensitive.
 */
#include "engine/device/NetworkReachability.h"

namespace engine {

const char* NetworkName(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable:
      return "offline";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
      return "mobile";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
      return "wifi";
  }
  return "";
}

std::optional<NetworkReachability> ParseNetworkName(std::string_view name) {
  // A new enum value must be added to this list too, or its name will not parse.
  for (auto r : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                 NetworkReachability::ReachableViaLocalAreaNetwork})
    if (name == NetworkName(r)) return r;
  return std::nullopt;
}

}  // namespace engine
