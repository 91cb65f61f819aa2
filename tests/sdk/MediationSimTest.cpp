/*
 * Parses mediation sections from JSON and checks the result for a good one and the error text for
 * bad ones. The good section sets top-level keys and one format, which shows that values land in
 * that format while another keeps its defaults. Each bad section has one fault, and its message
 * must start with the path to it, such as mediation.banner.fill.
 */
#include <gtest/gtest.h>

#include <string>

#include "sdk/MediationSim.h"

namespace {

TEST(MediationSim, ReadsEveryKeyAndNamesTheKeyOfABadOne) {
  std::string error;
  auto sim = sdk::ParseMediationSim(nlohmann::json::parse(R"({"init": "never", "initDelay": 2,
      "rewarded": {"fill": [false, 0.5, true], "display": [true, false], "viewer": "close", "showSeconds": 7,
                   "loadDelay": 0, "refreshSeconds": 10, "revenue": 0.02, "networkName": "X", "formatLabel": "RV"}})"),
                                    error);
  ASSERT_TRUE(sim) << error;
  EXPECT_FALSE(sim->initializes);
  EXPECT_EQ(sim->initDelay, 2.0);
  const auto& rewarded = sim->of(sdk::AdFormat::Rewarded);
  // Fill entries may be booleans or numbers and end up as numbers: false becomes 0.0, 0.5 stays,
  // and true becomes 1.0.
  EXPECT_EQ(rewarded.fill, (std::vector<double>{0.0, 0.5, 1.0}));
  EXPECT_EQ(rewarded.display, (std::vector<bool>{true, false}));
  EXPECT_FALSE(rewarded.viewerCompletes);
  EXPECT_EQ(rewarded.formatLabel, "RV");
  EXPECT_EQ(sim->of(sdk::AdFormat::Banner).formatLabel, "BANNER");  // untouched formats keep their defaults
  EXPECT_EQ(sim->of(sdk::AdFormat::Banner).fill, (std::vector<double>{1.0}));

  const struct {
    const char* section;
    const char* expected;
  } kBad[] = {
      {R"({"init": true})", "mediation.init: expected"},
      {R"({"video": {}})", "mediation: unknown key \"video\""},
      {R"({"banner": {"fill": 2}})", "mediation.banner.fill: expected"},
      {R"({"banner": {"fill": []}})", "mediation.banner.fill: expected"},
      {R"({"mrec": {"display": "yes"}})", "mediation.mrec.display: expected"},
      {R"({"interstitial": {"viewer": "skip"}})", "mediation.interstitial.viewer: expected"},
      {R"({"interstitial": {"showSeconds": -1}})", "mediation.interstitial.showSeconds: expected"},
      {R"({"interstitial": {"refreshSeconds": 0}})", "mediation.interstitial.refreshSeconds: expected"},
      {R"({"interstitial": {"colour": 1}})", "mediation.interstitial: unknown key \"colour\""},
      {R"([])", "mediation: expected an object"},
  };
  for (const auto& c : kBad) {
    std::string why;
    EXPECT_FALSE(sdk::ParseMediationSim(nlohmann::json::parse(c.section), why)) << c.section;
    // rfind with position 0 can match only at the start, so this is a prefix test and the wording
    // after "expected" is free to change.
    EXPECT_EQ(why.rfind(c.expected, 0), 0u) << why;
  }
}

}  // namespace
