#include <gtest/gtest.h>

#include <optional>

#include "AdsFixture.h"

// The secondary ad network through its stand-in: the fallbacks of AdsManager,
// the banner slot, the rewarded path where the mediation SDK is off, and the
// latch that keeps an app-open ad from following a full-screen ad.
namespace {

using nlohmann::json;

class AdMobTest : public AdsFixture {
 protected:
  // The secondary network's calls of `call` for `format`, from the record numbered `from` on.
  size_t Calls(const char* call, const char* format, size_t from = 0) const {
    size_t n = 0;
    for (size_t i = from; i < records.size(); ++i) {
      const auto& r = records[i];
      n += r.value("sdk", "") == "secondary" && r.value("call", "") == call && r.value("format", "") == format;
    }
    return n;
  }
};

TEST_F(AdMobTest, WhenTheMediationAdIsNotReadyTheSecondaryNetworkShowsIt) {
  for (const char* format : {"interstitial", "rewarded"}) {
    SCOPED_TRACE(format);
    records.clear();
    Boot(json{{format, {{"fill", false}}}}.dump(), 4096, true, "{}");
    auto& taker = world->CreateObject("Taker").AddComponent<TakesReward>();
    RunUntil(25);  // everything loaded that fills, and the gap of 20 s has passed
    const bool inter = std::string(format) == "interstitial";
    if (inter)
      ads->ShowInterstitial("LoseSkip_Lvl7");
    else
      ads->ShowRewardedAd(game::Rewarded(taker, &TakesReward::Take));
    EXPECT_TRUE(admob->isPausedDuetoAd);
    Frames(1);
    EXPECT_TRUE(world->paused()) << "the secondary ad has the game in the background";
    RunUntil(32);
    EXPECT_FALSE(world->paused());
    EXPECT_TRUE(Find({{"sdk", "mediation"}, {"call", "show"}}).empty());
    EXPECT_EQ(Calls("show", format), 1u);
    EXPECT_EQ(Find({{"sdk", "secondary"}, {"event", "closed"}, {"format", format}}).size(), 1u);
    EXPECT_EQ(Find({{"kind", "ad"}, {"ad_sdk", "ADMOB"}}).size(), 1u);
    EXPECT_EQ(Find({{"name", "IntAd_LoseSkip_Lvl7"}}).size(), inter ? 1u : 0u);
    EXPECT_EQ(taker.rewards, inter ? 0 : 1);
    EXPECT_EQ(gap->canShowAd, !inter) << "an interstitial of either network restarts the gap";
    // The return to the foreground at the ad's end consumed the latch and showed no app-open ad.
    EXPECT_FALSE(admob->isPausedDuetoAd);
    EXPECT_EQ(Calls("show", "app_open"), 0u);
    world.reset();
  }
}

TEST_F(AdMobTest, TheInterstitialCheckAnswersFalseTrueOrFailsAndAFailureEndsTheShow) {
  const struct {
    const char* name;
    int memoryMB;
    const char* secondary;
    std::optional<bool> answer;
    size_t loadsByTheCheck;  // a held ad that cannot show is replaced
    size_t shows;            // by the ShowInterstitial that follows
  } kCases[] = {
      {"network off", 1024, "{}", false, 0, 0},
      {"held and showable", 4096, "{}", true, 0, 1},
      {"held, cannot show", 4096, R"({"interstitial": {"showable": false}})", std::nullopt, 1, 0},
      {"none held", 4096, R"({"interstitial": {"fill": false}})", std::nullopt, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    records.clear();
    Boot(R"({"interstitial": {"fill": false}})", c.memoryMB, true, c.secondary);
    RunUntil(25);
    const size_t asked = records.size();
    EXPECT_EQ(admob->HasAdmobInterstialAvaible(), c.answer);
    EXPECT_EQ(Calls("load", "interstitial", asked), c.loadsByTheCheck);
    EXPECT_EQ(Calls("destroy", "interstitial", asked), c.loadsByTheCheck);
    // A failed check (nothing showable held, or a reload in flight) ends the attempt with no new request.
    records.clear();
    ads->ShowInterstitial("x");
    EXPECT_EQ(Calls("show", "interstitial"), c.shows);
    EXPECT_EQ(Calls("load", "interstitial"), 0u);
    world.reset();
  }
}

TEST_F(AdMobTest, TheSecondaryBannerTakesTheSlotWhenTheMediationBannerFailsAndGivesItBack) {
  Boot(R"({"banner": {"fill": [false, true], "refreshSeconds": 10}})", 4096, true, "{}");
  RunUntil(1.51);
  // Loaded, it shows itself: an impression without any show call.
  EXPECT_EQ(Find({{"sdk", "secondary"}, {"event", "paid"}, {"format", "banner"}}).size(), 1u);
  EXPECT_EQ(Calls("show_banner", "banner"), 0u);
  RunUntil(2);
  EXPECT_FALSE(ads->isBannerShowing);
  EXPECT_EQ(Calls("show_banner", "banner"), 1u) << "the failed mediation banner hands the slot over";
  EXPECT_EQ(Calls("hide_banner", "banner"), 0u);
  RunUntil(12);
  EXPECT_TRUE(ads->isBannerShowing);
  EXPECT_EQ(Calls("hide_banner", "banner"), 1u) << "the mediation banner takes it back";
  const size_t now = records.size();
  admob->bannerShow();  // with the mediation banner showing, this one is hidden instead
  EXPECT_EQ(Calls("hide_banner", "banner", now), 1u);
  EXPECT_EQ(Calls("show_banner", "banner", now), 0u);
}

TEST_F(AdMobTest, ASecondaryRewardLoadsTwiceOnCloseAndAfterThreeTenthsOnlyWhenAnActionRan) {
  for (const bool withAction : {true, false}) {
    SCOPED_TRACE(withAction ? "an action stored" : "no action stored");
    records.clear();
    Boot("{}", 2048, true, "{}");  // the mediation SDK is off: rewarded videos come from the secondary network
    auto& taker = world->CreateObject("Taker").AddComponent<TakesReward>();
    RunUntil(3);
    if (withAction)
      game::AdsManager::RequestRewarded(game::Rewarded(taker, &TakesReward::Take));
    else
      admob->ShowRewardAd();
    RunUntil(10);
    EXPECT_EQ(taker.rewards, withAction ? 1 : 0);
    EXPECT_TRUE(admob->isreward);
    const auto closed = Times({{"sdk", "secondary"}, {"event", "closed"}, {"format", "rewarded"}});
    ASSERT_EQ(closed.size(), 1u);
    std::vector<double> loads;
    for (double t : Times({{"sdk", "secondary"}, {"call", "load"}, {"format", "rewarded"}}))
      if (t >= closed[0]) loads.push_back(t - closed[0]);
    ASSERT_EQ(loads.size(), withAction ? 2u : 1u);
    EXPECT_NEAR(loads[0], 0.0, 1e-9) << "closing loads at once";
    if (withAction) {
      EXPECT_NEAR(loads[1], 0.3, 2.0 / 60.0) << "and the reward 0.3 s later";
    }
    world.reset();
  }
}

TEST_F(AdMobTest, AFullScreenAdKeepsTheNextForegroundFreeOfAnAppOpenAdButNotTheOneAfter) {
  Boot(R"({"interstitial": {"fill": false}})", 4096, true, "{}");
  RunUntil(25);
  ASSERT_TRUE(appOpen->_ad) << "the app-open ad loaded after start-up, and was not shown";
  EXPECT_EQ(Calls("show", "app_open"), 0u);
  ads->ShowInterstitial("x");
  RunUntil(32);  // shown through the secondary network and closed
  EXPECT_EQ(Calls("show", "interstitial"), 1u);
  EXPECT_FALSE(admob->isPausedDuetoAd);
  EXPECT_EQ(Calls("show", "app_open"), 0u);

  services.app.SetInBackground(true);
  Frames(2);
  services.app.SetInBackground(false);
  Frames(2);
  EXPECT_EQ(Calls("show", "app_open"), 1u);
  EXPECT_TRUE(appOpen->isShowingAd);
  EXPECT_FALSE(world->paused()) << "an app-open ad leaves the app in the foreground";
  RunUntil(40);
  EXPECT_FALSE(appOpen->isShowingAd);
  EXPECT_EQ(Find({{"sdk", "secondary"}, {"call", "load"}, {"format", "app_open"}}).size(), 2u)
      << "a closed app-open ad loads the next";
}

}  // namespace
