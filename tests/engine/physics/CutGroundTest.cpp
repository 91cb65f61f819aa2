#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {
namespace {

using namespace engine::physics::scene;

constexpr float kHalf = 0.15f;  // the small 0.3 box

// The level's two grounds at the same height: the plain box and the cut mesh with a
// 1x1 hole at the origin. Objects collide with one of them at a time.
class CutGroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plain = PlainGround(world);
    cut = AddBody(world, At(BodyType::Static, {0, 0, 0}), MeshShapeOf(CutGround(10, {0, 0}, 0.5f)));
  }

  // A small box resting at (x, z), colliding with the plain ground (onCut false) or the cut one.
  Handle SmallBox(float x, float z, bool onCut) {
    const Handle box = AddBody(world, At(BodyType::Dynamic, {x, kHalf, z}), Box(glm::vec3(kHalf)));
    world.IgnoreCollision(box.collider, onCut ? plain.collider : cut.collider, true);
    return box;
  }

  void MoveHole(glm::vec2 centreXZ) {
    const Mesh3 mesh = CutGround(10, centreXZ, 0.5f);
    world.SetColliderMesh(cut.collider, mesh.vertices, mesh.indices);
  }

  PhysicsWorld world;
  Handle plain, cut;
};

TEST_F(CutGroundTest, SwitchingGroundsOverTheHoleDropsTheObject) {
  const Handle box = SmallBox(0, 0, /*onCut=*/false);
  Steps(world, 50);
  EXPECT_NEAR(world.BodyPosition(box.body).y, kHalf, 0.01f);  // held by the plain ground

  world.IgnoreCollision(box.collider, plain.collider, true);
  world.IgnoreCollision(box.collider, cut.collider, false);
  Steps(world, 40);
  EXPECT_LT(world.BodyPosition(box.body).y, -2.f);  // through the opening
}

TEST_F(CutGroundTest, RebuildingTheMeshLeavesFarBodiesStill) {
  const Handle box = SmallBox(3, 0, /*onCut=*/true);
  Steps(world, 50);
  const glm::vec3 rest = world.BodyPosition(box.body);
  EXPECT_NEAR(rest.y, kHalf, 0.01f);  // the cut ground holds it away from the hole
  for (int i = 1; i <= 60; ++i) {
    world.WakeUp(box.body);  // awake, its contacts are what holds it
    MoveHole({-0.02f * i, 0.01f * i});
    world.Step(kStep);
  }
  const glm::vec3 after = world.BodyPosition(box.body);
  EXPECT_LT(glm::length(after - rest), 1e-3f) << after.x << " " << after.y << " " << after.z;
}

TEST_F(CutGroundTest, HoleMovedUnderASleepingBodyDropsItAndLetsFarOnesSleep) {
  const Handle near = SmallBox(3, 0, /*onCut=*/true);
  const Handle far = SmallBox(-6, 6, /*onCut=*/true);
  Steps(world, 200);
  ASSERT_TRUE(world.IsSleeping(near.body));
  ASSERT_TRUE(world.IsSleeping(far.body));
  MoveHole({3, 0});
  Steps(world, 40);
  EXPECT_LT(world.BodyPosition(near.body).y, -2.f);
  EXPECT_TRUE(world.IsSleeping(far.body));  // rebuilds run every step while the hole moves
}

TEST_F(CutGroundTest, FastSmallBoxDoesNotTunnelThroughTheMesh) {
  const Handle box = AddBody(world, At(BodyType::Dynamic, {3, 3, 2}), Box(glm::vec3(kHalf)));
  world.IgnoreCollision(box.collider, plain.collider, true);
  world.SetLinearVelocity(box.body, {0, -40, 0});  // 0.8 m a step, far more than its size
  Steps(world, 30);
  EXPECT_GT(world.BodyPosition(box.body).y, 0.f);
}

TEST_F(CutGroundTest, EmptiedMeshLetsItsBodiesFall) {
  const Handle box = SmallBox(3, 0, /*onCut=*/true);
  Steps(world, 20);
  world.SetColliderMesh(cut.collider, {}, {});
  Steps(world, 40);
  EXPECT_LT(world.BodyPosition(box.body).y, -2.f);
}

// The cut ground is a few long triangles; bodies sliding across the edges between them
// must glide as over one flat surface.
TEST(CutGroundSlideTest, BodiesSlideOverInternalEdgesWithoutTripping) {
  ShapeDesc capsule;
  capsule.kind = ShapeKind::Capsule;
  capsule.radius = 0.1f;
  capsule.height = 0.5f;
  struct Case {
    const char* what;
    ShapeDesc shape;
    float restHeight;
    glm::quat rotation;
  };
  const Case cases[] = {
      {"box", Box(glm::vec3(kHalf)), kHalf, glm::quat(1, 0, 0, 0)},
      {"sphere", Sphere(kHalf), kHalf, glm::quat(1, 0, 0, 0)},
      {"lying capsule", capsule, 0.1f, glm::angleAxis(1.5707963f, glm::vec3(0, 0, 1))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsWorld world;
    AddBody(world, At(BodyType::Static, {0, 0, 0}), MeshShapeOf(CutGround(10, {0, 0}, 0.5f)));
    std::vector<BodyId> bodies;
    for (float z = -7.f; z < 6.5f; z += 0.7f) {
      if (std::abs(z) < 2.f) continue;  // lanes that would cross the hole's real edges
      BodyDesc desc = At(BodyType::Dynamic, {-8.f, c.restHeight, z});
      desc.friction = 0.f;
      desc.rotation = c.rotation;
      bodies.push_back(AddBody(world, desc, c.shape).body);
    }
    Steps(world, 20);
    for (BodyId body : bodies) world.SetLinearVelocity(body, {6, 0, 0.37f});  // crosses the edges at a slant
    std::vector<bool> tripped(bodies.size(), false);                          // bounced up off an edge at least once
    for (int step = 0; step < 100; ++step) {
      world.Step(kStep);
      for (size_t i = 0; i < bodies.size(); ++i)
        tripped[i] = tripped[i] || std::abs(world.LinearVelocity(bodies[i]).y) > 0.3f;
    }
    EXPECT_EQ(std::count(tripped.begin(), tripped.end(), true), 0) << "of " << bodies.size();
  }
}

}  // namespace
}  // namespace engine::physics
