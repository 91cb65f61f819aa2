/*
 * Exercises dragging an object over a horizontal plane with MouseDrive. Each test turns points of
 * that plane into screen positions, feeds them to the input as presses and moves, and steps the
 * world by a chosen frame time. Pressing records the offset from the grabbed point to the object,
 * and later frames ease the object towards pointer plus offset, within limits on x and z.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/props/MouseDrive.h"

namespace {

// A crate at height 0.5 under a camera looking down at an angle; the pointer is aimed at
// points of the crate's plane through the camera, so each press lands where the test says.
class MouseDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.services().input = &input;
    engine::GameObject& eye = world.CreateObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition({0.f, 12.f, -8.f});
    eye.transform().SetLocalEulerAngles({55.f, 0.f, 0.f});
    camera = &eye.AddComponent<engine::Camera>();
    camera->orthographicSize = 7.f;
    engine::GameObject& crate = world.CreateObject("Crate");
    crate.transform().SetPosition({0.5f, 0.5f, -1.f});
    drive = &crate.AddComponent<game::MouseDrive>();
    Frame(0.0);  // first frame: the plane is set at the crate's height
  }
  // The world takes an absolute clock, so the step is added up here. Input is closed after the
  // world has read it.
  void Frame(double dt) {
    clock_ += dt;
    world.RunFrame(clock_);
    input.EndFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame(1.0 / 60.0);
  }
  // Only points at the crate's plane height round-trip: a point at another height would be picked
  // up elsewhere on the plane.
  glm::vec2 Screen(glm::vec3 onPlane) const {
    const glm::vec3 s = camera->WorldToScreenPoint(onPlane);
    return {s.x, s.y};
  }
  void PressAt(glm::vec3 p, double dt = 1.0 / 60.0) {
    input.Press(Screen(p));
    Frame(dt);
  }
  void MoveTo(glm::vec3 p, double dt = 1.0 / 60.0) {
    input.Move(Screen(p));
    Frame(dt);
  }
  glm::vec3 Position() const { return drive->transform().position(); }

  engine::World world;
  engine::Input input;
  engine::Camera* camera = nullptr;
  game::MouseDrive* drive = nullptr;
  double clock_ = 0.0;
};

// The expected shares match a rate of 15 per second capped at 1: 15/60 = 0.25, 15/30 = 0.5, 15/15
// = 1, and 15 * 0.2 = 3 becomes 1. Without the cap, a long frame would overshoot the goal.
TEST_F(MouseDriveTest, EachFrameCoversMoveSpeedTimesFrameTimeOfTheWayUpToAll) {
  const struct {
    double dt;
    float share;
  } cases[] = {{1.0 / 60.0, 0.25f}, {1.0 / 30.0, 0.5f}, {1.0 / 15.0, 1.f}, {0.2, 1.f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame time " << c.dt);
    const glm::vec3 start = Position();
    PressAt(start, c.dt);  // grabbed at its centre: the goal is where it already is
    EXPECT_LT(glm::length(Position() - start), 1e-4f);
    // The direction flips with the sign of x, so successive cases swing back and forth and no goal
    // reaches the limits, which would spoil the measured share.
    const glm::vec3 goal = start + glm::vec3(1.2f, 0.f, 2.f) * (start.x > 0.f ? -1.f : 1.f);
    MoveTo(goal, c.dt);
    EXPECT_NEAR(glm::length(Position() - (start + (goal - start) * c.share)), 0.f, 2e-3f);
    input.Release();
    Frame(c.dt);
  }
}

// Pulls along one axis must leave the other coordinate alone, and the last case checks a corner
// where both limits apply together.
TEST_F(MouseDriveTest, DraggingFarOutParksTheObjectOnTheLimits) {
  const struct {
    glm::vec3 pull;
    glm::vec3 parked;
  } cases[] = {
      {{40.f, 0.f, 0.f}, {2.25f, 0.5f, -1.f}},     {{-40.f, 0.f, 0.f}, {-2.25f, 0.5f, -1.f}},
      {{0.f, 0.f, 40.f}, {0.5f, 0.5f, 4.75f}},     {{0.f, 0.f, -40.f}, {0.5f, 0.5f, -4.75f}},
      {{-30.f, 0.f, 30.f}, {-2.25f, 0.5f, 4.75f}},
  };
  for (const auto& c : cases) {
    drive->transform().SetPosition({0.5f, 0.5f, -1.f});
    const glm::vec3 grab = Position();
    PressAt(grab);
    for (int i = 0; i < 60; ++i) {
      MoveTo(grab + c.pull * (static_cast<float>(i + 1) / 60.f));
      // Checked after every step, since passing the limit briefly and returning would go unnoticed
      // at the end.
      ASSERT_LE(std::abs(Position().x), 2.25f + 1e-5f);
      ASSERT_LE(std::abs(Position().z), 4.75f + 1e-5f);
    }
    // At a quarter of the remaining way per frame, 0.75^30 leaves about 0.0002 of the gap, well
    // inside the tolerance.
    Frames(30);
    EXPECT_NEAR(glm::length(Position() - c.parked), 0.f, 1e-3f) << c.pull.x << ", " << c.pull.z;
    input.Release();
    Frame(1.0 / 60.0);
  }
}

TEST_F(MouseDriveTest, AnOffCentreGrabKeepsTheGrabbedPointUnderThePointerUntilRelease) {
  const glm::vec3 start = Position();
  const glm::vec3 grab = start + glm::vec3(0.6f, 0.f, -0.4f);
  PressAt(grab);
  EXPECT_TRUE(drive->dragging);
  // The offset runs from the grabbed point to the object. The pointer later ends at (0.1, 0.5,
  // 0.1), so the object should settle at (-0.5, 0.5, 0.5).
  EXPECT_NEAR(glm::length(drive->offset - glm::vec3(-0.6f, 0.f, 0.4f)), 0.f, 1e-3f);
  const glm::vec3 pointer = grab + glm::vec3(-1.f, 0.f, 1.5f);
  MoveTo(pointer);
  Frames(40);
  EXPECT_NEAR(glm::length(Position() - (pointer + drive->offset)), 0.f, 1e-3f) << "not snapped to its centre";
  input.Release();
  Frame(1.0 / 60.0);
  EXPECT_FALSE(drive->dragging);
  const glm::vec3 released = Position();
  input.Move(Screen(pointer + glm::vec3(1.f, 0.f, 0.f)));
  Frames(10);
  EXPECT_EQ(Position(), released);
}

TEST_F(MouseDriveTest, AnObjectMovedOffItsHeightIsDrawnBackWhileDragging) {
  const glm::vec3 start = Position();
  drive->transform().SetPosition(start + glm::vec3(0.f, 1.5f, 0.f));  // raised by other code before the grab
  PressAt(start);
  // The plane keeps the height taken on the first frame, 0.5, so one frame closes a quarter of the
  // 1.5 gap: 2 - 0.375 = 1.625.
  EXPECT_NEAR(Position().y, 2.f + (0.5f - 2.f) * 0.25f, 1e-4f) << "the grab's height is not kept";
  Frames(40);
  EXPECT_NEAR(Position().y, 0.5f, 1e-4f);
  drive->transform().SetPosition(Position() - glm::vec3(0.f, 1.f, 0.f));  // and lowered during the drag
  Frames(40);
  EXPECT_NEAR(Position().y, 0.5f, 1e-4f);
  EXPECT_NEAR(glm::length(Position() - start), 0.f, 1e-3f) << "the pointer did not move";
}

// Level rays are parallel to the crate's horizontal plane and give no point to grab. The later
// move shows that a press that failed does not turn into a drag while the button is held.
TEST_F(MouseDriveTest, ACameraLookingAlongTheGroundNeverStartsADrag) {
  camera->transform().SetPosition({0.f, 0.5f, -10.f});
  camera->transform().SetLocalEulerAngles({0.f, 0.f, 0.f});  // orthographic: every ray runs level
  const glm::vec3 start = Position();
  input.Press({270.f, 400.f});
  Frame(1.0 / 60.0);
  input.Move({400.f, 700.f});
  Frames(10);
  EXPECT_FALSE(drive->dragging);
  EXPECT_EQ(Position(), start);
}

}  // namespace
