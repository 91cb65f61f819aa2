#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BombDive.h"

// The interstitial placement as a player meets it: a level lost on a bomb by a
// scripted drag, then SKIP on the lose screen, with the stand-in ad SDK filling.
namespace {

using Json = GameHarness::Json;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kLevel8 = 7;  // the first level with bombs

GameHarness::Setup Level8(const Json& events) {
  GameHarness::Setup setup;
  setup.settings = {{"Level", kLevel8}, {"HasConsented", 1}};
  setup.events = events;
  return setup;
}

double FirstTime(const std::vector<Json>& records, const std::function<bool(const Json&)>& match, double after = -1) {
  for (const auto& r : records)
    if (r["t"].get<double>() > after && match(r)) return r["t"].get<double>();
  return -1.0;
}

TEST(InterstitialPacingTest, ASkipAfterTheGapShowsTheAdAndReloadsAfterThreeSecondsOfPlay) {
  constexpr double kSkip = 21.0;  // the gap of 20 s from the app's start has passed
  Json events = DiveOverTheBombs(Level8(Json::array()), 0.5);
  events.push_back({{"t", kSkip}, {"tap", "SkipButton"}});
  GameHarness game(Level8(events));
  game.RunUntil(kSkip + 12.0);
  const auto& r = game.records;

  ASSERT_EQ(game.Records("outcome").size(), 1u) << "the dive loses the level";
  EXPECT_EQ(game.Records("outcome")[0]["result"], "fail");
  EXPECT_TRUE(game.Records("tap").empty()) << "every tap found its button";
  // The overlay and the medium rectangle come with the skip.
  const double overlay = game.UiChange("adLoading", true);
  EXPECT_NEAR(overlay, kSkip, 2 * kFrame);
  EXPECT_NEAR(FirstTime(
                  r, [](const Json& j) { return j.value("call", "") == "show_mrec"; }, kSkip - 0.1),
              overlay, kFrame);
  // The placement's event goes out just before the show, one second after the overlay.
  const double show = FirstTime(r, [](const Json& j) { return j.value("call", "") == "show"; });
  EXPECT_NEAR(show - overlay, 1.0, 2 * kFrame);
  size_t designAt = 0, showAt = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    if (r[i].value("name", "") == "IntAd_LoseSkip_Lvl7") designAt = i;
    if (r[i].value("call", "") == "show" && !showAt) showAt = i;
  }
  ASSERT_GT(designAt, 0u);
  EXPECT_LT(designAt, showAt);
  EXPECT_DOUBLE_EQ(r[designAt]["t"].get<double>(), show);
  // The level reloads after 3 s of play: the clock minus the time the ad had the game in the background.
  const double background =
      FirstTime(r, [](const Json& j) { return j["type"] == "app" && j["state"] == "background"; });
  const double foreground =
      FirstTime(r, [](const Json& j) { return j["type"] == "app" && j["state"] == "foreground"; });
  ASSERT_GT(background, show);
  ASSERT_GT(foreground, background);
  const auto levels = game.Records("level");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_NEAR(levels[1]["t"].get<double>() - overlay - (foreground - background), 3.0, 3 * kFrame);
}

TEST(InterstitialPacingTest, ASkipWithinTheGapReloadsAtOnceWithoutOverlayOrAd) {
  Json events = DiveOverTheBombs(Level8(Json::array()), 0.5);
  const double skip = events.back()["t"].get<double>() + 2.5;  // on the lose screen, long before 20 s
  events.push_back({{"t", skip}, {"tap", "SkipButton"}});
  GameHarness game(Level8(events));
  game.RunUntil(skip + 4.0);
  ASSERT_EQ(game.Records("outcome").size(), 1u);
  EXPECT_TRUE(game.Records("tap").empty()) << "every tap found its button";
  const auto levels = game.Records("level");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_NEAR(levels[1]["t"].get<double>(), skip, 2 * kFrame);
  EXPECT_EQ(game.UiChange("adLoading", true), -1.0);
  for (const auto& j : game.Records("sdk")) EXPECT_NE(j["call"], "show");
}

}  // namespace
