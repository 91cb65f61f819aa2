#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "BombDive.h"
#include "engine/ui/Text.h"

// The two rewarded videos a player is offered on the result screens, watched
// through the stand-in ad SDK: the level skip after a loss and the double coins
// after a win. Each ends in the next level, whose coin counter shows the wallet.
namespace {

using Json = GameHarness::Json;
constexpr double kFrame = 1.0 / 60.0;

std::string CoinCounter(GameHarness& game) {
  engine::GameObject* count = game.world().FindByPath("Canvas/inGameScreen/TopBand/Coins/Count");
  const auto* text = count ? count->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "";
}

double FirstTime(const std::vector<Json>& records, const std::function<bool(const Json&)>& match) {
  for (const auto& r : records)
    if (match(r)) return r["t"].get<double>();
  return -1.0;
}

TEST(RewardedFlowsTest, SkipLevelWatchesAVideoThenMovesOnAndTheCounterShowsTheWallet) {
  GameHarness::Setup setup;
  setup.settings = {{"Level", 7}, {"HasConsented", 1}};
  Json events = DiveOverTheBombs(setup, 0.5);
  const double skip = events.back()["t"].get<double>() + 2.5;  // on the lose screen
  events.push_back({{"t", skip}, {"tap", "RewSkipButton"}});
  events.push_back({{"t", skip + 0.5}, {"tap", "SkipButton"}});  // under the video: a miss
  setup.events = events;
  GameHarness game(setup);
  game.RunUntil(skip + 7.0);
  const auto& r = game.records;
  ASSERT_EQ(game.Records("outcome").size(), 1u);
  const double shown =
      FirstTime(r, [](const Json& j) { return j["type"] == "sdk_event" && j["event"] == "displayed"; });
  const double reward = FirstTime(r, [](const Json& j) { return j["type"] == "sdk_event" && j["event"] == "reward"; });
  EXPECT_NEAR(shown, skip + kFrame, kFrame);
  EXPECT_NEAR(reward - shown, 5.0, kFrame);  // the viewer watches it to the end
  EXPECT_EQ(game.Records("tap").size(), 1u) << "the tap under the video reached nothing";
  EXPECT_DOUBLE_EQ(FirstTime(r, [](const Json& j) { return j.value("name", "") == "Rew_Skip_7"; }), reward);
  const auto levels = game.Records("level");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[1]["display"], 9);
  EXPECT_EQ(game.Stored("Level"), 8);
  EXPECT_EQ(CoinCounter(game), "50");
}

TEST(RewardedFlowsTest, ARewardedVideoClosedEarlyPaysNothingAndTheLoseScreenStays) {
  GameHarness::Setup setup;
  setup.settings = {{"Level", 7}, {"HasConsented", 1}};
  Json events = DiveOverTheBombs(setup, 0.5);
  const double skip = events.back()["t"].get<double>() + 2.5;
  events.push_back({{"t", skip}, {"tap", "RewSkipButton"}});
  events.push_back({{"t", skip + 2.0}, {"ad", "close"}});
  events.push_back({{"t", skip + 3.0}, {"ad", "close"}});  // none showing: a miss
  setup.events = events;
  GameHarness game(setup);
  game.RunUntil(skip + 8.0);
  EXPECT_TRUE(game.Records("sdk_event").size() > 0);
  EXPECT_EQ(FirstTime(game.records, [](const Json& j) { return j["type"] == "sdk_event" && j["event"] == "reward"; }),
            -1.0);
  EXPECT_EQ(game.Records("level").size(), 1u);
  EXPECT_TRUE(game.Shows("Canvas/loseScreen"));
  EXPECT_EQ(game.Stored("Level"), 7);
  const auto misses = game.Records("ad");
  ASSERT_EQ(misses.size(), 1u);
  EXPECT_EQ(misses[0]["hit"], false);
}

}  // namespace

namespace {

// The game from the gameplay scene at a stored level, won by the autopilot,
// with a scenario; returns the HUD's coin counter and the wallet at the end.
struct AutopilotRun {
  std::vector<Json> records;
  std::string counter;
  int coins = 0;

  AutopilotRun(int storedLevel, const Json& events, double seconds, float adGap = 20.f) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::path("/tmp") / "sinkhole-autopilot-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    const fs::path dir = pattern;
    std::ofstream(dir / "script.json") << Json{{"events", events}}.dump();
    app::Options o;
    o.command = app::Command::Run;
    o.scene = "GamePlay";
    o.autopilot = true;
    o.dataDir = (dir / "data").string();
    o.scriptFile = (dir / "script.json").string();
    o.settings = {{"Level", false, storedLevel, ""}};
    o.overrides = {{"PersistentManagers/AdsGapTimer", "AdsGapTimer", "timeLeft", adGap}};
    auto game = std::make_unique<app::GameApp>(o, SINKHOLE_TEST_CONTENT_DIR);
    std::string error;
    if (!game->Init(error)) throw std::runtime_error(error);
    game->trace().observer = [this](const Json& r) { records.push_back(r); };
    if (!game->StartFirstScene(error)) throw std::runtime_error(error);
    for (int k = 0; k <= static_cast<int>(seconds * 60); ++k) game->Frame(k / 60.0);
    engine::GameObject* count = game->world().FindByPath("Canvas/inGameScreen/TopBand/Coins/Count");
    const auto* text = count ? count->GetComponent<engine::Text>() : nullptr;
    counter = text ? text->text : "";
    coins = game->settings().GetInt("coins", -1);
    game.reset();
    fs::remove_all(dir);
  }
  double First(const std::function<bool(const Json&)>& match) const { return FirstTime(records, match); }
};

// The autopilot wins level 10 (the first whose win shows the screen); the player claims.
TEST(RewardedFlowsTest, ClaimWatchesAVideoAndTheNextLevelsCounterShowsTheDoubledCoins) {
  const AutopilotRun probe(9, Json::array(), 20.0);
  const double winScreen =
      probe.First([](const Json& r) { return r["type"] == "ui" && r["object"] == "winScreen" && r["active"] == true; });
  ASSERT_GT(winScreen, 0.0) << "the autopilot wins level 10";

  const double claim = winScreen + 0.1;  // before the autopilot's own press
  const AutopilotRun run(9, Json::array({{{"t", claim}, {"tap", "ClaimButton"}}}), claim + 7.0);
  const double reward = run.First([](const Json& r) { return r["type"] == "sdk_event" && r["event"] == "reward"; });
  const double reload =
      run.First([claim](const Json& r) { return r["type"] == "level" && r["t"].get<double>() > claim; });
  ASSERT_GT(reward, claim) << "the video was watched";
  EXPECT_NEAR(reload, reward + kFrame, kFrame) << "the claim reloads once it paid";
  EXPECT_EQ(run.coins, 250);
  EXPECT_EQ(run.counter, "250");
}

// The first levels move on by themselves, as if "No thanks" was pressed: no
// interstitial until four levels are done, whatever the gap says.
TEST(InterstitialPacingTest, NoInterstitialBeforeFourLevelsAreDone) {
  const struct {
    int storedLevel;  // the level won; it counts as done before the placement is asked
    bool overlay;
  } kCases[] = {{2, false}, {3, true}};
  for (const auto& c : kCases) {
    const AutopilotRun run(c.storedLevel, Json::array(), 40.0, /*adGap=*/0.5f);
    const double won = run.First([](const Json& r) { return r["type"] == "outcome"; });
    ASSERT_GT(won, 0.0) << c.storedLevel;
    // Only the move on from this level counts: the autopilot plays on in the next.
    const double next = run.First([won](const Json& r) { return r["type"] == "level" && r["t"].get<double>() > won; });
    ASSERT_GT(next, won) << c.storedLevel;
    auto before = [next](double t) { return t > 0.0 && t <= next; };
    EXPECT_EQ(before(run.First([](const Json& r) { return r["type"] == "ui" && r["object"] == "adLoading"; })),
              c.overlay)
        << c.storedLevel;
    EXPECT_EQ(before(run.First([](const Json& r) { return r.value("call", "") == "show"; })), c.overlay)
        << c.storedLevel;
  }
}

}  // namespace
