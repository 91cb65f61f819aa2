/*
 * Feeds points to the counter and checks the tallies, the hole's growth and the outcome. Points
 * holds the progress within the current step and loses the step's size at each growth, while
 * TotalPoints keeps the whole sum and decides the win. The win is settled before growth, so a
 * count that reaches the target grows nothing. The tests after the table cover the fill image, the
 * eating flag and repeated outcomes.
 */
#include <gtest/gtest.h>

#include "HoleFixture.h"
#include "game/flow/GameManager.h"

namespace {

// Points go in counts; growth is read off the hole's scale once the tweens settle.
struct GrowthCase {
  const char* name;
  std::vector<int> counts;
  // At 20 each growth settles before the next count; at 1 a count can arrive while the hole is
  // still growing.
  int framesBetween;  // frames run between counts (growth tweens take 15)
  float expectedScale;
  // Steps passed, which can exceed the growth seen in expectedScale, where a settled growth adds
  // 0.2 to the starting 1.05.
  int expectedGrowths;
  float expectedPoints;
  float expectedTotal;
  bool expectWin;
  bool expectFail;
};

class GrowthTest : public HoleFixture, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(GrowthTest, CountsGrowTheHoleAndDecideTheLevel) {
  const GrowthCase& c = GetParam();
  Build({5, 10, 30}, 40);
  RunFrames(2);  // first frames: the counter zeroes its tallies, the hole is 1.05
  for (int points : c.counts) {
    scalar->CalculateProgress(points);
    RunFrames(c.framesBetween);
  }
  RunFrames(30);  // growth tweens run 0.25 s
  EXPECT_NEAR(hole->transform().localScale().x, c.expectedScale, 1e-4f) << c.name;
  EXPECT_EQ(scalar->CurrentLevel, c.expectedGrowths) << c.name;
  EXPECT_FLOAT_EQ(scalar->Points, c.expectedPoints) << c.name;
  EXPECT_FLOAT_EQ(scalar->TotalPoints, c.expectedTotal) << c.name;
  EXPECT_EQ(player->isWin, c.expectWin) << c.name;
  EXPECT_EQ(player->isFail, c.expectFail) << c.name;
}

// With steps 5, 10 and 30, a count of 16 leaves 11 after the first step and 1 after the second.
// Counts of 39 and 1 leave 24, then 25, while the total reaches 40 and wins. In the second
// minus-one row, four points less one leave 3, which is not below zero, so the level goes on.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, GrowthTest,
    ::testing::Values(
        GrowthCase{"three points, no growth yet", {1, 1, 1}, 1, 1.05f, 0, 3, 3, false, false},
        GrowthCase{"the fifth point grows once", {1, 1, 1, 1, 1}, 1, 1.25f, 1, 0, 5, false, false},
        GrowthCase{"two after the first growth", {1, 1, 1, 1, 1, 1, 1}, 1, 1.25f, 1, 2, 7, false, false},
        GrowthCase{"fifteen points grow twice", std::vector<int>(15, 1), 20, 1.45f, 2, 0, 15, false, false},
        // Both growths of one count take their target from the same moment: the hole grows one step.
        GrowthCase{"one count of 16 crosses two steps at once", {16}, 1, 1.25f, 2, 1, 16, false, false},
        GrowthCase{"reaching the target wins without growing", {39, 1}, 20, 1.25f, 2, 25, 40, true, false},
        GrowthCase{"the exact target from zero wins, no growth", {40}, 1, 1.05f, 0, 40, 40, true, false},
        GrowthCase{"minus one at zero fails", {-1}, 1, 1.05f, 0, -1, -1, false, true},
        GrowthCase{"minus one at five only lowers the tallies", {1, 1, 1, 1, -1}, 1, 1.05f, 0, 3, 3, false, false},
        GrowthCase{"counts after the win change nothing", {40, 5}, 1, 1.05f, 0, 40, 40, true, false}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in these names, so spaces and commas
      // are replaced in a copy.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(HoleFixture, FillShowsProgressOfTheCurrentStep) {
  Build({5, 10, 30}, 40);
  engine::GameObject& fillObject = world.CreateObject("Fill");
  auto& fill = fillObject.AddComponent<engine::Image>();
  scalar->fillImage = &fill;
  RunFrames(2);
  for (int i = 0; i < 3; ++i) scalar->CalculateProgress(1);
  RunFrames(1);
  EXPECT_FLOAT_EQ(fill.fillAmount, 3.f / 5.f);
  // Seven points in all: five are spent on the first step, leaving 2 of the next step's 10.
  for (int i = 0; i < 4; ++i) scalar->CalculateProgress(1);
  RunFrames(1);
  EXPECT_FLOAT_EQ(fill.fillAmount, 2.f / 10.f);
}

TEST_F(HoleFixture, FirstCountStartsEatingEvenAtZeroPoints) {
  Build({5}, 40);
  RunFrames(2);
  game::GameManager* gm = game::GameManager::Instance();
  EXPECT_FALSE(gm->isEatStart);
  scalar->CalculateProgress(0);
  EXPECT_TRUE(gm->isEatStart);
}

TEST_F(HoleFixture, OnlyTheFirstOutcomeCounts) {
  Build({5}, 40);
  settings->SetInt("Level", 2);
  RunFrames(2);
  // No frame runs between these calls, so the first outcome must block the later ones at once.
  player->OnLevelWin();
  player->OnLevelFail();
  player->OnLevelFailBoundary();
  player->OnLevelWin();
  EXPECT_TRUE(player->isWin);
  EXPECT_FALSE(player->isFail);
  EXPECT_EQ(CountRecords("outcome"), 1);
  EXPECT_EQ(settings->GetInt("Level"), 3);  // advanced once, at the win
}

}  // namespace
