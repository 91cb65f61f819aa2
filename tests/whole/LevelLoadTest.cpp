#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameManager.h"
#include "game/hole/OnChangePosition.h"

namespace {

// The frame that loads a level makes the cut ground's shape too, from the hole's first cut, so
// the physics steps after it find nothing new to build while the hole stands still.
TEST(LevelLoad, TheCutGroundGetsItsShapeInTheLoadsOwnFrame) {
  GameHarness game;
  game.Frames(1);  // the gameplay scene starts and loads its level
  auto* hole = game.world().FirstOnRoster<game::OnChangePosition>();
  const auto* manager = game.world().FindFirstActive<game::GameManager>();
  ASSERT_TRUE(hole && manager && manager->generatedMeshCollider.get());
  EXPECT_EQ(hole->rebuildCount(), 1);
  EXPECT_NE(manager->generatedMeshCollider->physicsId, 0u) << "built with the level's bodies";
  game.Frames(10);  // several steps, the hole not moved
  EXPECT_EQ(hole->rebuildCount(), 1) << "the first step has nothing to cut again";
}

}  // namespace
