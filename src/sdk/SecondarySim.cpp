/*
 * Turns the secondary network's section of a sim file into a SecondarySim. ParseSecondarySim walks
 * the section's keys and hands each format's object to ParseFormat, which reads the keys
 * particular to this network and leaves the rest to ParseFormatSim, the mediation's reader. The
 * first problem ends the parse with its dotted path in `error`, and the half-filled result is
 * dropped.
 */
#include "sdk/SecondarySim.h"

namespace sdk {

namespace {

using json = nlohmann::json;

bool ParseFormat(const json& j, const std::string& where, SecondaryFormatSim& f, std::string& error) {
  if (!j.is_object()) return error = where + ": expected an object", false;
  json shared = json::object();  // what the mediation's format reader takes
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const std::string at = where + "." + key;
    if (key == "micros") {
      // The test looks at how the number is written, not at its worth: 1000 passes, while 1000.0
      // is a float to the JSON library and is refused.
      if (!it->is_number_integer() || it->get<long long>() < 0)
        return error = at + ": expected a whole number of at least 0", false;
      f.micros = it->get<int64_t>();
    } else if (key == "currency") {
      if (!it->is_string() || it->get<std::string>().empty()) return error = at + ": expected a currency code", false;
      f.currency = it->get<std::string>();
    } else if (key == "showable") {
      if (!ReadSimFlags(*it, f.showable)) return error = at + ": expected true, false or a list of them", false;
    } else if (key == "revenue" || key == "networkName" || key == "formatLabel") {
      return error = where + ": unknown key \"" + key + "\"", false;  // this network pays in micros
    } else {
      shared[key] = *it;
    }
  }
  return ParseFormatSim(shared, where, f, error);
}

}  // namespace

const char* SimKey(SecondaryFormat format) {
  return format == SecondaryFormat::AppOpen ? "appOpen" : SecondaryAdSdk::Name(format);
}

std::optional<SecondarySim> ParseSecondarySim(const nlohmann::json& section, std::string& error) {
  if (!section.is_object()) return error = "secondary: expected an object", std::nullopt;
  SecondarySim sim;
  for (auto it = section.begin(); it != section.end(); ++it) {
    const std::string& key = it.key();
    if (key == "init") {
      // A value of another type compares unequal to both texts, so it gets the same message.
      if (*it != "ok" && *it != "never") return error = "secondary.init: expected \"ok\" or \"never\"", std::nullopt;
      sim.initializes = *it == "ok";
      continue;
    }
    if (key == "initDelay") {
      if (!it->is_number() || it->get<double>() < 0.0)
        return error = "secondary.initDelay: expected a number of at least 0", std::nullopt;
      sim.initDelay = it->get<double>();
      continue;
    }
    bool known = false;
    // Relies on the enumerators running from 0 to kSecondaryFormatCount - 1, as the same number
    // picks the slot that SecondarySim::of reads back.
    for (int f = 0; f < kSecondaryFormatCount; ++f) {
      if (key != SimKey(static_cast<SecondaryFormat>(f))) continue;
      known = true;
      if (!ParseFormat(*it, "secondary." + key, sim.formats[f], error)) return std::nullopt;
    }
    if (!known) return error = "secondary: unknown key \"" + key + "\"", std::nullopt;
  }
  return sim;
}

}  // namespace sdk
