/*
 * Starts the gameplay scene at a chosen stored level and checks how loading and the end-of-level
 * transitions turn stored values into a level template, a theme, a label, review prompts and
 * analytics events. FlowRun puts the level, field overrides and seed in place before the game is
 * built and runs the first frame itself, so a test can read results at once. Transitions are
 * called directly on the GameManager. They then need two frames, one to replace the scene and one
 * to load the new level.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStats.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// The real game on the real content, started in the gameplay scene with a
// stored level, headless, in a fresh data folder. Frame 0 (the level load) has run.
class FlowRun : public GameHarness {
 public:
  explicit FlowRun(std::optional<int> level, std::vector<engine::FieldOverride> overrides = {},
                   unsigned long long seed = 0)
      : GameHarness(SetupFor(level, std::move(overrides), seed)) {
    // The level loads in this frame; without it there would be no level record or label to read.
    Frame();
  }

  void Frame() { Frames(1); }
  int StoredLevel() { return Stored("Level", 0); }
  // A fallback of -1 marks a wallet that was never written, which reading through GameStats would
  // hide behind its starting 50.
  int StoredCoins() { return Stored("coins", -1); }
  std::vector<std::string> DesignEvents() const {
    std::vector<std::string> out;
    for (const auto& r : Records("event"))
      if (r["kind"] == "design") out.push_back(r["name"].get<std::string>());
    return out;
  }
  std::string LevelLabel() {
    // Asked for on every call, since a reload brings a new UIManager.
    UIManager* ui = UIManager::Registered();
    return ui && ui->levelText ? ui->levelText->text : "(no label)";
  }
  std::string MaterialOf(const std::string& path) {
    // A missing object, renderer or material gives "(none)", so the comparison fails with a
    // readable value instead of crashing.
    engine::GameObject* o = world().FindByPath(path);
    auto* renderer = o ? o->GetComponent<engine::MeshRenderer>() : nullptr;
    return renderer && renderer->sharedMaterial ? renderer->sharedMaterial->name : "(none)";
  }

  // Review prompts asked of the store's stand-in (by the persistent InAppReviewManager).
  int ReviewRequests() const {
    int n = 0;
    for (const auto& r : Records("sdk")) n += r["sdk"] == "review" && r["call"] == "review_request";
    return n;
  }

 private:
  static Setup SetupFor(std::optional<int> level, std::vector<engine::FieldOverride> overrides,
                        unsigned long long seed) {
    Setup setup;
    setup.seed = seed;
    setup.overrides = std::move(overrides);
    // With no level given the key is left out entirely, which is a first start and not the same as
    // a stored 0.
    if (level) setup.settings.push_back({"Level", *level});
    return setup;
  }
};

// Templates count from 1, so 0 is free to serve as a marker.
constexpr int kAnyReplayTemplate = 0;  // a draw from 1..59
// Bands count from 0, so this marker has to be negative.
constexpr int kNoBand = -1;            // test mode: no theme

// The stored level counts from 0 and the template from 1, so stored 14 plays template 15. The rows
// sit on both sides of each change: the band steps up at stored 15, 30 and 45, and replays begin
// at 60.
TEST(GameFlowTest, LevelLoadFollowsTheStoredLevel) {
  struct Case {
    std::optional<int> stored;
    bool isTest;
    int expectedTemplate;
    int expectedBand;
    bool review;
  };
  const Case cases[] = {
      {std::nullopt, false, 1, 0, false},
      {3, false, 4, 0, false},
      {4, false, 5, 0, true},
      {5, false, 6, 0, false},
      {14, false, 15, 0, false},
      {15, false, 16, 1, false},
      {23, false, 24, 1, false},
      {24, false, 25, 1, true},
      {25, false, 26, 1, false},
      {29, false, 30, 1, false},
      {30, false, 31, 2, false},
      {44, false, 45, 2, false},
      {45, false, 46, 3, false},
      {59, false, 60, 3, false},
      {60, false, kAnyReplayTemplate, 0, false},
      {100, false, kAnyReplayTemplate, 0, false},
      {24, true, 7, kNoBand, false},  // test mode plays testNumber 7
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing")
                                      << (c.isTest ? ", test mode" : ""));
    std::vector<engine::FieldOverride> overrides;
    if (c.isTest) {
      overrides.push_back({"GameManager", "GameManager", "isTest", true});
      overrides.push_back({"GameManager", "GameManager", "testNumber", 7});
    }
    FlowRun run(c.stored, overrides);
    const int stored = c.stored.value_or(0);
    // The label goes on counting during replays: stored 100 shows "LEVEL 101" although the
    // template is one of 1 to 59.
    EXPECT_EQ(run.LevelLabel(), "LEVEL " + std::to_string(stored + 1));

    const auto levels = run.Records("level");
    ASSERT_EQ(levels.size(), 1u);
    const int played = levels[0]["template"].get<int>();
    if (c.expectedTemplate == kAnyReplayTemplate) {
      EXPECT_GE(played, 1);
      EXPECT_LE(played, 59) << "template 60 is played once only";
    } else {
      EXPECT_EQ(played, c.expectedTemplate);
    }
    GameManager* gm = GameManager::Registered();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->levelObj);
    EXPECT_EQ(gm->levelObj->name, "Level_" + std::to_string(played));
    EXPECT_EQ(&gm->levelObj->transform().parent()->gameObject(), run.world().FindByPath("Level"));

    // For a replay the theme follows the drawn template, not the stored level. BandOf takes the
    // number counted from 0, so template 16 is looked up as 15.
    const int band = c.expectedTemplate == kAnyReplayTemplate ? GameManager::BandOf(played - 1) : c.expectedBand;
    if (band == kNoBand) {
      EXPECT_TRUE(levels[0]["band"].is_null());
      EXPECT_EQ(run.MaterialOf("Ground"), "Ground_0") << "the scene's own look";
    } else {
      EXPECT_EQ(levels[0]["band"], band);
      EXPECT_EQ(run.MaterialOf("Ground"), "Ground_" + std::to_string(band));
      EXPECT_EQ(run.MaterialOf("Boundaries/North"), "Boundary_" + std::to_string(band));
    }
    EXPECT_EQ(run.ReviewRequests(), c.review ? 1 : 0);
    EXPECT_EQ(run.StoredLevel(), stored) << "loading never changes the stored level";
  }
}

TEST(GameFlowTest, ReplaysAfterTheLastTemplateDrawFromTheSeed) {
  // Every call plays a whole new game, so equal results for a seed cannot come from state kept
  // within one run.
  auto templateFor = [](unsigned long long seed) {
    FlowRun run(60, {}, seed);
    return run.Records("level").at(0)["template"].get<int>();
  };
  std::set<int> drawn;
  for (unsigned long long seed = 0; seed < 12; ++seed) {
    const int played = templateFor(seed);
    EXPECT_EQ(templateFor(seed), played) << "the same seed draws the same template";
    drawn.insert(played);
  }
  // Twelve seeds must give at least two different templates, which a draw that ignores the seed
  // would not.
  EXPECT_GT(drawn.size(), 1u);
  // A set is sorted, so its first and last elements are the smallest and largest draw.
  EXPECT_GE(*drawn.begin(), 1);
  EXPECT_LE(*drawn.rbegin(), 59);
}

TEST(GameFlowTest, TransitionsStoreTheirResultAndReload) {
  struct Case {
    const char* what;
    int level;
    std::function<void(GameManager&)> act;
    int coinsAfter;  // -1: never written
    int levelAfter;
    std::vector<std::string> designEvents;
  };
  // A fresh wallet counts as 50: ending at 250 means 200 coins were added, ending at 100 means 50.
  // Only the next-level case changes the stored level.
  const Case cases[] = {
      {"claim 500 (the reward arrived)",
       7,
       [](GameManager& gm) { gm.CallBack_Claim500(); },
       250,
       7,
       {"X2Coin_Level_7"}},
      {"win, no thanks, early level", 2, [](GameManager& gm) { gm.Win_No_Thanks(); }, 100, 2, {"WinNoThanks_Level_2"}},
      {"win, no thanks, no ad pacing timer",
       7,
       [](GameManager& gm) { gm.Win_No_Thanks(); },
       100,
       7,
       {"WinNoThanks_Level_7"}},
      {"next level", 9, [](GameManager& gm) { gm.NextLevel(); }, -1, 10, {}},
      {"lose, no thanks", 3, [](GameManager& gm) { gm.Lose_No_Thanks(); }, -1, 3, {}},
      {"lose, skip", 3, [](GameManager& gm) { gm.Lose_Skip(); }, -1, 3, {"LoseSkip_Level_3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FlowRun run(c.level);
    // A Ref and not a raw pointer, because it turns false once the object is destroyed, and that
    // is checked after the reload.
    engine::Ref<GameManager> before = GameManager::Registered();
    ASSERT_TRUE(before);
    const size_t scenesBefore = run.Records("scene").size();
    // Loading the level may already have sent events, so only those after this count belong to the
    // transition.
    const size_t eventsBefore = run.DesignEvents().size();

    c.act(*before);
    const auto events = run.DesignEvents();
    EXPECT_EQ(std::vector<std::string>(events.begin() + eventsBefore, events.end()), c.designEvents)
        << "the transition's own design events";
    // The transition only asks for the reload. The old scene lives on until the next frame, so the
    // manager is not destroyed inside its own method.
    EXPECT_TRUE(run.world().scenes().hasPendingLoad()) << "the reload is asked for at once";
    run.Frame();
    EXPECT_FALSE(before) << "the old scene is gone after the frame";
    EXPECT_EQ(run.Records("scene").size(), scenesBefore + 1);
    // The second frame loads the new scene's level, which writes the record and the label read
    // below.
    run.Frame();

    EXPECT_EQ(run.StoredLevel(), c.levelAfter);
    EXPECT_EQ(run.StoredCoins(), c.coinsAfter);
    EXPECT_EQ(run.LevelLabel(), "LEVEL " + std::to_string(c.levelAfter + 1));
    const auto levels = run.Records("level");
    ASSERT_EQ(levels.size(), 2u);
    // Display numbers count from 1: going on from stored level 9 stores 10 and shows 11.
    EXPECT_EQ(levels[1]["display"], c.levelAfter + 1);
  }
}

TEST(GameFlowTest, CoinWallet) {
  FlowRun run(std::nullopt);
  // The 50 is a default given on reading, not a stored value.
  EXPECT_EQ(GameStats::instance().GetCoins(), 50) << "never written";
  GameStats::instance().AddCoins(200);
  EXPECT_EQ(GameStats::instance().GetCoins(), 250);
  EXPECT_EQ(run.StoredCoins(), 250) << "the wallet is the stored value";
  GameStats::instance().SubtractCoins(300);
  EXPECT_EQ(run.StoredCoins(), -50) << "no lower bound here";
  GameStats::instance().AddCoins(1'000'000'000);
  // The wallet stands at 999,999,950 after the line before, so only this addition reaches the
  // limit of 1,000,000,000, which lies well below the largest int.
  GameStats::instance().AddCoins(2'000'000'000);
  EXPECT_EQ(run.StoredCoins(), 1'000'000'000) << "saturates at the top of its range instead of wrapping";
  GameStats::instance().SubtractCoins(2'000'000'000);
  // The first subtraction gives -1,000,000,000, which still fits. This one would give
  // -3,000,000,000, below the smallest int, and stops there.
  GameStats::instance().SubtractCoins(2'000'000'000);
  EXPECT_EQ(run.StoredCoins(), INT_MIN) << "and at the bottom of an int";
}

}  // namespace
}  // namespace game
