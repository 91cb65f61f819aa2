#include <gtest/gtest.h>

#include <memory>

#include "GameHarness.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/hole/Player.h"

namespace {

// Counts the hole-trigger entries of the object it sits on.
class HoleContacts : public engine::Component {
  SINKHOLE_COMPONENT(HoleContacts)
 public:
  int entered = 0;
  void OnTriggerEnter(engine::Collider& other) override { entered += other.gameObject().CompareTag("Hole"); }
  static void Describe(engine::ComponentTypeBuilder<HoleContacts>&) {}
};

// The real gameplay scene on real physics, its level cleared and the props each test needs
// placed by the test itself (instances of the props' own prefabs); the hole placed by hand.
class GroundSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = std::make_unique<GameHarness>();
    Run(30);  // everything has started and settled
    player_ = world().FindFirstActive<game::Player>();
    ASSERT_NE(player_, nullptr);
    props_ = world().FindByPath("Level/Level_1/Props");
    ASSERT_NE(props_, nullptr);
    for (engine::Transform* child : props_->transform().children()) world().Destroy(child->gameObject());
    Run(1);
  }
  void Run(int frames) { game_->Frames(frames); }
  engine::World& world() { return game_->world(); }
  // A prop of this kind standing on the ground at (x, z), named `name`, at rest after a few frames.
  engine::GameObject* Place(const std::string& kind, const std::string& name, float x, float z) {
    engine::GameObject* made = Make(kind, name, {x, 0.f, z});
    Run(20);
    return made;
  }
  // A prop of this kind made `at.y` above standing on the ground at (x, z), as a level makes
  // its props: nothing has run for it yet.
  engine::GameObject* Make(const std::string& kind, const std::string& name, glm::vec3 at) {
    const auto made = game_->app().resources().Instantiate(world(), "Props/" + kind, &props_->transform());
    if (made.size() != 1) return nullptr;
    made[0]->name = name;
    made[0]->transform().SetLocalPosition({at.x, HalfHeight(*made[0]) + 0.002f + at.y, at.z});
    return made[0];
  }
  engine::GameObject* Prop(const std::string& name) { return world().FindByPath("Level/Level_1/Props/" + name); }
  int Counted(const std::string& name) const {
    int n = 0;
    for (const auto& r : game_->Records("count")) n += r["object"] == name;
    return n;
  }
  void PlaceHole(float x, float z) { player_->transform().SetPosition({x, player_->transform().position().y, z}); }

  std::unique_ptr<GameHarness> game_;
  game::Player* player_ = nullptr;
  engine::GameObject* props_ = nullptr;

 private:
  static float HalfHeight(engine::GameObject& prop) {
    if (auto* box = prop.GetComponent<engine::BoxCollider>()) return box->size.y / 2.f;
    if (auto* sphere = prop.GetComponent<engine::SphereCollider>()) return sphere->radius;
    return 0.f;
  }
};

TEST_F(GroundSwitchTest, AnObjectOverTheHoleFallsThroughAndIsCountedOnce) {
  engine::GameObject* crate = Place("Crate", "TestCrate", -1.5f, 1.f);
  ASSERT_NE(crate, nullptr);
  const glm::vec3 start = crate->transform().position();
  PlaceHole(start.x, start.z);
  Run(150);
  EXPECT_TRUE(Prop("TestCrate") == nullptr) << "the Killer removes it below the ground";
  EXPECT_EQ(Counted("TestCrate"), 1);
}

// A prop made standing on the ground sleeps, exactly where it was put, until the opening
// reaches it, then falls through; one made in the air falls at once and lands.
TEST_F(GroundSwitchTest, APropMadeAtRestSleepsUntilTheOpeningReachesItAndOneInTheAirFallsAtOnce) {
  engine::GameObject* resting = Make("Crate", "RestingCrate", {-1.5f, 0.f, 1.f});
  engine::GameObject* lifted = Make("Crate", "LiftedCrate", {1.5f, 1.f, 2.f});
  ASSERT_TRUE(resting && lifted);
  const glm::vec3 placed = resting->transform().position();
  const float liftedFrom = lifted->transform().position().y;
  auto body = [](engine::GameObject* o) { return o->GetComponent<engine::Rigidbody>(); };
  Run(3);  // its first physics steps
  EXPECT_TRUE(body(resting)->IsSleeping());
  EXPECT_FALSE(body(lifted)->IsSleeping());
  EXPECT_LT(lifted->transform().position().y, liftedFrom);
  Run(60);
  EXPECT_EQ(resting->transform().position(), placed) << "asleep, it does not even settle";
  EXPECT_NEAR(lifted->transform().position().y, placed.y, 0.01f) << "landed";

  PlaceHole(2.5f, -3.f);  // the hole moving nearby leaves it asleep
  Run(30);
  EXPECT_TRUE(body(resting)->IsSleeping());
  PlaceHole(placed.x + 0.7f, placed.z);  // then the opening reaches its edge, and its centre
  Run(10);
  EXPECT_FALSE(body(resting)->IsSleeping());
  PlaceHole(placed.x, placed.z);
  Run(150);
  EXPECT_EQ(Prop("RestingCrate"), nullptr);
  EXPECT_EQ(Counted("RestingCrate"), 1);
}

TEST_F(GroundSwitchTest, AnObjectThatLeavesTheTriggerBeforeFallingStaysOnTheSurface) {
  engine::GameObject* crate = Place("Crate", "TestCrate", -1.5f, 1.f);
  ASSERT_NE(crate, nullptr);
  const glm::vec3 start = crate->transform().position();
  // Only the crate's edge reaches over the opening; its centre stays on solid ground.
  PlaceHole(start.x + 0.6f, start.z);
  Run(6);
  PlaceHole(start.x + 2.5f, start.z);
  Run(120);
  ASSERT_NE(Prop("TestCrate"), nullptr);
  EXPECT_NEAR(Prop("TestCrate")->transform().position().y, start.y, 0.05f);
  EXPECT_EQ(Counted("TestCrate"), 0);
}

TEST_F(GroundSwitchTest, RestingObjectsFarFromTheHoleDoNotDriftWhileItMoves) {
  // A ball rolls away at the slightest nudge from the rebuilt ground.
  engine::GameObject* far = Place("Ball", "TestBall", 2.f, 4.f);
  ASSERT_NE(far, nullptr);
  const glm::vec3 before = far->transform().position();
  far->transform().hasChanged = false;
  for (int i = 0; i < 60; ++i) {  // the hole moves, so the cut mesh is rebuilt every step
    PlaceHole(1.5f * std::sin(i * 0.1f), -3.f);
    Run(1);
  }
  EXPECT_LT(glm::length(far->transform().position() - before), 1e-3f);
}

TEST_F(GroundSwitchTest, AnObjectAlreadyThroughTheOpeningKeepsFallingWhenTheHoleMovesOn) {
  engine::GameObject* crate = Place("Crate", "TestCrate", -1.5f, 1.f);
  ASSERT_NE(crate, nullptr);
  const std::string name = crate->name;
  const glm::vec3 start = crate->transform().position();
  PlaceHole(start.x, start.z);
  for (int i = 0; i < 60 && crate->transform().position().y > -0.15f; ++i) Run(1);
  ASSERT_LT(crate->transform().position().y, -0.15f) << "it went through the opening";
  PlaceHole(start.x + 2.5f, start.z);  // the opening leaves it at once
  float highest = -1e9f;
  for (int i = 0; i < 150 && Prop(name); ++i) {
    Run(1);
    if (engine::GameObject* c = Prop(name)) highest = std::max(highest, c->transform().position().y);
  }
  EXPECT_LT(highest, -0.15f) << "it never came back up";
  EXPECT_EQ(Counted(name), 1);
}

TEST_F(GroundSwitchTest, OnlyWhatReachesOverTheOpeningTouchesTheHolesTrigger) {
  engine::GameObject* crate = Place("Crate", "TestCrate", -1.5f, 1.f);
  ASSERT_NE(crate, nullptr);
  auto& contacts = crate->AddComponent<HoleContacts>();
  const glm::vec3 start = crate->transform().position();
  // Diagonally off: inside the square round the opening, clear of the round opening itself
  // (the crate's near corner lies 0.59 from the centre, the opening's rim 0.525).
  PlaceHole(start.x + 0.55f, start.z + 0.55f);
  Run(30);
  EXPECT_EQ(contacts.entered, 0);
  PlaceHole(start.x + 0.3f, start.z + 0.3f);  // now its corner is over the opening
  Run(10);
  EXPECT_GE(contacts.entered, 1);
}

}  // namespace
