#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameManager.h"
#include "game/hole/GroundView.h"
#include "game/hole/OnChangePosition.h"

namespace {

constexpr int kOutlinePoints = 32;

// The drawn ground of the gameplay scene, without physics: a 7 x 12 ground,
// a unit-circle hole outline and the avatar carrying the hole.
class GroundViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gm = &world.CreateObject("GameManager").AddComponent<game::GameManager>();
    auto& ground = world.CreateObject("Ground2D").AddComponent<engine::PolygonCollider2D>();
    ground.SetPath(0, {{-3.5f, -6.f}, {3.5f, -6.f}, {3.5f, 6.f}, {-3.5f, 6.f}});
    auto& outline = world.CreateObject("Hole2D").AddComponent<engine::PolygonCollider2D>();
    std::vector<glm::vec2> circle;
    for (int i = 0; i < kOutlinePoints; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kOutlinePoints;
      circle.push_back({std::cos(a), std::sin(a)});
    }
    outline.SetPath(0, circle);
    gm->ground2DColider = &ground;
    gm->hole2DColider = &outline;

    engine::GameObject& cut = world.CreateObject("CutGround");
    cut.transform().SetLocalEulerAngles({90, 0, 0});  // as in the scene: the 2D plane laid flat
    renderer = &cut.AddComponent<engine::MeshRenderer>();
    view = &cut.AddComponent<game::GroundView>();

    avatar = &world.CreateObject("Player");
    avatar->transform().SetPosition({1.f, 0.f, -2.f});
    hole = &world.CreateObject("Hole", &avatar->transform()).AddComponent<game::OnChangePosition>();
    hole->initialScale = 0.5f;
  }

  // Area covered by the drawn triangles, measured in the ground's 2D plane.
  double DrawnArea() const {
    const engine::Mesh& m = *renderer->customMesh;
    double area = 0.0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      const glm::vec3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]], c = m.vertices[m.indices[t + 2]];
      area += std::abs(glm::cross(b - a, c - a).z) / 2.0;
    }
    return area;
  }
  // Whether a drawn triangle covers the point (x, z) of the world.
  bool Covers(glm::vec2 p) const {
    const engine::Mesh& m = *renderer->customMesh;
    const engine::Transform& t = view->transform();
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const glm::vec3 a = t.TransformPoint(m.vertices[m.indices[i]]),
                      b = t.TransformPoint(m.vertices[m.indices[i + 1]]),
                      c = t.TransformPoint(m.vertices[m.indices[i + 2]]);
      auto side = [&](glm::vec3 u, glm::vec3 v) { return (v.x - u.x) * (p.y - u.z) - (v.z - u.z) * (p.x - u.x); };
      const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
      if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
    }
    return false;
  }
  static double OpeningArea(double radius) {
    return 0.5 * kOutlinePoints * radius * radius * std::sin(6.283185307 / kOutlinePoints);
  }

  engine::World world;
  game::GameManager* gm = nullptr;
  engine::MeshRenderer* renderer = nullptr;
  game::GroundView* view = nullptr;
  engine::GameObject* avatar = nullptr;
  game::OnChangePosition* hole = nullptr;
};

TEST_F(GroundViewTest, TheOpeningFollowsTheHolesWorldScale) {
  const double ground = 7.0 * 12.0;
  const struct {
    float avatarScale;
    double radius;  // hole's world scale x initial scale; the hole's own 1.05 comes from its creation
  } cases[] = {{1.f, 0.525}, {0.5f, 0.2625}, {1.4f, 0.735}, {0.f, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.avatarScale);
    avatar->transform().SetLocalScale(glm::vec3(c.avatarScale));  // the shrink on a fail scales the avatar
    world.PrepareToDraw();
    ASSERT_TRUE(renderer->customMesh);
    EXPECT_NEAR(DrawnArea(), ground - OpeningArea(c.radius), 1e-3) << "the hole's local scale stays 1.05";
  }
}

TEST_F(GroundViewTest, DrawnFaceUpAroundTheHoleAndRebuiltOnlyWhenItMoves) {
  world.PrepareToDraw();
  const engine::Mesh& m = *renderer->customMesh;
  const engine::Transform& t = view->transform();
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::vec3 a = t.TransformPoint(m.vertices[m.indices[i]]), b = t.TransformPoint(m.vertices[m.indices[i + 1]]),
                    c = t.TransformPoint(m.vertices[m.indices[i + 2]]);
    ASSERT_GT(glm::cross(b - a, c - a).y, 0.f) << "seen from above, as the camera sees it";
    // No drawn triangle covers the hole's centre at (1, -2).
    const glm::vec2 p{1.f, -2.f};
    auto side = [&](glm::vec3 u, glm::vec3 v) { return (v.x - u.x) * (p.y - u.z) - (v.z - u.z) * (p.x - u.x); };
    const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    EXPECT_FALSE((s1 > 0 && s2 > 0 && s3 > 0) || (s1 < 0 && s2 < 0 && s3 < 0));
  }
  const uint64_t version = m.version;
  world.PrepareToDraw();
  EXPECT_EQ(m.version, version) << "nothing moved: nothing rebuilt";
  avatar->transform().SetPosition({1.5f, 0.f, -2.f});
  world.PrepareToDraw();
  EXPECT_EQ(m.version, version + 1);
  EXPECT_EQ(renderer->customMesh.get(), &m) << "the same mesh, refilled";
}

// The drawn ground is made for pictures only: frames nobody draws never build it, and a drawn
// frame builds it once with the opening where the hole is now, however often it moved since.
TEST_F(GroundViewTest, BuiltOnlyForDrawnFramesWithTheOpeningWhereTheHoleIsNow) {
  double clock = 0.0;
  auto frameAt = [&](glm::vec3 position) {
    avatar->transform().SetPosition(position);
    world.RunFrame(clock += 1.0 / 60.0);
  };
  frameAt({0.f, 0.f, 0.f});
  frameAt({-1.f, 0.f, 3.f});
  EXPECT_FALSE(renderer->customMesh) << "headless frames draw nothing and build nothing";

  world.PrepareToDraw();
  ASSERT_TRUE(renderer->customMesh);
  EXPECT_FALSE(Covers({-1.f, 3.f})) << "open where the hole is";
  EXPECT_TRUE(Covers({0.f, 0.f})) << "closed where it was";
  EXPECT_NEAR(DrawnArea(), 7.0 * 12.0 - OpeningArea(0.525), 1e-3);
  const uint64_t version = renderer->customMesh->version;

  frameAt({1.f, 0.f, -4.f});
  frameAt({2.f, 0.f, 1.f});
  EXPECT_EQ(renderer->customMesh->version, version) << "moved, not yet drawn";
  world.PrepareToDraw();
  EXPECT_EQ(renderer->customMesh->version, version + 1) << "moved twice, built once";
  EXPECT_FALSE(Covers({2.f, 1.f}));
  EXPECT_TRUE(Covers({1.f, -4.f}));
  EXPECT_TRUE(Covers({-1.f, 3.f}));
}

// Paint on the ground: a road 2 x 2 (x 0 to 2, z -3 to -1) and a patch 1 x 1 (x -3 to -2, z 3 to 4).
// The opening is cut where it meets a shape, never paints past a shape's edge, and the mesh stays
// as it is while the hole is away from them all.
TEST_F(GroundViewTest, PaintIsCutWhereTheOpeningMeetsItAndOnlyThere) {
  view->outlines = {{{0.f, -3.f}, {0.f, -1.f}, {2.f, -1.f}, {2.f, -3.f}},  // clockwise: either way round works
                    {{-3.f, 3.f}, {-2.f, 3.f}, {-2.f, 4.f}, {-3.f, 4.f}}};
  const double paint = 5.0, opening = OpeningArea(0.525);
  const struct {
    const char* where;
    glm::vec3 at;
    double area;
  } cases[] = {{"inside the road", {1.f, 0.f, -2.f}, paint - opening},
               {"across the road's edge", {0.f, 0.f, -2.f}, paint - opening / 2},
               {"on the patch's corner", {-2.f, 0.f, 3.f}, paint - opening / 4},
               {"far away", {2.f, 0.f, 4.f}, paint}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    avatar->transform().SetPosition(c.at);
    world.PrepareToDraw();
    EXPECT_NEAR(DrawnArea(), c.area, 1e-3);
  }
  const uint64_t version = renderer->customMesh->version;
  avatar->transform().SetPosition({2.2f, 0.f, 4.2f});
  world.PrepareToDraw();
  EXPECT_EQ(renderer->customMesh->version, version) << "from far away to far away: the mesh stays";
  avatar->transform().SetPosition({1.f, 0.f, -1.2f});
  world.PrepareToDraw();
  EXPECT_EQ(renderer->customMesh->version, version + 1);
  EXPECT_LT(DrawnArea(), paint - 0.1) << "back on the road: cut again";
}

// A road across the level's diagonal, from (0, -3) to (3, 0): its bounding box holds most of
// that quarter of the ground, but only an opening that meets the road itself cuts it.
TEST_F(GroundViewTest, PaintIsLeftWholeWhileTheOpeningIsOnlyInsideItsBoundingBox) {
  view->outlines = {{{-0.2f, -3.f}, {0.2f, -3.f}, {3.2f, 0.f}, {2.8f, 0.f}}};
  avatar->transform().SetPosition({2.5f, 0.f, -2.5f});
  world.PrepareToDraw();
  const double road = DrawnArea();
  EXPECT_NEAR(road, 1.2, 1e-3) << "away from the road: drawn whole";
  const uint64_t version = renderer->customMesh->version;
  avatar->transform().SetPosition({2.3f, 0.f, -2.2f});
  world.PrepareToDraw();
  EXPECT_EQ(renderer->customMesh->version, version) << "still off the road, inside its box: the mesh stays";
  avatar->transform().SetPosition({1.5f, 0.f, -1.5f});
  world.PrepareToDraw();
  EXPECT_EQ(renderer->customMesh->version, version + 1);
  EXPECT_LT(DrawnArea(), road - 0.1) << "on the road: cut";
}

}  // namespace
