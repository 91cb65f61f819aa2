#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/settings/Prefs.h"

namespace {

using nlohmann::json;

class AdsManagerTest : public AdsFixture {};

TEST_F(AdsManagerTest, InterstitialLoadFailuresRetryThreeTimesFiveSecondsApartAndASuccessResetsTheCount) {
  Boot(R"({"initDelay": 0.5, "interstitial": {"fill": [false, false, false, false, true], "loadDelay": 1}})");
  RunUntil(40);
  // Loads: at initialisation (0.51 s), then 5 s after each of the first three failures.
  const auto loads = Times({{"call", "load"}, {"format", "interstitial"}});
  ASSERT_EQ(loads.size(), 4u);
  for (size_t i = 1; i < loads.size(); ++i) EXPECT_NEAR(loads[i] - loads[i - 1], 6.0, 0.02) << i;
  EXPECT_EQ(ads->interRequestTime, 3);
  EXPECT_EQ(Find({{"type", "time_scale"}, {"value", 1.0}}).size(), 3u);  // set back to 1 by each retry

  ads->RequestInter();  // a later load is not counted unless it fails; this one fills
  RunUntil(42);
  EXPECT_EQ(ads->interRequestTime, 0);
  EXPECT_EQ(Find({{"event", "loaded"}, {"format", "interstitial"}}).size(), 1u);
}

TEST_F(AdsManagerTest, ARewardedVideoPaysOnlyOnItsRewardEventAndLoadsTheNextFirst) {
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    records.clear();
    Boot(json{{"rewarded", {{"viewer", watched ? "complete" : "close"}, {"showSeconds", 5}}}}.dump());
    auto& taker = world->CreateObject("Taker").AddComponent<TakesReward>();
    taker.trace = &trace;
    RunUntil(25);  // loaded, and the gap of 20 s has passed
    ASSERT_TRUE(gap->canShowAd);
    ads->ShowRewardedAd(game::Rewarded(taker, &TakesReward::Take));
    EXPECT_TRUE(admob->isPausedDuetoAd);
    Frames(1);
    EXPECT_TRUE(world->paused());  // the video shows: the game stands still
    RunUntil(31);
    EXPECT_FALSE(world->paused());
    EXPECT_EQ(taker.rewards, watched ? 1 : 0);
    EXPECT_FALSE(gap->canShowAd);          // closing a rewarded video restarts the gap
    EXPECT_FALSE(admob->isPausedDuetoAd);  // consumed by the return to the foreground
    // The reward, then the foreground, then hidden; the next load starts before the action runs.
    std::vector<std::string> order;
    for (const auto& r : records) {
      if (r["t"].get<double>() < 25.0) continue;
      if (r["type"] == "sdk_event") order.push_back(r["event"]);
      if (r["type"] == "app") order.push_back(r["state"]);
      if (r["type"] == "test_reward") order.push_back("action");
      if (r["type"] == "sdk" && r["call"] == "load") order.push_back("load");
    }
    const std::vector<std::string> expected =
        watched ? std::vector<std::string>{"displayed", "revenue_paid", "background", "reward", "load",
                                           "action",    "foreground",   "hidden",     "load"}
                : std::vector<std::string>{"displayed", "revenue_paid", "background", "foreground", "hidden", "load"};
    EXPECT_EQ(order, expected);
    world.reset();
  }
}

TEST_F(AdsManagerTest, DeviceMemoryDecidesWhichNetworksAreOff) {
  const struct {
    int memoryMB;
    int adsStop, maxAdStop;
  } kCases[] = {{1024, 1, 1}, {2048, 0, 1}, {3000, 0, 0}};
  for (const auto& c : kCases) {
    Boot("{}", c.memoryMB);
    EXPECT_EQ(settings->GetInt("AdsStop", 0), c.adsStop) << c.memoryMB;
    EXPECT_EQ(settings->GetInt("MaxAdStop", 0), c.maxAdStop) << c.memoryMB;
    world.reset();
  }
}

TEST_F(AdsManagerTest, WithTheMediationSdkOffNothingStartsShowsOrLoads) {
  Boot("{}", 2048);
  auto& taker = world->CreateObject("Taker").AddComponent<TakesReward>();
  RunUntil(3);
  ads->ShowRewardedAd(game::Rewarded(taker, &TakesReward::Take));
  ads->ShowInterstitial("x");
  RunUntil(5);
  EXPECT_TRUE(Find({{"sdk", "mediation"}}).empty());
  EXPECT_FALSE(ads->isMaxInitialized);
}

TEST_F(AdsManagerTest, ARewardedRequestWithNothingReadySetsTheLatchAndTheNextForegroundConsumesIt) {
  Boot(R"({"rewarded": {"fill": false}})");
  auto& taker = world->CreateObject("Taker").AddComponent<TakesReward>();
  RunUntil(2);
  ads->ShowRewardedAd(game::Rewarded(taker, &TakesReward::Take));
  EXPECT_TRUE(admob->isPausedDuetoAd);
  EXPECT_EQ(Find({{"call", "show"}}).size(), 0u);
  services.app.SetInBackground(true);
  EXPECT_TRUE(admob->isPausedDuetoAd);
  services.app.SetInBackground(false);
  Frames(1);  // the network's app-state notifier reports in the next frame
  EXPECT_FALSE(admob->isPausedDuetoAd);
}

TEST_F(AdsManagerTest, ABannerThatLoadsTakesTheSlotOnEveryLoadAndADuplicateManagerGoes) {
  Boot(R"({"banner": {"fill": [false, true], "refreshSeconds": 10, "loadDelay": 1}})");
  RunUntil(2);
  EXPECT_FALSE(ads->isBannerShowing);
  EXPECT_EQ(Find({{"call", "hide_banner"}}).size(), 1u);
  RunUntil(22);
  EXPECT_TRUE(ads->isBannerShowing);
  EXPECT_EQ(Find({{"call", "show_banner"}}).size(), 2u);  // each refresh hands the slot over again

  auto& second = world->CreateObject("AdsManager 2").AddComponent<game::AdsManager>();
  EXPECT_TRUE(second.isDestroyed());
  EXPECT_EQ(game::AdsManager::instance.get(), ads);
}

TEST_F(AdsManagerTest, AnInterstitialShowSendsItsPlacementEventFirstAndPausesUntilClosed) {
  Boot(R"({"interstitial": {"showSeconds": 4}})");
  RunUntil(21);
  ads->ShowInterstitial("LoseSkip_Lvl7");
  const auto design = Find({{"kind", "design"}, {"name", "IntAd_LoseSkip_Lvl7"}});
  ASSERT_EQ(design.size(), 1u);
  const auto show = Find({{"call", "show"}, {"format", "interstitial"}});
  ASSERT_EQ(show.size(), 1u);
  // Both in this call, the design event first.
  std::vector<std::string> order;
  for (const auto& r : records)
    if (r.value("name", "") == "IntAd_LoseSkip_Lvl7" || r.value("call", "") == "show") order.push_back(r["type"]);
  EXPECT_EQ(order, (std::vector<std::string>{"event", "sdk"}));
  const double scaled = world->time().time;
  RunUntil(24);
  EXPECT_TRUE(world->paused());
  EXPECT_DOUBLE_EQ(world->time().time, scaled);  // scaled time stands still while it shows
  RunUntil(27);
  EXPECT_FALSE(world->paused());
  EXPECT_EQ(Find({{"event", "hidden"}, {"format", "interstitial"}}).size(), 1u);
  // The gap counts 20 s of play from the show; the ad's own seconds do not count.
  RunUntil(21.0 + 4.0 + 19.9);
  EXPECT_FALSE(gap->canShowAd);
  RunUntil(21.0 + 4.0 + 20.2);
  EXPECT_TRUE(gap->canShowAd);
}

}  // namespace
