#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "sdk/MediationSdk.h"

namespace sdk {

// How the stand-in answers for one format. Lists give the outcome of the 1st,
// 2nd, ... attempt, and their last entry repeats.
struct FormatSim {
  std::vector<double> fill{1.0};    // per load: 1 fills, 0 does not, P fills with probability P
  double loadDelay = 1.0;           // seconds from a load to its answer
  std::vector<bool> display{true};  // per show: whether it displays
  double showSeconds = 5.0;         // how long a full-screen ad shows before the viewer ends it
  bool viewerCompletes = true;      // "complete": watched to the end; "close": closed before the end
  double refreshSeconds = 30.0;     // banners and medium rectangles load again this often
  double revenue = 0.001;           // US dollars per impression
  std::string networkName = "StandIn";
  std::string formatLabel;
};

// The sim file's "mediation" section:
// {"init": "ok"|"never", "initDelay": 0.5, "interstitial"|"rewarded"|"banner"|"mrec": {...}}.
struct MediationSim {
  bool initializes = true;
  double initDelay = 0.5;
  std::array<FormatSim, kAdFormatCount> formats;

  MediationSim();
  const FormatSim& of(AdFormat format) const { return formats[static_cast<size_t>(format)]; }
};

// The keys of one format shared by the ad SDK stand-ins ("mediation.banner" as `where`), into `f`.
bool ParseFormatSim(const nlohmann::json& j, const std::string& where, FormatSim& f, std::string& error);
// true | false | a non-empty list of them.
bool ReadSimFlags(const nlohmann::json& j, std::vector<bool>& out);

// Defaults for what the section leaves out. On an unknown key or a wrong type
// returns nullopt with one line in `error` ("mediation.banner.fill: expected ...").
std::optional<MediationSim> ParseMediationSim(const nlohmann::json& section, std::string& error);

}  // namespace sdk
