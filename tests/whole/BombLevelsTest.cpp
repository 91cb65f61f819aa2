#include <gtest/gtest.h>

#include "GameHarness.h"
#include "game/hole/Collectables.h"
#include "game/hole/Player.h"

namespace {

// The levels with a special lose screen can be lost: their layouts hold bombs, and a hole put
// over one at the start (nothing swallowed yet, so the total drops below zero) loses the level
// there and shows that screen once.
struct BombLevel {
  int storedLevel;
  const char* retryKey;
};

class BombLevelsTest : public ::testing::TestWithParam<BombLevel> {};

TEST_P(BombLevelsTest, ABombSwallowedAtTheStartLosesTheLevel) {
  const BombLevel c = GetParam();
  GameHarness::Setup setup;
  setup.settings = {{"Level", c.storedLevel}};
  GameHarness game(setup);
  game.RunUntil(0.5);
  game::Player* player = game.world().FindFirstActive<game::Player>();
  ASSERT_NE(player, nullptr);
  const game::Collectables* bomb = nullptr;
  for (engine::GameObject* root : game.world().RootObjects())
    for (game::Collectables* item : root->GetComponentsInChildren<game::Collectables>())
      if (item->Point < 0 && !bomb) bomb = item;
  ASSERT_NE(bomb, nullptr) << "the level holds bombs";

  const glm::vec3 at = bomb->transform().position();
  player->transform().SetPosition({at.x, player->transform().position().y, at.z});
  game.RunUntil(4.0);
  const auto outcomes = game.Records("outcome");
  ASSERT_FALSE(outcomes.empty());
  EXPECT_EQ(outcomes[0]["result"], "fail") << "the bomb went down alone";
  EXPECT_TRUE(game.Shows("Canvas/loseScreen_Special"));
  EXPECT_EQ(game.Stored(c.retryKey), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, BombLevelsTest,
                         ::testing::Values(BombLevel{3, "level_4_retry"}, BombLevel{5, "level_6_retry"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.storedLevel + 1); });

}  // namespace
