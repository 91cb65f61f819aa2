#include <gtest/gtest.h>

#include "game/hole/Collectables.h"
#include "game/hole/Player.h"
#include "game/ui/ScriptedGame.h"

namespace {

// Level 4 is one of the two levels with a special lose screen: it needs negative-point
// objects for a player to ever see it. Swallowing one at the start loses the level there.
TEST(LevelFourBombsTest, SwallowingABombAtTheStartShowsTheSpecialLoseScreenOnce) {
  ScriptedGame::Setup setup;
  setup.settings = {{"Level", 3}};
  ScriptedGame game(setup);
  game.RunUntil(0.5);
  game::Player* player = game.world().FindFirstActive<game::Player>();
  ASSERT_NE(player, nullptr);
  const game::Collectables* bomb = nullptr;
  for (engine::GameObject* root : game.world().RootObjects())
    for (game::Collectables* c : root->GetComponentsInChildren<game::Collectables>())
      if (c->Point < 0 && !bomb) bomb = c;
  ASSERT_NE(bomb, nullptr) << "level 4 has negative-point objects";

  const glm::vec3 at = bomb->transform().position();
  player->transform().SetPosition({at.x, player->transform().position().y, at.z});
  game.RunUntil(4.0);
  const auto outcomes = game.Records("outcome");
  ASSERT_FALSE(outcomes.empty());
  EXPECT_EQ(outcomes[0]["result"], "fail");
  EXPECT_TRUE(game.Shows("Canvas/loseScreen_Special"));
  EXPECT_EQ(game.Stored("level_4_retry"), 1);
}

}  // namespace
