/*
 * Tests props that alter how a rigid body falls: RigidbodyGravity, which scales the felt gravity
 * and later shrinks and removes the prop, and RigidbodySleep, which holds it still until woken.
 * Bodies are created in empty space and stepped at 60 frames per second, then their velocity,
 * scale, position or presence is compared with free-fall arithmetic. With no ground to land on,
 * these formulas hold for the whole run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/RigidbodyGravity.h"
#include "game/props/RigidbodySleep.h"

namespace {

// A world on real physics with nothing in it but the props under test (no ground: they fall freely).
class RigidbodyPropsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<engine::World>();
    physics = std::make_unique<engine::PhysicsScene>(*world);
  }
  void TearDown() override {
    world.reset();  // its colliders unregister from the physics scene as they go
    physics.reset();
  }
  engine::GameObject& Body(const std::string& name, glm::vec3 at) {
    engine::GameObject& o = world->CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<engine::Rigidbody>();
    o.AddComponent<engine::BoxCollider>().size = glm::vec3(0.3f);
    return o;
  }
  // The first frame runs at clock 0, so n frames from the start end at (n - 1) / 60 seconds. The
  // counter carries on between calls.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->RunFrame(frame_++ / 60.0);
  }
  double Clock() const { return world->time().time; }

  std::unique_ptr<engine::PhysicsScene> physics;
  std::unique_ptr<engine::World> world;
  int frame_ = 0;
};

// The felt pull is 1 + m_upGravity, so -1 cancels gravity and 0 leaves it unchanged. Masses from
// 0.2 to 40 would expose a force that was not scaled by mass.
TEST_F(RigidbodyPropsTest, ExtraGravityIsAMultipleOfTheWorldsWhateverTheMass) {
  const struct {
    float upGravity;
    float mass;
    float pull;  // multiple of the world gravity felt
  } cases[] = {{1.f, 1.f, 2.f}, {1.f, 40.f, 2.f}, {0.f, 1.f, 1.f}, {-1.f, 5.f, 0.f}, {0.5f, 0.2f, 1.5f}};
  std::vector<engine::GameObject*> props;
  for (const auto& c : cases) {
    // Spaced 3 apart so that the 0.3 wide boxes cannot touch while falling at different speeds.
    engine::GameObject& o = Body("Prop", {static_cast<float>(props.size()) * 3.f, 50.f, 0.f});
    o.GetComponent<engine::Rigidbody>()->SetMass(c.mass);
    o.AddComponent<game::RigidbodyGravity>().m_upGravity = c.upGravity;
    props.push_back(&o);
  }
  Frames(61);  // one second
  // Velocity builds up in fixed physics steps, so the simulated time is used rather than the frame
  // clock, which can be slightly ahead.
  const double falling = world->time().fixedTime;
  ASSERT_GT(falling, 0.9);
  const float g = engine::Physics::gravity().y;
  for (size_t i = 0; i < props.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "m_upGravity " << cases[i].upGravity << ", mass " << cases[i].mass);
    // For example, a pull of 2 over one second at -9.81 gives -19.62.
    const float expected = cases[i].pull * g * static_cast<float>(falling);
    EXPECT_NEAR(props[i]->GetComponent<engine::Rigidbody>()->velocity().y, expected, 0.02f);
  }
}

TEST_F(RigidbodyPropsTest, ThePropShrinksAwayFromThreeSecondsAndIsGoneAfterAboutSix) {
  engine::GameObject& prop = Body("Prop", {0.f, 50.f, 0.f});
  prop.transform().SetLocalScale(glm::vec3(2.f));
  prop.AddComponent<game::RigidbodyGravity>().m_upGravity = 0.f;
  while (Clock() < 2.95) Frames(1);
  EXPECT_EQ(prop.transform().localScale(), glm::vec3(2.f)) << "falling, full size";
  // Shrinking runs linearly over the next three seconds.
  while (Clock() < 4.5) Frames(1);
  EXPECT_NEAR(prop.transform().localScale().x, 1.f, 0.05f);
  while (Clock() < 5.9) Frames(1);
  ASSERT_NE(world->FindByPath("Prop"), nullptr);
  EXPECT_LT(prop.transform().localScale().x, 0.15f);
  // Velocity is negative, so this caps the speed at about 63.7. Plain gravity gives about 57.9 by
  // then, and doubled gravity would give about 115.8.
  EXPECT_GT(prop.GetComponent<engine::Rigidbody>()->velocity().y, 1.1f * -9.81f * 5.9f) << "normal gravity only";
  while (Clock() < 6.2) Frames(1);
  EXPECT_EQ(world->FindByPath("Prop"), nullptr);
}

TEST_F(RigidbodyPropsTest, SleepingPropHangsInTheAirUntilWoken) {
  engine::GameObject& sleeper = Body("Sleeper", {0.f, 5.f, 0.f});
  sleeper.AddComponent<game::RigidbodySleep>();
  engine::GameObject& awake = Body("Awake", {3.f, 5.f, 0.f});
  Frames(1);
  auto* body = sleeper.GetComponent<engine::Rigidbody>();
  EXPECT_TRUE(body->IsSleeping()) << "asleep after the first frame";
  // Half a second of free fall covers 0.5 * 9.81 * 0.25, about 1.23, which takes the awake body
  // from 5 to below 4. The same distance applies to the sleeper after it is woken.
  Frames(30);
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_FLOAT_EQ(sleeper.transform().position().y, 5.f);
  EXPECT_LT(awake.transform().position().y, 4.f);
  body->WakeUp();
  Frames(30);
  EXPECT_LT(sleeper.transform().position().y, 4.f);
}

}  // namespace
