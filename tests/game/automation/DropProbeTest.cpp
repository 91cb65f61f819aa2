#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "game/automation/DropProbe.h"
#include "game/flow/GameManager.h"
#include "game/hole/Collectables.h"
#include "game/hole/HoleFixture.h"

namespace {

// Objects moved by hand (no physics) past the probe: where an object is, frame
// by frame, is all it reads. The ground's surface is at 0 and the opening's
// radius 0.525 (a unit outline at the hole's scale 1.05 and initialScale 0.5).
class DropProbeTest : public HoleFixture {
 protected:
  void SetUp() override {
    HoleFixture::SetUp();
    Build({100}, 1000);
    engine::GameObject& outline = world.CreateObject("Hole2D");
    auto& hole2D = outline.AddComponent<engine::PolygonCollider2D>();
    std::vector<glm::vec2> circle;
    for (int i = 0; i < 48; ++i) circle.push_back({std::cos(i * 0.1309f), std::sin(i * 0.1309f)});
    hole2D.SetPathCount(1);
    hole2D.SetPath(0, circle);
    engine::GameObject& ground = world.CreateObject("Ground2D");
    auto& ground2D = ground.AddComponent<engine::PolygonCollider2D>();
    ground2D.SetPathCount(1);
    ground2D.SetPath(0, {{-3.5f, -6.f}, {3.5f, -6.f}, {3.5f, 6.f}, {-3.5f, 6.f}});
    game::GameManager* gm = game::GameManager::Instance();
    gm->hole2DColider = &hole2D;  // the hole takes both at its first frame
    gm->ground2DColider = &ground2D;
    world.endOfFrameHooks.push_back([this] { probe.EndOfFrame(); });
  }

  engine::GameObject& Box(const std::string& name, glm::vec3 size, glm::vec3 at) {
    engine::GameObject& o = world.CreateObject(name);
    o.AddComponent<engine::BoxCollider>().size = size;
    o.AddComponent<game::Collectables>();
    o.transform().SetPosition(at);
    return o;
  }

  std::vector<std::string> Faults(const std::string& what) const {
    std::vector<std::string> names;
    for (const auto& r : records)
      if (r["type"] == "drop" && r["what"] == what) names.push_back(r["object"]);
    return names;
  }

  game::DropProbe probe{world};
};

TEST_F(DropProbeTest, TellsSunkRoseBackWedgedAndOffTheBoardApart) {
  engine::GameObject& faller = Box("Faller", glm::vec3(0.2f), {0, 0.1f, 0});
  engine::GameObject& popper = Box("Popper", glm::vec3(0.2f), {1, 0.1f, 0});
  engine::GameObject& stuck = Box("Stuck", glm::vec3(0.3f), {2, 0.1f, 0});  // fits: half-diagonal 0.21
  Box("Asleep", glm::vec3(0.3f), {-1, 0.05f, 0});  // as stuck, but never moved again (a sleeping body)
  engine::GameObject& tooBig = Box("TooBig", glm::vec3(0.9f), {-2, 0.3f, 0});  // 0.64: cannot fit, never wedged
  engine::GameObject& pushed = Box("Pushed", glm::vec3(0.2f), {3.3f, 0.1f, 0});
  RunFrames(2);
  for (int i = 0; i < 70; ++i) {
    faller.transform().SetPosition({0, 0.1f - 0.02f * i, 0});            // down to -1.1 and on
    popper.transform().SetPosition({1, i < 30 ? -0.03f * i : 0.1f, 0});  // to -0.87, then back on the ground
    stuck.transform().SetPosition({2, 0.05f, 0});                        // a third below, still
    tooBig.transform().SetPosition({-2, 0.2f, 0});                       // a little below, still
    pushed.transform().SetPosition({3.3f + 0.01f * i, 0.1f, 0});         // out past the east wall
    RunFrames(1);
  }
  const game::DropTally& t = probe.tally();
  EXPECT_EQ(t.sunk, 2);
  EXPECT_EQ(Faults("rose_back"), std::vector<std::string>{"Popper"});
  EXPECT_EQ(Faults("wedged"), (std::vector<std::string>{"Asleep", "Stuck"})) << "after a second of standing still";
  EXPECT_EQ(Faults("in_wall"), std::vector<std::string>{"Pushed"});
  EXPECT_EQ(t.roseBack + t.wedged + t.inWall, 4);
}

TEST_F(DropProbeTest, CountsWhatLiesToppledOnTheSurfaceAtTheOutcomeButNotCubes) {
  Box("Bench", {0.55f, 0.22f, 0.22f}, {0, 0.11f, 2});
  Box("Crate", glm::vec3(0.26f), {1, 0.13f, 2});
  Box("Leaning", {0.55f, 0.22f, 0.22f}, {2, 0.11f, 2});
  RunFrames(2);
  const glm::quat onItsSide = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));
  // Each one rests on the ground: on end, on a side, and leaning 50°.
  world.FindByPath("Bench")->transform().SetPositionAndRotation({0, 0.275f, 2}, onItsSide);
  world.FindByPath("Crate")->transform().SetRotation(onItsSide);
  world.FindByPath("Leaning")->transform().SetPositionAndRotation(
      {2, 0.3f, 2}, glm::angleAxis(glm::radians(50.f), glm::vec3(0, 0, 1)));
  RunFrames(2);
  EXPECT_EQ(probe.tally().toppled, 0) << "counted at the outcome only";
  player->isWin = true;
  RunFrames(1);
  EXPECT_EQ(Faults("toppled"), std::vector<std::string>{"Bench"});
  ASSERT_EQ(CountRecords("drops"), 1);
  EXPECT_EQ(records.back()["toppled"], 1);
}

}  // namespace
