// The autopilot's random choices press what a player can press, through the interface,
// and declining stays as it always was.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "GameHarness.h"

namespace {

using Json = GameHarness::Json;

GameHarness::Setup AtLevel(int stored, unsigned long long seed, game::AutopilotChoices choices) {
  GameHarness::Setup setup;
  setup.settings = {{"Level", stored}};
  setup.seed = seed;
  setup.autopilot = true;
  setup.autopilotChoices = choices;
  return setup;
}

// The names of the buttons the autopilot said it pressed, in order.
std::vector<std::string> Pressed(const GameHarness& game) {
  std::vector<std::string> names;
  for (const Json& r : game.Records("autopilot"))
    if (r.contains("pressed")) {
      const std::string path = r["pressed"].get<std::string>();
      names.push_back(path.substr(path.rfind('/') + 1));
    }
  return names;
}

bool Sent(const GameHarness& game, const std::string& design) {
  for (const Json& r : game.Records("event"))
    if (r.value("kind", "") == "design" && r.value("name", "") == design) return true;
  return false;
}

// The wallet just before the autopilot pressed a win-screen button (the HUD's power-ups and
// skins shop may have moved it during the level), or the stored start when nothing had.
long long CoinsBeforeTheWinScreenPress(const GameHarness& game, long long start) {
  double pressedAt = -1;
  for (const Json& r : game.Records("autopilot"))
    if (r.contains("pressed") && r["pressed"].get<std::string>().find("winScreen/") != std::string::npos)
      pressedAt = r["t"].get<double>();
  long long coins = start;
  for (const Json& r : game.Records("prefs"))
    if (r.value("key", "") == "coins" && r["t"].get<double>() < pressedAt) coins = r["value"].get<long long>();
  return coins;
}

// Level 10 ends on the win screen; the next level's load ends the test's run.
void PlayUntilTheNextLevel(GameHarness& game) {
  while (game.Records("level").size() < 2 && game.framesRun() < 120 * 60) game.Seconds(1);
}

}  // namespace

TEST(AutopilotChoicesTest, RandomChoicesPressEachWinScreenButtonAndItDoesWhatTheButtonDoes) {
  std::set<std::string> seen;
  for (unsigned long long seed = 0; seed < 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    GameHarness game(AtLevel(9, seed, game::AutopilotChoices::Random));
    PlayUntilTheNextLevel(game);
    ASSERT_EQ(game.Records("level").size(), 2u) << "level 10 ended in a reload";
    const auto pressed = Pressed(game);
    ASSERT_FALSE(pressed.empty());
    EXPECT_EQ(pressed.front(), "TapScreen");
    const bool claimed = std::find(pressed.begin(), pressed.end(), "ClaimButton") != pressed.end();
    // The video is watched to the end: a claim pays 200 after it, a decline 50 at once.
    EXPECT_EQ(Sent(game, "X2Coin_Level_10"), claimed);
    EXPECT_EQ(Sent(game, "WinNoThanks_Level_10"), !claimed);
    EXPECT_EQ(game.Stored("coins", 50) - CoinsBeforeTheWinScreenPress(game, 50), claimed ? 200 : 50);
    for (const auto& name : pressed) seen.insert(name);
  }
  EXPECT_TRUE(seen.count("ClaimButton"));
  EXPECT_TRUE(seen.count("NoThanksButton"));
}

TEST(AutopilotChoicesTest, DecliningSaysNoThanksAndTracesNothingOfItsOwn) {
  GameHarness game(AtLevel(9, 3, game::AutopilotChoices::Decline));
  PlayUntilTheNextLevel(game);
  ASSERT_EQ(game.Records("level").size(), 2u);
  EXPECT_TRUE(game.Records("autopilot").empty());
  EXPECT_TRUE(Sent(game, "WinNoThanks_Level_10"));
  EXPECT_FALSE(Sent(game, "X2Coin_Level_10"));
}

TEST(AutopilotChoicesTest, CarelessAttemptsEndOnTheLoseScreenWhoseButtonsArePressedToo) {
  // Level 11 has bombs; with these seeds the first attempt heads for one.
  struct Case {
    unsigned long long seed;
    std::string press;
    int storedAfter;  // the rewarded skip moves on after its video; trying again stays
  };
  const Case cases[] = {{8, "SkipButton", 10}, {14, "RewSkipButton", 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    GameHarness game(AtLevel(10, c.seed, game::AutopilotChoices::Random));
    PlayUntilTheNextLevel(game);
    ASSERT_EQ(game.Records("level").size(), 2u) << "the attempt ended in a reload";
    ASSERT_FALSE(game.Records("outcome").empty());
    EXPECT_EQ(game.Records("outcome").front()["result"], "fail");
    const auto pressed = Pressed(game);
    EXPECT_NE(std::find(pressed.begin(), pressed.end(), c.press), pressed.end());
    EXPECT_EQ(Sent(game, "Rew_Skip_10"), c.press == "RewSkipButton");
    EXPECT_EQ(game.Stored("Level"), c.storedAfter);
  }
}
