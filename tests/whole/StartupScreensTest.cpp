/*
 * Drives the game from its Consent scene and judges start-up by what the harness recorded: scene
 * loads with their clock, opened links and stored settings. Start has to come first, because the
 * other helpers dereference the harness it builds. Scenes and Urls reread the records at each
 * call, so a test advances time with Seconds and then asks again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameHarness.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/startup/Consent.h"

namespace {

// The real start-up scenes, headless.
class StartupTest : public ::testing::Test {
 protected:
  void Start(std::vector<std::pair<std::string, int>> settings = {}) {
    GameHarness::Setup setup;
    setup.scene = "Consent";
    setup.settings = std::move(settings);
    game_ = std::make_unique<GameHarness>(setup);
  }
  void Seconds(double s) { game_->Seconds(s); }
  game::Consent* Consent() { return game_->world().FindFirstActive<game::Consent>(); }
  // Each scene loaded so far, with the clock of its record.
  std::vector<std::pair<std::string, double>> Scenes() const {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& r : game_->Records("scene")) out.push_back({r["name"].get<std::string>(), r["t"].get<double>()});
    return out;
  }
  std::vector<std::string> Urls() const {
    std::vector<std::string> out;
    for (const auto& r : game_->Records("url")) out.push_back(r["url"]);
    return out;
  }

  std::unique_ptr<GameHarness> game_;
};

TEST_F(StartupTest, FirstLaunchWaitsForPlayThenTheSplashLoadsTheGameAfterThreeSeconds) {
  Start();
  Seconds(2);
  ASSERT_EQ(Scenes().size(), 1u);
  ASSERT_NE(Consent(), nullptr);
  Consent()->OnClickPP();
  Seconds(0.1);
  EXPECT_EQ(Scenes().size(), 1u) << "the policy link leaves the screen in place";
  ASSERT_EQ(Urls().size(), 1u);
  Consent()->OnClickPlay();
  Seconds(0.1);
  ASSERT_EQ(Scenes().size(), 2u);
  EXPECT_EQ(Scenes()[1].first, "Splash");
  EXPECT_EQ(game_->Stored("HasConsented"), 1);
  // With the 0.1 s already run, this reaches about 3.3 s after Play, just past the three-second
  // splash.
  Seconds(3.2);
  ASSERT_EQ(Scenes().size(), 3u);
  EXPECT_EQ(Scenes()[2].first, "GamePlay");
  EXPECT_NEAR(Scenes()[2].second - Scenes()[1].second, 3.0, 0.05);
}

TEST_F(StartupTest, AnAcceptedConsentHandsOverAtOnceAndOnlyOneCounts) {
  struct Case {
    int stored;
    // The stored 2 tells a test for exactly 1 from one for any nonzero value.
    bool skips;
  } cases[] = {{1, true}, {2, false}, {0, false}};
  for (const Case& c : cases) {
    Start({{"HasConsented", c.stored}});
    Seconds(0.05);
    // The size check comes first, so index 1 is not read while only Consent has loaded.
    EXPECT_EQ(Scenes().size() == 2 && Scenes()[1].first == "Splash", c.skips) << c.stored;
    // Start builds the new harness before its assignment frees the old one, so without this reset
    // two games would exist at once.
    game_.reset();
  }
}

}  // namespace
