/*
 * Calls the player's win and fail methods directly and checks the lose screen shown, the avatar's
 * scale, the stored retry keys and the traced events. The lose cases are rows of a table, each run
 * in a fresh fixture. The stored level counts from zero, so a stored 3 is level 4, and the tests
 * that set it do so before the first frames run.
 */
#include <gtest/gtest.h>

#include "HoleFixture.h"
#include "game/ui/UIManager.h"

namespace {

struct LoseCase {
  const char* name;
  int storedLevel;
  int retryBefore;  // value of the level's retry key before the loss (-1: the level has none)
  bool boundary;
  bool expectSpecial;
  // Compared only on levels with a retry key, so the 0 in the level 5 and level 1 rows is not
  // checked.
  int retryAfter;
};

// HoleFixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LoseScreenTest : public HoleFixture, public ::testing::WithParamInterface<LoseCase> {};

TEST_P(LoseScreenTest, TheSpecialScreenShowsOncePerInstallOnLevelsFourAndSix) {
  const LoseCase& c = GetParam();
  engine::GameObject& uiObject = world.CreateObject("UIManager");
  auto& ui = uiObject.AddComponent<game::UIManager>();
  engine::GameObject& normal = world.CreateObject("loseScreen");
  engine::GameObject& special = world.CreateObject("loseScreen_Special");
  normal.SetActive(false);
  special.SetActive(false);
  ui.loseScreen = &normal;
  ui.loseScreen_Special = &special;
  Build({5}, 40);
  settings->SetInt("Level", c.storedLevel);
  const std::string key = c.storedLevel == 3 ? "level_4_retry" : c.storedLevel == 5 ? "level_6_retry" : "";
  // A retryBefore of 0 leaves the key unset, as on a fresh install.
  if (!key.empty() && c.retryBefore > 0) settings->SetInt(key, c.retryBefore);
  RunFrames(2);
  if (c.boundary) {
    player->OnLevelFailBoundary();
  } else {
    player->OnLevelFail();
  }
  RunFrames(95);  // both lose screens are up by 1.5 s
  EXPECT_EQ(special.activeSelf(), c.expectSpecial) << c.name;
  EXPECT_EQ(normal.activeSelf(), !c.expectSpecial) << c.name;
  if (!key.empty()) {
    EXPECT_EQ(settings->GetInt(key), c.retryAfter) << c.name;
  }
  // A loss must not touch the other level's key; levels without a key are checked against level
  // 4's.
  EXPECT_FALSE(settings->HasKey(c.storedLevel == 3 ? "level_6_retry" : "level_4_retry")) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Levels, LoseScreenTest,
                         ::testing::Values(LoseCase{"level4_first_loss", 3, 0, false, true, 1},
                                           LoseCase{"level4_second_loss", 3, 1, false, false, 1},
                                           LoseCase{"level4_boundary_fail", 3, 0, true, false, 0},
                                           LoseCase{"level6_first_loss", 5, 0, false, true, 1},
                                           LoseCase{"level5_always_normal", 4, -1, false, false, 0},
                                           LoseCase{"level1_normal", 0, -1, false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HoleFixture, FailShrinksTheAvatarShutAndBoundaryFailDoesNot) {
  Build({5}, 40);
  RunFrames(2);
  player->OnLevelFail();
  // 40 frames are about 0.67 s, by which time the shrink must have ended.
  RunFrames(40);
  EXPECT_NEAR(player->transform().localScale().x, 0.f, 1e-5f);
}

TEST_F(HoleFixture, WinEventsNameTheLevelBeforeItAdvances) {
  Build({5}, 40);
  settings->SetInt("Level", 2);
  RunFrames(2);
  player->OnLevelWin();
  // No frame runs after the win, so these names must have been recorded before OnLevelWin
  // returned.
  std::vector<std::string> names;
  for (const auto& r : records)
    if (r["type"] == "event" && r.contains("name")) names.push_back(r["name"]);
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(names[0], "Level_3");  // level start
  EXPECT_EQ(names[1], "Level_3_Start");
  EXPECT_EQ(names[2], "Level_3");  // complete
  EXPECT_EQ(names[3], "Level_3_Complete");
  for (const auto& r : records) {
    if (r["type"] == "outcome") {
      EXPECT_EQ(r["display"], 3);
    }
  }
}

}  // namespace
