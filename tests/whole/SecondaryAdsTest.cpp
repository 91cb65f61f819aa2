#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BombDive.h"

// The secondary ad network as a player meets it: the interstitial it serves
// when the mediation one is not there, the rewarded level skip on devices
// whose memory keeps the mediation SDK off, and the app-open ad on a return
// to the app, fresh for four hours of the device's wall clock.
namespace {

using Json = GameHarness::Json;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kLevel8 = 7;  // the first level with bombs

GameHarness::Setup Level8(const std::string& sim) {
  GameHarness::Setup setup;
  setup.settings = {{"Level", kLevel8}, {"HasConsented", 1}};
  setup.sim = sim;
  return setup;
}

std::vector<Json> Secondary(const GameHarness& game, const std::string& key, const std::string& value,
                            const std::string& format) {
  std::vector<Json> out;
  for (const auto& r : game.records)
    if (r.value("sdk", "") == "secondary" && r.value(key, "") == value && r.value("format", "") == format)
      out.push_back(r);
  return out;
}

double FirstTime(const std::vector<Json>& records, const std::function<bool(const Json&)>& match, double after = -1) {
  for (const auto& r : records)
    if (r["t"].get<double>() > after && match(r)) return r["t"].get<double>();
  return -1.0;
}

TEST(SecondaryAdsTest, ASkipWithNoMediationInterstitialShowsTheSecondaryOneAndReloadsAfterIt) {
  constexpr double kSkip = 21.0;  // the gap of 20 s from the app's start has passed
  const std::string sim = R"({"mediation": {"interstitial": {"fill": false}}})";
  GameHarness::Setup setup = Level8(sim);
  setup.events = DiveOverTheBombs(Level8(sim), 0.5);
  setup.events.push_back({{"t", kSkip}, {"tap", "SkipButton"}});
  GameHarness game(setup);
  game.RunUntil(kSkip + 12.0);
  const auto& r = game.records;

  ASSERT_EQ(game.Records("outcome").size(), 1u);
  EXPECT_TRUE(game.Records("tap").empty()) << "every tap found its button";
  const double overlay = game.UiChange("adLoading", true);
  EXPECT_NEAR(overlay, kSkip, 2 * kFrame);
  const auto shows = Secondary(game, "call", "show", "interstitial");
  ASSERT_EQ(shows.size(), 1u);
  const double show = shows[0]["t"].get<double>();
  EXPECT_NEAR(show - overlay, 1.0, 2 * kFrame);
  EXPECT_DOUBLE_EQ(FirstTime(r, [](const Json& j) { return j.value("name", "") == "IntAd_LoseSkip_Lvl7"; }), show);
  EXPECT_EQ(
      FirstTime(r, [](const Json& j) { return j.value("sdk", "") == "mediation" && j.value("call", "") == "show"; }),
      -1.0);
  // It has the game in the background while it shows, then the level reloads after the rest of the 3 s.
  const double background =
      FirstTime(r, [](const Json& j) { return j["type"] == "app" && j["state"] == "background"; });
  const double foreground =
      FirstTime(r, [](const Json& j) { return j["type"] == "app" && j["state"] == "foreground"; });
  EXPECT_NEAR(background, show + kFrame, kFrame);
  EXPECT_NEAR(foreground - background, 5.0, 2 * kFrame);
  ASSERT_EQ(Secondary(game, "event", "closed", "interstitial").size(), 1u);
  const auto levels = game.Records("level");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_NEAR(levels[1]["t"].get<double>() - overlay - (foreground - background), 3.0, 3 * kFrame);
  EXPECT_TRUE(Secondary(game, "call", "show", "app_open").empty()) << "no app-open ad after the interstitial";
}

TEST(SecondaryAdsTest, SkipLevelOnASmallDeviceComesFromTheSecondaryNetworkUnlessItIsOffToo) {
  const struct {
    int memoryMB;
    bool video;  // 2048 MB: the mediation SDK is off; 1024 MB: both networks are
  } kCases[] = {{2048, true}, {1024, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.memoryMB);
    const std::string sim = Json{{"device", {{"memoryMB", c.memoryMB}}}}.dump();
    GameHarness::Setup setup = Level8(sim);
    setup.events = DiveOverTheBombs(Level8(sim), 0.5);
    const double skip = setup.events.back()["t"].get<double>() + 2.5;  // on the lose screen
    setup.events.push_back({{"t", skip}, {"tap", "RewSkipButton"}});
    GameHarness game(setup);
    game.RunUntil(skip + 7.0);
    ASSERT_EQ(game.Records("outcome").size(), 1u);
    EXPECT_TRUE(game.Records("tap").empty()) << "every tap found its button";
    EXPECT_TRUE(game.Records("sdk").size() > 0);
    for (const auto& r : game.Records("sdk")) EXPECT_NE(r["sdk"], "mediation");
    EXPECT_EQ(Secondary(game, "call", "show", "rewarded").size(), c.video ? 1u : 0u);
    const auto rewards = Secondary(game, "event", "reward", "rewarded");
    ASSERT_EQ(rewards.size(), c.video ? 1u : 0u);
    EXPECT_EQ(game.Stored("Level"), c.video ? kLevel8 + 1 : kLevel8);
    EXPECT_EQ(game.Records("level").size(), c.video ? 2u : 1u);
    if (c.video) {
      EXPECT_DOUBLE_EQ(FirstTime(game.records, [](const Json& j) { return j.value("name", "") == "Rew_Skip_7"; }),
                       rewards[0]["t"].get<double>());
    } else {
      EXPECT_TRUE(game.Shows("Canvas/loseScreen"));
    }
  }
}

TEST(SecondaryAdsTest, AnAppOpenAdLoadedAtTenShowsOnAReturnAtOneToTwoButNotAtOnePastTwo) {
  const struct {
    const char* jump;
    const char* wall;  // when the app comes back
    bool shown;
  } kCases[] = {{"+3h59m", "2025-06-02T13:59:03", true}, {"+4h1m", "2025-06-02T14:01:03", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.jump);
    GameHarness::Setup setup;
    setup.settings = {{"HasConsented", 1}};
    setup.sim = R"({"device": {"wallClock": "2025-06-02T10:00:00"}})";
    setup.events = Json::array(
        {{{"t", 3}, {"app", "background"}}, {{"t", 3.5}, {"clock", c.jump}}, {{"t", 4}, {"app", "foreground"}}});
    GameHarness game(setup);
    game.RunUntil(6);
    const auto loaded = Secondary(game, "event", "loaded", "app_open");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_LT(loaded[0]["t"].get<double>(), 3.0) << "loaded at 10:00, and not shown at the cold start";
    const auto clock = game.Records("clock");
    ASSERT_EQ(clock.size(), 1u);
    EXPECT_EQ(clock[0]["wall"], c.wall);
    const auto shows = Secondary(game, "call", "show", "app_open");
    ASSERT_EQ(shows.size(), c.shown ? 1u : 0u);
    if (!c.shown) continue;
    EXPECT_NEAR(shows[0]["t"].get<double>(), 4.0 + kFrame, kFrame) << "the frame after the return";
    EXPECT_EQ(Secondary(game, "event", "opened", "app_open").size(), 1u);
    // It leaves the app in the foreground: the game is not paused under it.
    const auto app = game.Records("app");
    ASSERT_EQ(app.size(), 2u);
    EXPECT_EQ(app.back()["state"], "foreground");
    EXPECT_FALSE(game.world().paused());
  }
}

}  // namespace
