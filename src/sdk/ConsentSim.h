#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// The sim file's "consent" section: how the consent-management stand-in answers.
// The form shows once per string of `purposes`: each dismissal stores the next
// one as the TCF purpose consents, and consent stays required while any remain.
struct ConsentSim {
  bool required = false;
  bool formAvailable = true;
  std::vector<std::string> purposes{"11111111111"};
  bool updateError = false;
  bool loadError = false;
  bool dismissError = false;
  // Headless only: how long the form shows before the sim dismisses it (a scenario may sooner).
  double dismissSeconds = 2.0;
};

// Defaults for what the section leaves out. On an unknown key or a wrong type
// returns nullopt with one line in `error` ("consent.purposes: expected ...").
std::optional<ConsentSim> ParseConsentSim(const nlohmann::json& section, std::string& error);

}  // namespace sdk
