/*
 * Checks that a trigger collider reports Enter, Stay and Exit for overlapping bodies in the right
 * step and leaves their motion alone. The fixture tests share a gravity-free world with a static
 * trigger box whose faces are at -1 and 1, so a sphere of radius 0.25 coming from the left makes
 * contact at x = -1.25. Where events are read, they are taken right after a step, so a list stands
 * for that step alone. The pair tests build their own worlds, because there the trigger's body
 * type or motion varies.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {
namespace {

using namespace engine::physics::scene;

// A 2x2x2 trigger box at the origin and, without gravity, a sphere (radius 0.25) to move through it.
class TriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetGravity(glm::vec3(0.f));
    trigger = AddBody(world, At(BodyType::Static, {0, 0, 0}), Box(glm::vec3(1.f)), /*trigger=*/true);
  }

  Handle SphereAt(float x) { return AddBody(world, At(BodyType::Dynamic, {x, 0, 0}), Sphere(0.25f)); }

  std::vector<TriggerEvent> StepEvents() {
    world.Step(kStep);
    return world.TakeTriggerEvents();
  }

  PhysicsWorld world;
  Handle trigger;
};

TEST_F(TriggerTest, BodyPassingThroughEntersOnceAndExitsOnce) {
  for (float speed : {5.f, 12.f}) {
    SCOPED_TRACE(speed);
    const float stride = speed * kStep;
    // Four steps in, the sphere is just 0.01 past the face.
    const Handle sphere = SphereAt(-1.24f - 4.f * stride);
    world.SetLinearVelocity(sphere.body, {speed, 0, 0});

    std::vector<TriggerEvent::Kind> kinds;
    // The slower sphere has to get through within the 100 steps: four strides up to -1.24, then
    // 2.49 more to pass 1.25.
    for (int step = 0; step < 100; ++step) {
      for (const TriggerEvent& e : StepEvents()) {
        EXPECT_EQ(e.trigger, trigger.collider);
        EXPECT_EQ(e.other, sphere.collider);
        const float x = world.BodyPosition(sphere.body).x;
        // In the very step contact starts or ends: not a padded box early, not a step late.
        if (e.kind == TriggerEvent::Enter) {
          EXPECT_GE(x, -1.25f - 1e-4f);
          EXPECT_LT(x, -1.25f + stride);
        }
        if (e.kind == TriggerEvent::Exit) {
          EXPECT_GT(x, 1.25f);
          EXPECT_LE(x, 1.25f + stride + 1e-4f);
        }
        kinds.push_back(e.kind);
      }
    }
    // An Enter, at least one Stay and an Exit. The assert ends the test on fewer, so front() and
    // back() below do not meet an empty list.
    ASSERT_GE(kinds.size(), 3u);
    EXPECT_EQ(kinds.front(), TriggerEvent::Enter);
    EXPECT_EQ(kinds.back(), TriggerEvent::Exit);
    for (size_t i = 1; i + 1 < kinds.size(); ++i) EXPECT_EQ(kinds[i], TriggerEvent::Stay);
    // Both speeds run in the fixture's one world, so this sphere goes before the next one comes.
    world.DestroyBody(sphere.body);
  }
}

TEST_F(TriggerTest, NearIsNotTouching) {
  for (float gap : {0.05f, 0.003f}) {  // both well inside a padded bounding box
    SCOPED_TRACE(gap);
    const Handle sphere = SphereAt(-1.25f - gap);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(StepEvents().empty());
    // Put 0.05 past contact (-1.2 against -1.25), the same sphere is reported in the next step, so
    // the silence before came from the gap alone.
    world.SetBodyPose(sphere.body, {-1.2f, 0, 0}, glm::quat(1, 0, 0, 0));
    const std::vector<TriggerEvent> events = StepEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, TriggerEvent::Enter);
    world.DestroyBody(sphere.body);
  }
}

TEST_F(TriggerTest, RemovedOrDisabledCollidersEndSilently) {
  const Handle a = SphereAt(0.f);
  // At 0 and 0.6 the spheres are 0.1 apart (0.6 less two radii of 0.25), so both lie in the box
  // without pushing each other.
  const Handle b = SphereAt(0.6f);
  ASSERT_EQ(StepEvents().size(), 2u);  // both enter

  world.DestroyBody(a.body);
  std::vector<TriggerEvent> events = StepEvents();
  ASSERT_EQ(events.size(), 1u);  // only b stays; a leaves no Exit
  EXPECT_EQ(events[0].other, b.collider);
  EXPECT_EQ(events[0].kind, TriggerEvent::Stay);

  world.SetColliderEnabled(trigger.collider, false);
  EXPECT_TRUE(StepEvents().empty());
  world.SetColliderEnabled(trigger.collider, true);
  // The pair was forgotten while the trigger was off, so it comes back as Enter, not Stay.
  events = StepEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, TriggerEvent::Enter);
}

TEST_F(TriggerTest, IgnoringSolidContactsDoesNotHideTriggers) {
  const Handle sphere = SphereAt(0.f);
  world.IgnoreCollision(trigger.collider, sphere.collider, true);
  const std::vector<TriggerEvent> events = StepEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, TriggerEvent::Enter);
}

TEST_F(TriggerTest, TriggersNeverPush) {
  // The sphere reaches from -1.15 to -0.65, across the face at -1, where a solid box would push it
  // out. With no gravity and no starting speed, exact equality can be asked for.
  const Handle sphere = SphereAt(-0.9f);
  Steps(world, 20);
  EXPECT_EQ(world.BodyPosition(sphere.body), glm::vec3(-0.9f, 0, 0));
  EXPECT_EQ(world.LinearVelocity(sphere.body), glm::vec3(0.f));
}

// A pair needs a side that can move; kinematic counts.
TEST(TriggerPairTest, NeedsAMovingSide) {
  struct Case {
    BodyType triggerType, otherType;
    bool reported;
  };
  const Case cases[] = {
      {BodyType::Static, BodyType::Static, false}, {BodyType::Static, BodyType::Kinematic, true},
      {BodyType::Static, BodyType::Dynamic, true}, {BodyType::Kinematic, BodyType::Static, true},
      {BodyType::Dynamic, BodyType::Static, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.triggerType) << " vs " << int(c.otherType));
    PhysicsWorld world;
    world.SetGravity(glm::vec3(0.f));
    const Handle trigger = AddBody(world, At(c.triggerType, {0, 0, 0}), Box(glm::vec3(1.f)), true);
    // The small box spans 0.25 to 0.75 in x, inside the trigger from the start, so only the body
    // types decide the outcome.
    const Handle other = AddBody(world, At(c.otherType, {0.5f, 0, 0}), Box(glm::vec3(0.25f)));
    world.Step(kStep);
    const std::vector<TriggerEvent> events = world.TakeTriggerEvents();
    if (!c.reported) {
      EXPECT_TRUE(events.empty());
      continue;
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].trigger, trigger.collider);
    EXPECT_EQ(events[0].other, other.collider);
  }
}

TEST(TriggerPairTest, TriggerOnAMovingBodyFollowsIt) {
  PhysicsWorld world;
  world.SetGravity(glm::vec3(0.f));
  const BodyId mover = world.CreateBody(At(BodyType::Dynamic, {-3, 0, 0}));
  world.AddCollider(mover, Sphere(0.2f), false);
  // The sensor reaches 0.5 from the body's centre and the solid sphere 0.2, so the sensor meets
  // the wall before the sphere is stopped by it at -0.3.
  const ColliderId sensor = world.AddCollider(mover, Box(glm::vec3(0.5f)), true);
  const Handle wall = AddBody(world, At(BodyType::Static, {0, 0, 0}), Box({0.1f, 1, 1}));
  world.SetLinearVelocity(mover, {5, 0, 0});

  int enteredAtStep = -1;
  // Stops at the first Enter, so the position read below is that of the entering step.
  for (int step = 0; step < 30 && enteredAtStep < 0; ++step) {
    world.Step(kStep);
    for (const TriggerEvent& e : world.TakeTriggerEvents())
      if (e.trigger == sensor && e.other == wall.collider && e.kind == TriggerEvent::Enter) enteredAtStep = step;
  }
  ASSERT_GE(enteredAtStep, 0);
  // The sensor's face reaches the wall's face (x = -0.1) once the body is at -0.6.
  EXPECT_NEAR(world.BodyPosition(mover).x, -0.6f, 0.1f + 1e-4f);
}

}  // namespace
}  // namespace engine::physics
