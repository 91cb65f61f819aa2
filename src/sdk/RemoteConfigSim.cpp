/*
 * Reads the remote-config section into a RemoteConfigSim that starts with its defaults, so a key
 * left out keeps its default. Keys are handled one by one in a single loop, and the first unknown
 * key or bad value returns nullopt with a message naming it, dropping what was read so far.
 */
#include "sdk/RemoteConfigSim.h"

namespace sdk {

std::optional<RemoteConfigSim> ParseRemoteConfigSim(const nlohmann::json& section, std::string& error) {
  if (!section.is_object()) return error = "remoteConfig: expected an object", std::nullopt;
  RemoteConfigSim sim;
  for (auto it = section.begin(); it != section.end(); ++it) {
    const std::string& key = it.key();
    if (key == "dependency") {
      // A value that is not a text matches neither word and is refused by the same test.
      if (*it != "available" && *it != "unavailable")
        return error = "remoteConfig.dependency: expected \"available\" or \"unavailable\"", std::nullopt;
      sim.dependencyAvailable = *it == "available";
    } else if (key == "fetch") {
      if (*it == "success")
        sim.fetch = RemoteConfigSim::Fetch::Success;
      else if (*it == "notSuccess")
        sim.fetch = RemoteConfigSim::Fetch::NotSuccess;
      else if (*it == "faulted")
        sim.fetch = RemoteConfigSim::Fetch::Faulted;
      else
        return error = "remoteConfig.fetch: expected \"success\", \"notSuccess\" or \"faulted\"", std::nullopt;
    } else if (key == "delay") {
      // The type is tested before get<double>(), which would throw on a text.
      if (!it->is_number() || it->get<double>() < 0.0)
        return error = "remoteConfig.delay: expected a number of at least 0", std::nullopt;
      sim.delay = it->get<double>();
    } else if (key == "values") {
      if (!it->is_object()) return error = "remoteConfig.values: expected an object", std::nullopt;
      // The number 12 is stored as the text "12" and true as "true"; null, lists and nested
      // objects are refused.
      for (auto v = it->begin(); v != it->end(); ++v) {
        // The server keeps every value as text; a number is served as it is written.
        if (v->is_string())
          sim.values[v.key()] = v->get<std::string>();
        else if (v->is_number() || v->is_boolean())
          sim.values[v.key()] = v->dump();
        else
          return error = "remoteConfig.values." + v.key() + ": expected a text, a number or true/false", std::nullopt;
      }
    } else {
      return error = "remoteConfig: unknown key \"" + key + "\"", std::nullopt;
    }
  }
  return sim;
}

}  // namespace sdk
