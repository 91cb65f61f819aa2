/*
 * Plays whole games from timed scripts and checks what a rewarded video leads to, through trace
 * records, stored settings and the coin text on screen. The first two tests lose a level with
 * DiveOverTheBombs and add taps and ad actions after its last event. The third runs the app twice
 * on autopilot: a probe run finds when the win screen appears, and a second run taps the claim
 * button just after that time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BombDive.h"
#include "engine/ui/Text.h"

// The two rewarded videos a player is offered on the result screens, watched
// through the stand-in ad SDK: the level skip after a loss and the double coins
// after a win. Each ends in the next level, whose coin counter shows the wallet.
namespace {

using Json = ScriptedGame::Json;
// One frame at 60 per second, used as the tolerance because a scripted time need not fall on a
// frame.
constexpr double kFrame = 1.0 / 60.0;

// A missing object or text component gives an empty string, so the comparison fails instead of the
// test crashing.
std::string CoinCounter(ScriptedGame& game) {
  engine::GameObject* count = game.world().FindByPath("Canvas/inGameScreen/TopBand/Coins/Count");
  const auto* text = count ? count->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "";
}

// Returns -1 when nothing matches, which no real record can have since time starts at 0.
double FirstTime(const std::vector<Json>& records, const std::function<bool(const Json&)>& match) {
  for (const auto& r : records)
    if (match(r)) return r["t"].get<double>();
  return -1.0;
}

TEST(RewardedFlowsTest, SkipLevelWatchesAVideoThenMovesOnAndTheCounterShowsTheWallet) {
  ScriptedGame::Setup setup{.events = {}, .settings = {{"Level", 7}, {"HasConsented", 1}}, .sim = ""};
  Json events = DiveOverTheBombs(setup, 0.5);
  // Timed from the last scripted event of the dive, so it moves along if the dive changes.
  const double skip = events.back()["t"].get<double>() + 2.5;  // on the lose screen
  events.push_back({{"t", skip}, {"tap", "RewSkipButton"}});
  events.push_back({{"t", skip + 0.5}, {"tap", "SkipButton"}});  // under the video: a miss
  setup.events = events;
  ScriptedGame game(setup);
  // Covers the 5 s video and leaves time for the next level to load.
  game.RunUntil(skip + 7.0);
  const auto& r = game.records;
  ASSERT_EQ(game.Records("outcome").size(), 1u);
  // The type is tested first so that "event" is read only from records that have it.
  const double shown = FirstTime(r, [](const Json& j) { return j["type"] == "sdk_event" && j["event"] == "displayed"; });
  const double reward = FirstTime(r, [](const Json& j) { return j["type"] == "sdk_event" && j["event"] == "reward"; });
  // Passes from the tap's own time up to two frames after it.
  EXPECT_NEAR(shown, skip + kFrame, kFrame);
  EXPECT_NEAR(reward - shown, 5.0, kFrame);  // the viewer watches it to the end
  // Two taps are scripted and one record is expected, the miss.
  EXPECT_EQ(game.Records("tap").size(), 1u) << "the tap under the video reached nothing";
  // The event goes out in the reward's own frame and carries the level being skipped. Not each
  // record has a name, hence value() with a default.
  EXPECT_DOUBLE_EQ(FirstTime(r, [](const Json& j) { return j.value("name", "") == "Rew_Skip_7"; }), reward);
  const auto levels = game.Records("level");
  ASSERT_EQ(levels.size(), 2u);
  // The displayed number is the stored one plus 1: the skip takes the stored level from 7 to 8,
  // shown as 9.
  EXPECT_EQ(levels[1]["display"], 9);
  EXPECT_EQ(game.Stored("Level"), 8);
  EXPECT_EQ(CoinCounter(game), "50");
}

TEST(RewardedFlowsTest, ARewardedVideoClosedEarlyPaysNothingAndTheLoseScreenStays) {
  ScriptedGame::Setup setup{.events = {}, .settings = {{"Level", 7}, {"HasConsented", 1}}, .sim = ""};
  Json events = DiveOverTheBombs(setup, 0.5);
  const double skip = events.back()["t"].get<double>() + 2.5;
  events.push_back({{"t", skip}, {"tap", "RewSkipButton"}});
  // Two seconds in, well before the 5 s that would earn the reward.
  events.push_back({{"t", skip + 2.0}, {"ad", "close"}});
  events.push_back({{"t", skip + 3.0}, {"ad", "close"}});  // none showing: a miss
  setup.events = events;
  ScriptedGame game(setup);
  game.RunUntil(skip + 8.0);
  // Shows that the ad SDK did run, so that the missing reward below means something.
  EXPECT_TRUE(game.Records("sdk_event").size() > 0);
  EXPECT_EQ(FirstTime(game.records, [](const Json& j) { return j["type"] == "sdk_event" && j["event"] == "reward"; }),
            -1.0);
  EXPECT_EQ(game.Records("level").size(), 1u);
  EXPECT_TRUE(game.Shows("Canvas/loseScreen"));
  EXPECT_EQ(game.Stored("Level"), 7);
  const auto misses = game.Records("ad");
  // Of the two scripted closes, the one that ended the video leaves no record here; only the miss
  // does.
  ASSERT_EQ(misses.size(), 1u);
  EXPECT_EQ(misses[0]["hit"], false);
}

}  // namespace

namespace {

// The autopilot wins level 10 (the first whose win shows the screen); the player claims.
TEST(RewardedFlowsTest, ClaimWatchesAVideoAndTheNextLevelsCounterShowsTheDoubledCoins) {
  namespace fs = std::filesystem;
  // Runs one game in its own temporary directory, fills records, and returns the counter text with
  // the stored coins. It throws on failure because the ASSERT macros cannot be used in a function
  // that returns a value.
  auto runWith = [](const std::string& script, double seconds, std::vector<ScriptedGame::Json>& records) {
    std::string pattern = (fs::path("/tmp") / "sinkhole-claim-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs a writable string.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    const fs::path dir = pattern;
    std::ofstream(dir / "script.json") << script;
    app::Options o;
    o.command = app::Command::Run;
    o.scene = "GamePlay";
    o.autopilot = true;
    o.dataDir = (dir / "data").string();
    o.scriptFile = (dir / "script.json").string();
    o.settings = {{"Level", false, 9, ""}};
    auto game = std::make_unique<app::GameApp>(o, SINKHOLE_TEST_CONTENT_DIR);
    std::string error;
    if (!game->Init(error)) throw std::runtime_error(error);
    // Attached before the first scene starts, so that the first level is recorded too.
    game->trace().observer = [&records](const ScriptedGame::Json& r) { records.push_back(r); };
    if (!game->StartFirstScene(error)) throw std::runtime_error(error);
    for (int k = 0; k <= static_cast<int>(seconds * 60); ++k) game->Frame(k / 60.0);
    engine::GameObject* count = game->world().FindByPath("Canvas/inGameScreen/TopBand/Coins/Count");
    const auto* text = count ? count->GetComponent<engine::Text>() : nullptr;
    const std::string shown = text ? text->text : "";
    const int coins = game->settings().GetInt("coins", -1);
    // The game is closed before its data directory is removed; the counter text was copied out
    // above.
    game.reset();
    fs::remove_all(dir);
    return std::make_pair(shown, coins);
  };
  // The time found here holds for the second run only because both start from the same settings
  // and differ in nothing but the script and the length.
  std::vector<ScriptedGame::Json> probe;
  runWith(R"({"events": []})", 20.0, probe);
  double winScreen = -1.0;
  for (const auto& r : probe)
    if (r["type"] == "ui" && r["object"] == "winScreen" && r["active"] == true && winScreen < 0) winScreen = r["t"];
  ASSERT_GT(winScreen, 0.0) << "the autopilot wins level 10";

  std::vector<ScriptedGame::Json> records;
  const double claim = winScreen + 0.1;  // before the autopilot's own press
  const auto [counter, coins] =
      runWith(Json{{"events", {{{"t", claim}, {"tap", "ClaimButton"}}}}}.dump(), claim + 7.0, records);
  double reward = -1.0, reload = -1.0;
  for (const auto& r : records) {
    if (r["type"] == "sdk_event" && r["event"] == "reward") reward = r["t"];
    // Keeps the first level record after the claim; the one from the start of the run is earlier
    // and is passed over.
    if (r["type"] == "level" && r["t"].get<double>() > claim && reload < 0) reload = r["t"];
  }
  ASSERT_GT(reward, claim) << "the video was watched";
  EXPECT_NEAR(reload, reward + kFrame, kFrame) << "the claim reloads once it paid";
  EXPECT_EQ(coins, 250);
  // The counter is read from the reloaded scene and the coins from the settings, so the two must
  // agree.
  EXPECT_EQ(counter, "250");
}

}  // namespace
