/*
 * Runs _TestPlacementManager against real physics, a real hexagonal grid and a simulated pointer.
 * Tests choose a point in the world, the fixture projects it through the camera into screen
 * coordinates and feeds it to the input, and one frame later the outcome is read from the
 * preview's position and from the manager's children, which are the placed tiles. Expected
 * positions come from the same grid the manager uses, so the tests check the path from pointer to
 * ground to cell rather than the hexagon arithmetic itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>

#include "engine/EngineComponents.h"
#include "engine/core/TestWorld.h"
#include "engine/input/Input.h"
#include "engine/layout/Grid.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Camera.h"
#include "game/GameComponents.h"
#include "game/placement/_TestPlacementManager.h"

namespace {

constexpr int kGroundLayer = 8;

// A ground box on the ground layer (top at y 0, x in [-3, 3]), a post on another layer
// beside it, a hexagonal ground grid and a tile template authored with a turn.
class TestPlacementManagerTest : public ::testing::Test {
 protected:
  // Order matters here: component types are registered before the tile template can be
  // instantiated, the physics scene exists before the boxes are made, and the manager's fields are
  // filled before its first frame runs.
  void SetUp() override {
    engine::RegisterEngineComponents(t.registry);
    game::RegisterGameComponents(t.registry);
    physics = std::make_unique<engine::PhysicsScene>(*t.world);
    t.world->services().input = &input;
    engine::World& world = *t.world;

    engine::GameObject& eye = world.CreateObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition({0.f, 12.f, -8.f});
    eye.transform().SetLocalEulerAngles({55.f, 0.f, 0.f});
    camera = &eye.AddComponent<engine::Camera>();
    camera->orthographicSize = 7.f;
    Box("Ground", {0.f, -0.5f, 0.f}, {6.f, 1.f, 10.f}, kGroundLayer);
    // Spans x 3.3 to 3.9 with its top at y 0.3, so a gap of 0.3 separates it from the ground's
    // edge at x 3.
    Box("Post", {3.6f, 0.f, 0.f}, glm::vec3(0.6f), 0);

    engine::GameObject& gridObject = world.CreateObject("Grid");
    // Off the origin, so a cell centre computed without the grid's own position would be visibly
    // wrong.
    gridObject.transform().SetPosition({0.2f, 0.f, 0.1f});
    grid = &gridObject.AddComponent<engine::Grid>();
    grid->cellSize = {0.866f, 1.f, 0.f};
    grid->cellLayout = engine::Grid::CellLayout::Hexagon;
    grid->cellSwizzle = engine::Grid::CellSwizzle::XZY;
    preview = &world.CreateObject("Preview");
    t.WriteContent("Prefabs/Tile", R"({"objects": [{"name": "Tile", "rotation": [0, 45, 0]}]})");

    engine::GameObject& owner = world.CreateObject("Manager");
    // The manager is moved and turned so that a tile positioned in its local space, or inheriting
    // its rotation, would fail the world-space checks.
    owner.transform().SetPosition({1.f, 0.f, 2.f});
    owner.transform().SetLocalEulerAngles({0.f, 30.f, 0.f});
    manager = &owner.AddComponent<game::_TestPlacementManager>();
    manager->m_hexGrid = grid;
    manager->m_hexLandPrefab = "Prefabs/Tile";
    // The mask holds one bit per layer, so layer 8 becomes 1 << 8 = 256, not 8.
    manager->m_groundMask = 1 << kGroundLayer;
    manager->m_hexPreview = preview;
    Frame();
  }
  // Members are destroyed in reverse order of declaration, which would drop the physics scene
  // before the world; resetting by hand turns that round.
  void TearDown() override {
    t.world.reset();  // its colliders unregister from the physics scene as they go
    physics.reset();
  }
  void Box(const std::string& name, glm::vec3 at, glm::vec3 size, int layer) {
    engine::GameObject& o = t.world->CreateObject(name);
    o.layer = layer;
    o.transform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>().size = size;
  }
  // The input frame is closed only after the world has run, so a press or move made before this
  // call is still there for the components to read.
  void Frame() {
    t.Frame();
    input.EndFrame();
  }
  glm::vec2 Screen(glm::vec3 p) const {
    const glm::vec3 s = camera->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  // Press and release each get their own frame, so the two are seen as separate events.
  void Click(glm::vec3 p) {
    input.Press(Screen(p));
    Frame();
    input.Release();
    Frame();
  }
  glm::vec3 CentreUnder(glm::vec3 p) const { return grid->GetCellCenterWorld(grid->WorldToCell(p)); }
  // Compares the cells 2 cm to either side along x and along z. If either pair differs, the point
  // is too near an edge for a ray hit to settle which cell it belongs to.
  bool OnABorder(glm::vec3 p) const {
    for (const glm::vec3 d : {glm::vec3(0.02f, 0.f, 0.f), glm::vec3(0.f, 0.f, 0.02f)})
      if (grid->WorldToCell(p + d) != grid->WorldToCell(p - d)) return true;
    return false;
  }
  const std::vector<engine::Transform*>& Tiles() const { return manager->transform().children(); }

  testutil::TestWorld t;
  std::unique_ptr<engine::PhysicsScene> physics;
  engine::Input input;
  engine::Camera* camera = nullptr;
  engine::Grid* grid = nullptr;
  engine::GameObject* preview = nullptr;
  game::_TestPlacementManager* manager = nullptr;
};

TEST_F(TestPlacementManagerTest, ThePreviewJumpsFromCellCentreToCellCentre) {
  std::set<std::tuple<float, float, float>> visited;
  // Walks the pointer from x -2.5 to 2.5 in 5 cm steps while z drifts from 0.3 to 1.3, staying on
  // the ground box throughout.
  for (int i = 0; i <= 100; ++i) {
    const glm::vec3 ground{-2.5f + 0.05f * static_cast<float>(i), 0.f, 0.3f + 0.01f * static_cast<float>(i)};
    input.Move(Screen(ground));
    Frame();
    const glm::vec3 at = preview->transform().position();
    visited.insert({at.x, at.y, at.z});
    if (OnABorder(ground)) continue;  // physics ray hits are good to about a centimetre
    ASSERT_NEAR(glm::length(at - CentreUnder(ground)), 0.f, 1e-4f) << "pointer at x " << ground.x;
  }
  // Cells are 0.866 wide, so 5 units of travel cross about 5.8 of them.
  EXPECT_GE(visited.size(), 6u);
  EXPECT_TRUE(Tiles().empty()) << "moving places nothing";
}

TEST_F(TestPlacementManagerTest, EachClickAddsAnUnturnedTileAtTheCellCentreAsAChild) {
  const glm::vec3 spot{1.1f, 0.f, -2.3f};
  Click(spot);
  ASSERT_EQ(Tiles().size(), 1u);
  const engine::Transform* tile = Tiles()[0];
  EXPECT_EQ(tile->gameObject().name, "Tile");
  EXPECT_NEAR(glm::length(tile->position() - CentreUnder(spot)), 0.f, 1e-4f);
  // The absolute value is needed because q and -q are the same rotation. Had the template's 45
  // degree turn survived, the dot product would be cos(22.5°), about 0.924.
  EXPECT_NEAR(std::abs(glm::dot(tile->rotation(), glm::quat(1.f, 0.f, 0.f, 0.f))), 1.f, 1e-5f) << "no rotation";
  EXPECT_NEAR(glm::length(preview->transform().position() - CentreUnder(spot)), 0.f, 1e-4f);
  Click(spot + glm::vec3(0.05f, 0.f, 0.05f));  // the same cell again: nothing prevents a second tile
  ASSERT_EQ(Tiles().size(), 2u);
  EXPECT_NEAR(glm::length(Tiles()[1]->position() - tile->position()), 0.f, 1e-4f);
}

TEST_F(TestPlacementManagerTest, AClickOffTheGroundLayersPlacesNothing) {
  const glm::vec3 ground{0.f, 0.f, 0.f};
  input.Move(Screen(ground));
  Frame();
  const glm::vec3 before = preview->transform().position();
  const glm::vec3 post{3.6f, 0.3f, 0.f};  // the top of the box on another layer, just past the ground's edge
  // The camera has no sideways turn, so this ray stays at x 3.6 and cannot go on to hit the
  // ground, which ends at x 3.
  Click(post);
  EXPECT_TRUE(Tiles().empty());
  EXPECT_EQ(preview->transform().position(), before);
  // Widening only the mask shows that the earlier miss came from the layer and not from a badly
  // aimed click.
  manager->m_groundMask = engine::Physics::kAllLayers;  // the same click on every layer hits the box
  Click(post);
  EXPECT_EQ(Tiles().size(), 1u);
}

}  // namespace
