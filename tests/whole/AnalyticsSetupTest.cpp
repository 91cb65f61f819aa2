/*
 * Runs the whole game under the harness and checks how analytics settings take effect: the
 * test-mode switch, the simulated remote config with the device's number format, and the analytics
 * file. Evidence comes from the trace records, from game state after start-up, and from the file
 * in the data folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "GameHarness.h"
#include "game/ads/AdsGapTimer.h"
#include "game/analytics/FirebaseManager.h"

namespace {

using Json = GameHarness::Json;

// Keeps the event and sdk records of the four analytics-side names in their order, so the result
// can be compared directly with the file.
std::vector<Json> AnalyticsSide(const std::vector<Json>& records) {
  std::vector<Json> out;
  for (const auto& r : records) {
    const std::string sdk = r.value("sdk", "");
    if ((r["type"] == "event" || r["type"] == "sdk") &&
        (sdk == "analytics" || sdk == "attribution" || sdk == "revenue" || sdk == "events"))
      out.push_back(r);
  }
  return out;
}

TEST(AnalyticsSetup, QaModeIsTheConfiguredTestModeThatAnOverrideSwitches) {
  for (const bool testMode : {false, true}) {
    GameHarness::Setup setup;
    if (testMode)
      setup.overrides.push_back({"PersistentManagers/FirebaseManager", "FirebaseManager", "isTestMode", true});
    GameHarness game(setup);
    game.RunUntil(6);
    int qa = 0;
    for (const auto& r : game.Records("sdk")) qa += r.value("id", "") == "QA_Tarn";
    for (const auto& r : game.Records("event")) qa += r.value("name", "") == "qa_ping";
    // Test mode must leave exactly two marks, one record with the QA id and one qa_ping event;
    // without it there are none.
    EXPECT_EQ(qa, testMode ? 2 : 0) << (testMode ? "test mode" : "as configured");
  }
}

TEST(AnalyticsSetup, TheSimsNumberFormatAndServedValuesReachTheThresholdAndTheGap) {
  GameHarness::Setup setup;
  setup.sim = R"({"device": {"decimalSeparator": ","},
                  "remoteConfig": {"values": {"adtimer": 30, "custom_rev": "0,05"}}})";
  GameHarness game(setup);
  game.RunUntil(7);
  // The served text "0,05" gives 0.05 only when the comma is read as the decimal separator.
  EXPECT_EQ(game::FirebaseManager::revenue_maxValue, 0.05);
  ASSERT_TRUE(game::AdsGapTimer::instance);
  EXPECT_EQ(game::AdsGapTimer::instance->timeLeft, 30.f);
}

TEST(AnalyticsSetup, TheDataFoldersAnalyticsFileHoldsTheTracesAnalyticsRecordsInOrder) {
  GameHarness::Setup setup;
  setup.autopilot = true;
  GameHarness game(setup);
  game.RunUntil(30);
  std::ifstream in(game.dataDir() / "analytics.jsonl");
  std::vector<Json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  const auto traced = AnalyticsSide(game.records);
  // Rules out a pass in which both lists are empty or nearly so.
  ASSERT_GT(traced.size(), 10u);
  EXPECT_EQ(lines, traced);
}

}  // namespace
