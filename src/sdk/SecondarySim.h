#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "sdk/MediationSim.h"
#include "sdk/SecondaryAdSdk.h"

namespace sdk {

// How the secondary network's stand-in answers for one format: the mediation's
// keys but its revenue ones, and what an impression pays.
struct SecondaryFormatSim : FormatSim {
  int64_t micros = 1000;  // paid per impression, in millionths of the currency
  std::string currency = "USD";
  std::vector<bool> showable{true};  // per can-show question of a held ad
};

// The sim file's "secondary" section:
// {"init": "ok"|"never", "initDelay": 0.5, "banner"|"interstitial"|"rewarded"|"appOpen": {...}}.
struct SecondarySim {
  bool initializes = true;
  double initDelay = 0.5;
  std::array<SecondaryFormatSim, kSecondaryFormatCount> formats;

  const SecondaryFormatSim& of(SecondaryFormat format) const { return formats[static_cast<size_t>(format)]; }
};

// The section's key of a format: "banner", "interstitial", "rewarded", "appOpen".
const char* SimKey(SecondaryFormat format);

// Defaults for what the section leaves out. On an unknown key or a wrong type
// returns nullopt with one line in `error` ("secondary.appOpen.micros: expected ...").
std::optional<SecondarySim> ParseSecondarySim(const nlohmann::json& section, std::string& error);

}  // namespace sdk
