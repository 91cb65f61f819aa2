/*
 * Reads the review section, whose one key decides whether a review request succeeds; an empty
 * object keeps the default.
 */
#include "sdk/ReviewSim.h"

namespace sdk {

std::optional<ReviewSim> ParseReviewSim(const nlohmann::json& section, std::string& error) {
  if (!section.is_object()) return error = "review: expected an object", std::nullopt;
  ReviewSim sim;
  for (auto it = section.begin(); it != section.end(); ++it) {
    if (it.key() != "request") return error = "review: unknown key \"" + it.key() + "\"", std::nullopt;
    // A value that is not a text is refused here as well, since it equals neither word.
    if (*it != "ok" && *it != "error") return error = "review.request: expected \"ok\" or \"error\"", std::nullopt;
    sim.requestSucceeds = *it == "ok";
  }
  return sim;
}

}  // namespace sdk
