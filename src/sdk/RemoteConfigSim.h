#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace sdk {

// The sim file's "remoteConfig" section: {"dependency": "available"|"unavailable",
// "fetch": "success"|"notSuccess"|"faulted", "delay": 0.5, "values": {KEY: text|number|bool}}.
struct RemoteConfigSim {
  enum class Fetch { Success, NotSuccess, Faulted };
  bool dependencyAvailable = true;
  Fetch fetch = Fetch::Success;
  double delay = 0.5;                         // seconds from each asynchronous call to its answer
  std::map<std::string, std::string> values;  // what the server serves, as texts; none by default
};

// Defaults for what the section leaves out. On an unknown key or a wrong type
// returns nullopt with one line in `error` ("remoteConfig.fetch: expected ...").
std::optional<RemoteConfigSim> ParseRemoteConfigSim(const nlohmann::json& section, std::string& error);

}  // namespace sdk
