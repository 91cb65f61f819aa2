/*
 * Runs small scenes through PhysicsWorld and checks settling, sleep and waking, axis locks,
 * raycasts, ignored pairs and layers, kinematic pushing, and exact repeatability. Worlds are built
 * fresh inside the tests, so nothing carries over from one to the next. Bodies and colliders are
 * addressed by the ids that creating them returned, and the world is advanced in fixed steps of
 * 0.02 s, so 50 steps are one second. The expected numbers come from box sizes and step counts,
 * with the ground's top at y = 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {
namespace {

using namespace engine::physics::scene;

// A box of half extent 0.5 must come to rest with its centre at 0.5 above the ground, without
// drifting sideways from where it was dropped.
TEST(PhysicsWorldTest, DroppedBoxSettlesOnStaticBoxAndStopsReportingMotion) {
  PhysicsWorld world;
  PlainGround(world);
  const Handle box = AddBody(world, At(BodyType::Dynamic, {0.3f, 2.f, -0.2f}), Box(glm::vec3(0.5f)));

  Steps(world, 1);
  EXPECT_EQ(world.TakeMovedBodies(), std::vector<BodyId>{box.body});  // falling is motion
  Steps(world, 100);
  const glm::vec3 settled = world.BodyPosition(box.body);
  EXPECT_NEAR(settled.y, 0.5f, 0.02f);
  EXPECT_NEAR(settled.x, 0.3f, 1e-3f);
  EXPECT_NEAR(settled.z, -0.2f, 1e-3f);

  Steps(world, 200);  // long enough for Bullet to put it to sleep
  EXPECT_LT(glm::length(world.BodyPosition(box.body) - settled), 1e-3f);
  EXPECT_TRUE(world.IsSleeping(box.body));
  // Empties the list of what moved during the steps above, so the check below covers the single
  // step after it.
  world.TakeMovedBodies();
  Steps(world, 1);
  EXPECT_TRUE(world.TakeMovedBodies().empty());
}

// The first three flags lock movement along x, y and z, the other three lock turning about them.
// The velocities are set before the locks so that locking has something to drop. In 50 steps, one
// second, the free x speed of 1 gives x = 1, and the free spin of 2 rad/s about y turns the box
// well past 0.5 rad.
TEST(PhysicsWorldTest, FreezesEachAxisOnItsOwn) {
  PhysicsWorld world;
  BodyDesc desc = At(BodyType::Dynamic, {0, 5, 0});
  const Handle box = AddBody(world, desc, Box(glm::vec3(0.5f)));
  world.SetLinearVelocity(box.body, {1, 2, 0});
  world.SetAngularVelocity(box.body, {3, 2, 3});
  world.SetConstraints(box.body, {false, true, false}, {true, false, true});  // locking drops the locked motion

  Steps(world, 50);
  const glm::vec3 p = world.BodyPosition(box.body);
  EXPECT_FLOAT_EQ(p.y, 5.f);     // gravity cannot move a locked axis
  EXPECT_NEAR(p.x, 1.f, 0.01f);  // the free axis keeps moving
  EXPECT_NEAR(world.AngularVelocity(box.body).x, 0.f, 1e-6f);
  const glm::vec3 up = world.BodyRotation(box.body) * glm::vec3(0, 1, 0);
  EXPECT_NEAR(up.y, 1.f, 1e-4f);  // turning only about y keeps the box upright
  EXPECT_GT(std::abs(glm::angle(world.BodyRotation(box.body))), 0.5f);
}

TEST(PhysicsWorldTest, RaycastTakesTheClosestHitOnTheMaskedLayers) {
  PhysicsWorld world;
  const Handle near = AddBody(world, At(BodyType::Static, {0, 0, 5}, 1), Box(glm::vec3(0.5f)));
  const Handle far = AddBody(world, At(BodyType::Static, {0, 0, 10}, 2), Box(glm::vec3(0.5f)));
  const Handle trigger = AddBody(world, At(BodyType::Static, {0, 0, 2}, 1), Box(glm::vec3(0.5f)), true);
  // A dynamic body with two children: the ray must name the child it hits.
  const BodyId pair = world.CreateBody(At(BodyType::Dynamic, {3, 0, 0}, 3));
  world.AddCollider(pair, Box(glm::vec3(0.5f), {0, 0, -1}), false);
  const ColliderId back = world.AddCollider(pair, Box(glm::vec3(0.5f), {0, 0, 1}), false);

  struct Case {
    const char* what;
    glm::vec3 origin, direction;
    float maxDistance;
    uint32_t mask;
    bool hitTriggers;
    ColliderId expected;  // 0: no hit
    float distance;
  };
  // The direction of length 2 in the third case must still give 9.5: distances are in world units,
  // not multiples of the direction. The ray of length 4 stops short of the near box at 4.5.
  const Case cases[] = {
      {"all layers, triggers on", {0, 0, 0}, {0, 0, 1}, INFINITY, ~0u, true, trigger.collider, 1.5f},
      {"triggers off", {0, 0, 0}, {0, 0, 1}, INFINITY, ~0u, false, near.collider, 4.5f},
      {"layer 2 only", {0, 0, 0}, {0, 0, 2}, INFINITY, 1u << 2, true, far.collider, 9.5f},
      {"too short", {0, 0, 0}, {0, 0, 1}, 4.f, ~0u, false, 0, 0.f},
      {"no layer", {0, 0, 0}, {0, 0, 1}, INFINITY, 0u, true, 0, 0.f},
      {"compound child", {3, 0, 5}, {0, 0, -1}, INFINITY, 1u << 3, true, back, 3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto hit = world.Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.hitTriggers);
    // AddCollider returns 0 when it refuses a shape, so 0 is free to stand for no hit.
    if (c.expected == 0) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, c.expected);
    EXPECT_EQ(hit->body, world.BodyOf(c.expected));
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The rays strike the faces head on, so the normal points straight back along the ray. The
    // direction is normalised first because one case has length 2.
    EXPECT_NEAR(glm::dot(hit->normal, glm::normalize(c.direction)), -1.f, 1e-3f);
  }
}

// Ignoring joins two colliders, not two bodies, so each child needs its own call, and the order of
// the two ids does not matter. The children's undersides start at 0.25 - 0.25 = 0, already
// touching the ground.
TEST(PhysicsWorldTest, IgnoringTheGroundForEveryChildLetsACompoundFall) {
  PhysicsWorld world;
  const Handle ground = PlainGround(world);
  const BodyId body = world.CreateBody(At(BodyType::Dynamic, {0, 0.25f, 0}));
  const ColliderId left = world.AddCollider(body, Box(glm::vec3(0.25f), {-0.5f, 0, 0}), false);
  const ColliderId right = world.AddCollider(body, Box(glm::vec3(0.25f), {0.5f, 0, 0}), false);
  Steps(world, 50);

  world.IgnoreCollision(left, ground.collider, true);
  EXPECT_TRUE(world.IsIgnoring(ground.collider, left));
  Steps(world, 100);
  EXPECT_GT(world.BodyPosition(body).y, -0.5f);  // the right child still holds it up...
  // The left child's centre in the world: its local offset turned by the body's rotation, then
  // added to the body's position. Lying flat it would be at 0.25, so a value below -0.1 needs the
  // body to tip.
  const glm::vec3 leftCentre = world.BodyPosition(body) + world.BodyRotation(body) * glm::vec3(-0.5f, 0, 0);
  EXPECT_LT(leftCentre.y, -0.1f);  // ...while the left one has tipped into the ground

  world.IgnoreCollision(ground.collider, right, true);
  Steps(world, 60);
  EXPECT_LT(world.BodyPosition(body).y, -3.f);
}

// A sleeping body is not moved by the simulation, so starting to ignore what holds it must also
// wake it; otherwise it would hang where it lay.
TEST(PhysicsWorldTest, IgnoringTakesEffectWhileTheBodiesRestAsleep) {
  PhysicsWorld world;
  const Handle ground = PlainGround(world);
  const Handle box = AddBody(world, At(BodyType::Dynamic, {0, 0.5f, 0}), Box(glm::vec3(0.5f)));
  Steps(world, 200);
  ASSERT_TRUE(world.IsSleeping(box.body));

  world.IgnoreCollision(box.collider, ground.collider, true);
  Steps(world, 30);
  EXPECT_LT(world.BodyPosition(box.body).y, -1.f);

  world.IgnoreCollision(box.collider, ground.collider, false);  // back above it, it lands again
  world.SetBodyPose(box.body, {0, 1.f, 0}, glm::quat(1, 0, 0, 0));
  // Clears the speed gathered in the fall, so the box drops from 1 to its rest height of 0.5 from
  // a standstill.
  world.SetLinearVelocity(box.body, glm::vec3(0.f));
  Steps(world, 60);
  EXPECT_NEAR(world.BodyPosition(box.body).y, 0.5f, 0.02f);
}

// A level's props are made at rest: those lying on something that holds them start asleep,
// the rest fall at once.
TEST(PhysicsWorldTest, NewBodiesLyingStillOnSomethingStartAsleep) {
  PhysicsWorld world;
  const Handle ground = PlainGround(world);
  AddBody(world, At(BodyType::Static, {6, 1, 0}), Box(glm::vec3(0.5f)));  // a wall from 0.5 to 1.5 up
  // The boxes have half extent 0.25. At 0.255 the underside is 5 mm above the ground, and 0.75
  // puts a box exactly on the one at 0.25. At x = 6.75 a box touches the wall's face at 6.5, but a
  // contact on the side does not hold it up. The checks after the steps use indices 0 and 3, so
  // the order of the cases matters.
  struct Case {
    const char* what;
    glm::vec3 position;
    bool asleep;
  } cases[] = {
      {"on the ground", {0, 0.25f, 0}, true},
      {"a hair above the ground", {2, 0.255f, 0}, true},
      {"on a box on the ground (a stack)", {0, 0.75f, 0}, true},
      {"in the air", {-3, 1.5f, 0}, false},
      {"on a box in the air", {-3, 2.f, 0}, false},
      {"against a wall's side, in the air", {6.75f, 1.f, 0}, false},
  };
  std::vector<BodyId> made;
  for (const Case& c : cases)
    made.push_back(AddBody(world, At(BodyType::Dynamic, c.position), Box(glm::vec3(0.25f))).body);
  const Handle ignoring = AddBody(world, At(BodyType::Dynamic, {3, 0.25f, 0}), Box(glm::vec3(0.25f)));
  world.IgnoreCollision(ignoring.collider, ground.collider, true);  // as over the hole's opening
  // Goes last, at index 6, so the loop over the cases does not reach it and it gets its own check.
  made.push_back(ignoring.body);

  // The whole set is passed in one call. The three put to sleep are the first three cases: the
  // stacked box counts because the box under it rests on the ground, while the pair in the air
  // touches in the same way but has nothing below.
  EXPECT_EQ(world.SleepThoseAtRest(made), 3);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(world.IsSleeping(made[i]), cases[i].asleep) << cases[i].what;
  EXPECT_FALSE(world.IsSleeping(ignoring.body)) << "what it ignores does not hold it";
  Steps(world, 30);
  EXPECT_FLOAT_EQ(world.BodyPosition(made[0]).y, 0.25f);  // asleep, it does not settle: it stays as placed
  EXPECT_LT(world.BodyPosition(made[3]).y, 1.f);
  EXPECT_LT(world.BodyPosition(ignoring.body).y, 0.f);
}

// Bodies wake in islands of what touches, not of what is near: one woken prop in a packed row
// wakes the one it leans on, never the whole row, and anything that reaches a sleeping one wakes it.
TEST(PhysicsWorldTest, AWokenBodyWakesOnlyWhatItTouches) {
  PhysicsWorld world;
  PlainGround(world);
  std::vector<BodyId> row;
  for (int i = 0; i < 6; ++i)  // 1 cm apart: their broadphase boxes overlap, the boxes do not touch
    row.push_back(
        AddBody(world, At(BodyType::Dynamic, {0.51f * static_cast<float>(i), 0.25f, 0}), Box(glm::vec3(0.25f))).body);
  ASSERT_EQ(world.SleepThoseAtRest(row), 6);

  world.WakeUp(row[0]);
  Steps(world, 5);
  for (size_t i = 1; i < row.size(); ++i) EXPECT_TRUE(world.IsSleeping(row[i])) << i;

  // At 0.6 m/s the box covers 0.012 m in a step, more than the 0.01 m gap. The neighbour started
  // at 0.51, so an x above 0.52 shows that it was pushed and not merely woken.
  world.SetLinearVelocity(row[0], {0.6f, 0, 0});  // pushed into its neighbour
  Steps(world, 10);
  EXPECT_FALSE(world.IsSleeping(row[1]));
  EXPECT_GT(world.BodyPosition(row[1]).x, 0.52f);
  EXPECT_TRUE(world.IsSleeping(row[5]));
}

// The layers are parted after both bodies exist, so the setting must also hold for bodies already
// in the world. If they still collided the box would rest at 0.5.
TEST(PhysicsWorldTest, LayersThatDoNotCollidePassThrough) {
  PhysicsWorld world;
  AddBody(world, At(BodyType::Static, {0, -0.5f, 0}, 4), Box({10, 0.5f, 10}));
  const Handle box = AddBody(world, At(BodyType::Dynamic, {0, 1, 0}, 5), Box(glm::vec3(0.5f)));
  world.SetLayersCollide(4, 5, false);
  Steps(world, 60);
  EXPECT_LT(world.BodyPosition(box.body).y, -2.f);
}

// MoveKinematic gives the pose to reach in the next step, so it is called once before each Step.
// The body's velocity follows from the move: 0.04 m in 0.02 s is 2 m/s, which is what pushes the
// box along.
TEST(PhysicsWorldTest, KinematicMovesPushWhatTheySweep) {
  PhysicsWorld world;
  PlainGround(world);
  const Handle box = AddBody(world, At(BodyType::Dynamic, {1.f, 0.5f, 0}), Box(glm::vec3(0.5f)));
  const Handle pusher = AddBody(world, At(BodyType::Kinematic, {-1.f, 0.5f, 0}), Box(glm::vec3(0.5f)));
  Steps(world, 20);
  for (int i = 1; i <= 50; ++i) {
    world.MoveKinematic(pusher.body, {-1.f + 0.04f * i, 0.5f, 0}, glm::quat(1, 0, 0, 0));  // 2 m/s
    world.Step(kStep);
  }
  EXPECT_NEAR(world.BodyPosition(pusher.body).x, 1.f, 1e-5f);
  EXPECT_NEAR(world.LinearVelocity(pusher.body).x, 2.f, 1e-3f);
  // The pusher ends at x = 1 with its front face at 1.5, so the box's centre should be near 2; the
  // bound leaves room for a slight overlap.
  EXPECT_GT(world.BodyPosition(box.body).x, 1.9f);  // pushed ahead of the pusher's front face
}

// Without gravity the velocity comes from the one call alone: 10 * 0.02 = 0.2 after three steps,
// where an acceleration that lasted would give 0.6. The body of mass 50 must reach the same speed
// as the light one.
TEST(PhysicsWorldTest, AccelerationIgnoresMassAndLastsOneStep) {
  PhysicsWorld world;
  world.SetGravity(glm::vec3(0.f));
  const Handle light = AddBody(world, At(BodyType::Dynamic, {0, 0, 0}), Sphere(0.5f));
  const Handle heavy = AddBody(world, At(BodyType::Dynamic, {5, 0, 0}), Sphere(0.5f));
  world.SetMass(heavy.body, 50.f);
  world.AddAcceleration(light.body, {10, 0, 0});
  world.AddAcceleration(heavy.body, {10, 0, 0});
  Steps(world, 3);
  EXPECT_NEAR(world.LinearVelocity(light.body).x, 10.f * kStep, 1e-4f);
  EXPECT_NEAR(world.LinearVelocity(heavy.body).x, 10.f * kStep, 1e-4f);
}

// The same calls give the same results, bit for bit.
TEST(PhysicsWorldTest, ScriptedSceneRepeatsExactly) {
  auto run = [] {
    PhysicsWorld world;
    PlainGround(world);
    const Handle trigger = AddBody(world, At(BodyType::Static, {0, 0.5f, 0}), Box({2, 0.5f, 2}), true);
    std::vector<float> trace;
    // Start heights go from 1 to 9.8 with small sideways offsets, so the boxes fall through the
    // trigger, which spans y from 0 to 1, and land on each other unevenly.
    for (int i = 0; i < 12; ++i)
      AddBody(world, At(BodyType::Dynamic, {0.1f * float(i % 3), 1.f + 0.8f * float(i), 0.05f * float(i)}),
              Box(glm::vec3(0.3f)));
    for (int s = 0; s < 120; ++s) {
      world.Step(kStep);
      // Ids are recorded with the positions, so a change in the order of the reports also makes
      // the traces differ.
      for (BodyId id : world.TakeMovedBodies()) {
        const glm::vec3 p = world.BodyPosition(id);
        trace.insert(trace.end(), {float(id), p.x, p.y, p.z});
      }
      for (const TriggerEvent& e : world.TakeTriggerEvents())
        if (e.trigger == trigger.collider) trace.insert(trace.end(), {float(e.kind), float(e.other)});
    }
    return trace;
  };
  const std::vector<float> first = run(), second = run();
  // The sizes must agree first, because memcmp below reads the first trace's length from both.
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

// The world starts empty, so every id used before CreateBody is unknown. Calls that change
// something do nothing, reads give zero or false, and ignoring a pair of unknown ids is not
// remembered.
TEST(PhysicsWorldTest, UnknownIdsAreHarmless) {
  PhysicsWorld world;
  world.DestroyBody(42);
  world.RemoveCollider(7);
  world.SetBodyPose(3, {1, 1, 1}, glm::quat(1, 0, 0, 0));
  world.IgnoreCollision(1, 2, true);
  EXPECT_EQ(world.AddCollider(9, Box(glm::vec3(1.f)), false), 0u);
  EXPECT_EQ(world.BodyPosition(3), glm::vec3(0.f));
  EXPECT_FALSE(world.IsIgnoring(1, 2));
  const BodyId dynamic = world.CreateBody(At(BodyType::Dynamic, {0, 0, 0}));
  EXPECT_EQ(world.AddCollider(dynamic, MeshShapeOf(CutGround(5, {0, 0}, 1)), false), 0u);  // meshes cannot move freely
}

}  // namespace
}  // namespace engine::physics
