#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/placement/_TestPlacementManager.h"

namespace {

// The scene as shipped, reached the way `run --scene PlacementTest` reaches it.
TEST(PlacementTestScene, ClicksOnTheBoardPlaceTilesAndTheCrateFollowsADrag) {
  GameHarness::Setup setup;
  setup.scene = "PlacementTest";
  setup.sim = R"({"mediation": {"init": "never"}, "secondary": {"init": "never"}})";  // no ad SDK lines in the log
  GameHarness game(setup);
  app::GameApp& app = game.app();
  auto run = [&](int frames) { game.Frames(frames); };
  run(5);
  engine::World& world = app.world();
  engine::GameObject* manager = world.FindByPath("PlacementManager");
  engine::GameObject* crate = world.FindByPath("Crate");
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(crate, nullptr);
  const glm::vec3 crateStart = crate->transform().position();

  // A drag on the board: a tile where it was pressed, and the crate moved along with the pointer.
  engine::Input& input = app.input();
  input.Press(input.FromNormalized({0.5f, 0.5f}));
  run(1);
  input.Move(input.FromNormalized({0.4f, 0.5f}));
  run(30);
  input.Release();
  run(1);
  ASSERT_EQ(manager->transform().childCount(), 1);
  const glm::vec3 tile = manager->transform().GetChild(0)->position();
  EXPECT_NEAR(tile.y, 0.f, 1e-4f) << "on the ground";
  EXPECT_LT(crate->transform().position().x, crateStart.x - 0.5f);
  EXPECT_NEAR(crate->transform().position().y, crateStart.y, 1e-4f);

  // Above the board's far edge there is only sky.
  input.Press(input.FromNormalized({0.5f, 0.02f}));
  run(1);
  input.Release();
  run(1);
  EXPECT_EQ(manager->transform().childCount(), 1);
  const auto logs = game.Records("log");
  EXPECT_TRUE(logs.empty()) << logs.front().dump();
}

}  // namespace
