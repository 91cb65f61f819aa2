/*
 * Reads the consent section of a sim file into a ConsentSim, starting from the defaults and
 * overwriting what the section names. The first bad entry ends the parse with one line in `error`.
 */
#include "sdk/ConsentSim.h"

namespace sdk {

std::optional<ConsentSim> ParseConsentSim(const nlohmann::json& section, std::string& error) {
  // The comma operator sets `error` first and then returns nullopt; the checks below do the same.
  if (!section.is_object()) return error = "consent: expected an object", std::nullopt;
  ConsentSim sim;
  for (auto it = section.begin(); it != section.end(); ++it) {
    const std::string& key = it.key();
    const std::string at = "consent." + key;
    // Maps the key to the flag it sets; null means the key is not one of the flags.
    bool* flag = key == "required"        ? &sim.required
                 : key == "formAvailable" ? &sim.formAvailable
                 : key == "updateError"   ? &sim.updateError
                 : key == "loadError"     ? &sim.loadError
                 : key == "dismissError"  ? &sim.dismissError
                                          : nullptr;
    if (flag) {
      if (!it->is_boolean()) return error = at + ": expected true or false", std::nullopt;
      *flag = it->get<bool>();
    } else if (key == "purposes") {
      if (!it->is_array() || it->empty()) return error = at + ": expected a list of texts", std::nullopt;
      // Gathered apart, so the given list replaces the default entry instead of adding to it.
      std::vector<std::string> purposes;
      for (const auto& p : *it) {
        if (!p.is_string()) return error = at + ": expected a list of texts", std::nullopt;
        purposes.push_back(p.get<std::string>());
      }
      sim.purposes = std::move(purposes);
    } else if (key == "dismissSeconds") {
      if (!it->is_number() || it->get<double>() < 0.0)
        return error = at + ": expected a number of at least 0", std::nullopt;
      sim.dismissSeconds = it->get<double>();
    } else {
      return error = "consent: unknown key \"" + key + "\"", std::nullopt;
    }
  }
  return sim;
}

}  // namespace sdk
