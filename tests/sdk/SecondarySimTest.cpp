/*
 * Parses secondary sections from JSON, checking the fields of a good one and the error prefixes of
 * bad ones. The good section fills only the app-open format, so the banner can show the defaults.
 * The bad ones cover values out of range, wrong types, empty lists or texts, and unknown keys at
 * both the top level and inside a format.
 */
#include <gtest/gtest.h>

#include <string>

#include "sdk/SecondarySim.h"

namespace {

TEST(SecondarySim, ReadsEveryKeyAndNamesTheKeyOfABadOne) {
  std::string error;
  auto sim = sdk::ParseSecondarySim(nlohmann::json::parse(R"({"init": "never", "initDelay": 2,
      "appOpen": {"fill": [false, true], "display": false, "viewer": "close", "showSeconds": 3, "loadDelay": 0,
                  "refreshSeconds": 10, "micros": 2500, "currency": "EUR", "showable": [false, true]}})"),
                                    error);
  ASSERT_TRUE(sim) << error;
  EXPECT_FALSE(sim->initializes);
  EXPECT_EQ(sim->initDelay, 2.0);
  const auto& appOpen = sim->of(sdk::SecondaryFormat::AppOpen);
  EXPECT_EQ(appOpen.fill, (std::vector<double>{0.0, 1.0}));
  // A single boolean is accepted in place of a list and becomes a list of one entry.
  EXPECT_EQ(appOpen.display, (std::vector<bool>{false}));
  EXPECT_FALSE(appOpen.viewerCompletes);
  EXPECT_EQ(appOpen.showSeconds, 3.0);
  // Micros are whole and not negative: 2500 is taken, while 1.5 and -1 are refused in the table
  // below.
  EXPECT_EQ(appOpen.micros, 2500);
  EXPECT_EQ(appOpen.currency, "EUR");
  EXPECT_EQ(appOpen.showable, (std::vector<bool>{false, true}));
  const auto& banner = sim->of(sdk::SecondaryFormat::Banner);  // untouched formats keep their defaults
  EXPECT_EQ(banner.micros, 1000);
  EXPECT_EQ(banner.currency, "USD");
  EXPECT_EQ(banner.showable, (std::vector<bool>{true}));
  EXPECT_EQ(banner.refreshSeconds, 30.0);

  const struct {
    const char* section;
    // Only the start of the message. Key names must match exactly, so app_open is unknown although
    // appOpen is read above.
    const char* expected;
  } kBad[] = {
      {R"({"init": "later"})", "secondary.init: expected"},
      {R"({"initDelay": -1})", "secondary.initDelay: expected"},
      {R"({"mrec": {}})", "secondary: unknown key \"mrec\""},
      {R"({"app_open": {}})", "secondary: unknown key \"app_open\""},
      {R"({"banner": {"micros": 1.5}})", "secondary.banner.micros: expected"},
      {R"({"banner": {"micros": -1}})", "secondary.banner.micros: expected"},
      {R"({"rewarded": {"currency": ""}})", "secondary.rewarded.currency: expected"},
      {R"({"rewarded": {"showable": []}})", "secondary.rewarded.showable: expected"},
      {R"({"interstitial": {"revenue": 0.01}})", "secondary.interstitial: unknown key \"revenue\""},
      {R"({"interstitial": {"fill": 2}})", "secondary.interstitial.fill: expected"},
      {R"({"interstitial": {"viewer": "skip"}})", "secondary.interstitial.viewer: expected"},
      {R"({"interstitial": []})", "secondary.interstitial: expected an object"},
      {R"([])", "secondary: expected an object"},
  };
  for (const auto& c : kBad) {
    std::string why;
    EXPECT_FALSE(sdk::ParseSecondarySim(nlohmann::json::parse(c.section), why)) << c.section;
    // The match is tried at position 0 only, so the message must begin with the expected path.
    EXPECT_EQ(why.rfind(c.expected, 0), 0u) << why;
  }
}

}  // namespace
