/*
 * Feeds JSON sections to the consent and review parsers and checks both ways they answer: a filled
 * result for a good section, or no result and a message for a bad one. The good sections cover
 * given values and the defaults for keys left out. The bad ones share one table, and their
 * messages start with the section's name, followed by the key where a single value is at fault.
 */
#include <gtest/gtest.h>

#include <string>

#include "sdk/ConsentSim.h"
#include "sdk/ReviewSim.h"

namespace {

TEST(ConsentAndReviewSim, ReadEveryKeyAndNameTheKeyOfABadOne) {
  std::string error;
  auto consent = sdk::ParseConsentSim(nlohmann::json::parse(R"({"required": true, "formAvailable": false,
      "purposes": ["11110010110", ""], "updateError": true, "loadError": true, "dismissError": true,
      "dismissSeconds": 0.5})"),
                                      error);
  ASSERT_TRUE(consent) << error;
  EXPECT_TRUE(consent->required);
  EXPECT_FALSE(consent->formAvailable);
  // An empty text is a valid entry, while an empty list is refused in the table below.
  EXPECT_EQ(consent->purposes, (std::vector<std::string>{"11110010110", ""}));
  EXPECT_TRUE(consent->updateError && consent->loadError && consent->dismissError);
  EXPECT_EQ(consent->dismissSeconds, 0.5);
  const auto defaults = sdk::ParseConsentSim(nlohmann::json::object(), error);
  ASSERT_TRUE(defaults);
  EXPECT_FALSE(defaults->required);
  // Leaving the key out gives a list of one text, not an empty list.
  EXPECT_EQ(defaults->purposes, (std::vector<std::string>{"11111111111"}));
  auto review = sdk::ParseReviewSim(nlohmann::json::parse(R"({"request": "error"})"), error);
  ASSERT_TRUE(review) << error;
  EXPECT_FALSE(review->requestSucceeds);

  const struct {
    const char* section;
    // Picks the parser: true for ParseReviewSim, false for ParseConsentSim.
    bool review;
    const char* expected;
  } kBad[] = {
      {R"({"required": 1})", false, "consent.required: expected true or false"},
      {R"({"purposes": "11111111111"})", false, "consent.purposes: expected a list of texts"},
      {R"({"purposes": []})", false, "consent.purposes: expected a list of texts"},
      {R"({"purposes": [11111111111]})", false, "consent.purposes: expected a list of texts"},
      {R"({"dismissSeconds": -1})", false, "consent.dismissSeconds: expected a number of at least 0"},
      {R"({"form": true})", false, "consent: unknown key \"form\""},
      {R"([])", false, "consent: expected an object"},
      {R"({"request": "maybe"})", true, "review.request: expected \"ok\" or \"error\""},
      {R"({"launch": "ok"})", true, "review: unknown key \"launch\""},
  };
  for (const auto& c : kBad) {
    std::string why;
    const auto json = nlohmann::json::parse(c.section);
    const bool parsed =
        c.review ? sdk::ParseReviewSim(json, why).has_value() : sdk::ParseConsentSim(json, why).has_value();
    EXPECT_FALSE(parsed) << c.section;
    // The whole message is compared, so any rewording has to be repeated in the table.
    EXPECT_EQ(why, c.expected) << c.section;
  }
}

}  // namespace
