#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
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

// The real gameplay scene and level 1 on real physics, the hole placed by hand.
class GroundSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir_ = std::filesystem::temp_directory_path() /
               ("sinkhole-switch-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir_);
    app::Options o;
    o.command = app::Command::Run;
    o.scene = "GamePlay";
    o.dataDir = dataDir_.string();
    app_ = std::make_unique<app::GameApp>(o, SINKHOLE_TEST_CONTENT_DIR);
    std::string error;
    ASSERT_TRUE(app_->Init(error)) << error;
    app_->trace().observer = [this](const nlohmann::ordered_json& r) {
      if (r["type"] == "count") counted_.push_back(r["object"]);
    };
    ASSERT_TRUE(app_->StartFirstScene(error)) << error;
    Run(30);  // everything has started and settled
    player_ = app_->world().FindFirstActive<game::Player>();
    ASSERT_NE(player_, nullptr);
  }
  void TearDown() override {
    app_.reset();
    std::filesystem::remove_all(dataDir_);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) app_->Frame(frame_++ / 60.0);
  }
  engine::GameObject* Prop(const std::string& name) {
    return app_->world().FindByPath("Level/Level_1/Props/" + name);
  }
  // The prop of this kind standing farthest from a point on the ground.
  engine::GameObject* FarthestProp(const std::string& kind, glm::vec3 from) {
    engine::GameObject* props = app_->world().FindByPath("Level/Level_1/Props");
    engine::GameObject* best = nullptr;
    float bestDistance = -1.f;
    if (!props) return nullptr;
    for (engine::Transform* child : props->transform().children()) {
      if (child->gameObject().name.rfind(kind + "_", 0) != 0) continue;
      const float d = glm::length(child->position() - from);
      if (d > bestDistance) bestDistance = d, best = &child->gameObject();
    }
    return best;
  }
  // The prop of this kind with the most room around it, so nothing else takes part.
  engine::GameObject* LoneProp(const std::string& kind) {
    engine::GameObject* props = app_->world().FindByPath("Level/Level_1/Props");
    if (!props) return nullptr;
    engine::GameObject* best = nullptr;
    float bestRoom = -1.f;
    for (engine::Transform* child : props->transform().children()) {
      if (child->gameObject().name.rfind(kind + "_", 0) != 0) continue;
      float room = 1e9f;
      for (engine::Transform* other : props->transform().children())
        if (other != child) room = std::min(room, glm::length(other->position() - child->position()));
      if (room > bestRoom) bestRoom = room, best = &child->gameObject();
    }
    return best;
  }
  void PlaceHole(float x, float z) { player_->transform().SetPosition({x, player_->transform().position().y, z}); }

  std::filesystem::path dataDir_;
  std::unique_ptr<app::GameApp> app_;
  game::Player* player_ = nullptr;
  std::vector<std::string> counted_;
  int frame_ = 0;
};

TEST_F(GroundSwitchTest, AnObjectOverTheHoleFallsThroughAndIsCountedOnce) {
  engine::GameObject* crate = LoneProp("Crate");
  ASSERT_NE(crate, nullptr);
  const std::string name = crate->name;
  const glm::vec3 start = crate->transform().position();
  PlaceHole(start.x, start.z);
  Run(150);
  EXPECT_TRUE(Prop(name) == nullptr) << "the Killer removes it below the ground";
  EXPECT_EQ(std::count(counted_.begin(), counted_.end(), name), 1);
}

TEST_F(GroundSwitchTest, AnObjectThatLeavesTheTriggerBeforeFallingStaysOnTheSurface) {
  engine::GameObject* crate = LoneProp("Crate");
  ASSERT_NE(crate, nullptr);
  const std::string name = crate->name;
  const glm::vec3 start = crate->transform().position();
  // Only the crate's edge reaches over the opening; its centre stays on solid ground.
  PlaceHole(start.x + 0.6f, start.z);
  Run(6);
  PlaceHole(start.x + 2.5f, start.z);
  Run(120);
  ASSERT_NE(Prop(name), nullptr);
  EXPECT_NEAR(Prop(name)->transform().position().y, start.y, 0.05f);
  EXPECT_EQ(std::count(counted_.begin(), counted_.end(), name), 0);
}

TEST_F(GroundSwitchTest, RestingObjectsFarFromTheHoleDoNotDriftWhileItMoves) {
  // A ball rolls away at the slightest nudge from the rebuilt ground.
  engine::GameObject* far = FarthestProp("Ball", {0.f, 0.f, -3.f});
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
  engine::GameObject* crate = LoneProp("Crate");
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
  EXPECT_EQ(std::count(counted_.begin(), counted_.end(), name), 1);
}

TEST_F(GroundSwitchTest, OnlyWhatReachesOverTheOpeningTouchesTheHolesTrigger) {
  engine::GameObject* crate = LoneProp("Crate");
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
