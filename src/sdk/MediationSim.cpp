#include "sdk/MediationSim.h"

namespace sdk {

namespace {

using json = nlohmann::json;

// A number of seconds (or dollars) of at least 0.
bool ReadAmount(const json& j, double& out) {
  // The type test must come first, because get<double>() throws on a value that is not a number.
  if (!j.is_number() || j.get<double>() < 0.0) return false;
  out = j.get<double>();
  return true;
}

// true | false | P in 0..1, or a non-empty list of them.
bool ReadFill(const json& j, std::vector<double>& out) {
  // Each return assigns p and then, through the comma operator, yields true; true reads as 1.0 and
  // false as 0.0.
  auto one = [](const json& v, double& p) {
    if (v.is_boolean()) return p = v.get<bool>() ? 1.0 : 0.0, true;
    if (v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 1.0) return p = v.get<double>(), true;
    return false;
  };
  // Gathered aside, so that a bad entry late in a list leaves out as it was.
  std::vector<double> values;
  if (j.is_array()) {
    // The last entry repeats for later attempts, so a list needs at least one.
    if (j.empty()) return false;
    for (const auto& v : j) {
      double p = 0.0;
      if (!one(v, p)) return false;
      values.push_back(p);
    }
  } else {
    double p = 0.0;
    if (!one(j, p)) return false;
    values.push_back(p);
  }
  out = std::move(values);
  return true;
}

}  // namespace

bool ReadSimFlags(const json& j, std::vector<bool>& out) {
  std::vector<bool> values;
  if (j.is_boolean())
    values.push_back(j.get<bool>());
  else if (j.is_array() && !j.empty())
    for (const auto& v : j) {
      // Numbers are refused here, unlike in ReadFill: a display outcome is yes or no, with no
      // probability.
      if (!v.is_boolean()) return false;
      values.push_back(v.get<bool>());
    }
  else
    return false;
  out = std::move(values);
  return true;
}

// Writes straight into f, so after a failure f may hold the keys read before the bad one and the
// caller should discard it.
bool ParseFormatSim(const json& j, const std::string& where, FormatSim& f, std::string& error) {
  if (!j.is_object()) return error = where + ": expected an object", false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const std::string at = where + "." + key;
    // Each branch below either stores its value or sets error and leaves ok false; the comma
    // expressions do both in one step.
    bool ok = true;
    if (key == "fill")
      ok =
          ReadFill(*it, f.fill) || (error = at + ": expected true, false, a probability 0..1 or a list of them", false);
    else if (key == "display")
      ok = ReadSimFlags(*it, f.display) || (error = at + ": expected true, false or a list of them", false);
    else if (key == "loadDelay" || key == "showSeconds" || key == "refreshSeconds" || key == "revenue") {
      // The chain yields a reference to the chosen field, so ReadAmount writes it in place;
      // revenue is what remains once the other three names are ruled out.
      double& target = key == "loadDelay"        ? f.loadDelay
                       : key == "showSeconds"    ? f.showSeconds
                       : key == "refreshSeconds" ? f.refreshSeconds
                                                 : f.revenue;
      ok = ReadAmount(*it, target) || (error = at + ": expected a number of at least 0", false);
      // ReadAmount accepts 0, but a refresh interval has to be above it.
      if (ok && key == "refreshSeconds" && target <= 0.0) ok = (error = at + ": expected a number above 0", false);
    } else if (key == "viewer") {
      if (*it == "complete" || *it == "close")
        f.viewerCompletes = *it == "complete";
      else
        ok = (error = at + ": expected \"complete\" or \"close\"", false);
    } else if (key == "networkName" || key == "formatLabel") {
      if (it->is_string())
        (key == "networkName" ? f.networkName : f.formatLabel) = it->get<std::string>();
      else
        ok = (error = at + ": expected a text", false);
    } else {
      return error = where + ": unknown key \"" + key + "\"", false;
    }
    if (!ok) return false;
  }
  return true;
}

MediationSim::MediationSim() {
  // In the order of AdFormat, since the loop uses the enum's value as the index; a new format
  // needs its label at the same place.
  const char* labels[] = {"INTER", "REWARDED", "BANNER", "MREC"};
  for (int i = 0; i < kAdFormatCount; ++i) formats[i].formatLabel = labels[i];
}

std::optional<MediationSim> ParseMediationSim(const nlohmann::json& section, std::string& error) {
  if (!section.is_object()) return error = "mediation: expected an object", std::nullopt;
  MediationSim sim;
  for (auto it = section.begin(); it != section.end(); ++it) {
    const std::string& key = it.key();
    if (key == "init") {
      // A JSON value of another type compares unequal to both texts, so a number or null ends in
      // this error too.
      if (*it != "ok" && *it != "never") return error = "mediation.init: expected \"ok\" or \"never\"", std::nullopt;
      sim.initializes = *it == "ok";
      continue;
    }
    if (key == "initDelay") {
      if (!ReadAmount(*it, sim.initDelay))
        return error = "mediation.initDelay: expected a number of at least 0", std::nullopt;
      continue;
    }
    bool known = false;
    for (int f = 0; f < kAdFormatCount; ++f) {
      // The format names double as section keys, so the position of the match is also the index
      // into formats.
      if (key != MediationSdk::Name(static_cast<AdFormat>(f))) continue;
      known = true;
      if (!ParseFormatSim(*it, "mediation." + key, sim.formats[f], error)) return std::nullopt;
    }
    if (!known) return error = "mediation: unknown key \"" + key + "\"", std::nullopt;
  }
  return sim;
}

}  // namespace sdk
