#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace sdk {

// The sim file's "review" section: {"request": "ok"|"error"}, whether the
// store grants the review flow (default "ok").
struct ReviewSim {
  bool requestSucceeds = true;
};

// On an unknown key or a wrong value returns nullopt with one line in `error`.
std::optional<ReviewSim> ParseReviewSim(const nlohmann::json& section, std::string& error);

}  // namespace sdk
