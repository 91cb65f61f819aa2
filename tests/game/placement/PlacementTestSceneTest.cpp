#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/placement/_TestPlacementManager.h"

namespace {

// The scene as shipped, reached the way `run --scene PlacementTest` reaches it.
TEST(PlacementTestScene, ClicksOnTheBoardPlaceTilesAndTheCrateFollowsADrag) {
  const auto dataDir = std::filesystem::temp_directory_path() / "sinkhole-placement-scene";
  std::filesystem::remove_all(dataDir);
  app::Options o;
  o.command = app::Command::Run;
  o.scene = "PlacementTest";
  o.dataDir = dataDir.string();
  o.simFile = std::string(SINKHOLE_TEST_CONTENT_DIR) + "/Sim/no-ads.json";  // no ad SDK lines in the log
  app::GameApp app(o, SINKHOLE_TEST_CONTENT_DIR);
  std::vector<std::string> logs;
  std::string error;
  ASSERT_TRUE(app.Init(error)) << error;
  app.trace().observer = [&](const nlohmann::ordered_json& r) {
    if (r["type"] == "log") logs.push_back(r["text"]);
  };
  ASSERT_TRUE(app.StartFirstScene(error)) << error;
  int frame = 0;
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) app.Frame(frame++ / 60.0);
  };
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
  EXPECT_TRUE(logs.empty()) << logs.front();
  std::filesystem::remove_all(dataDir);
}

}  // namespace
