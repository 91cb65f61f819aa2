#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "HoleFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {

// A pointer far outside the screen (a tool, a broken touch driver) gives rays nearly along the
// ground or not finite at all: the hole stays where it was, never at a non-finite position.
TEST_F(HoleFixture, APointerFarOutsideTheScreenNeverMovesTheHoleOffTheNumbers) {
  engine::Input input;
  world.services().input = &input;
  engine::GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform().SetPosition({0.f, 13.f, -9.f});
  cameraObject.transform().SetEulerAngles({52.f, 0.f, 0.f});
  cameraObject.AddComponent<engine::Camera>();
  Build({5}, 40);
  RunFrames(2);
  const float huge = std::numeric_limits<float>::max();
  const glm::vec2 pointers[] = {
      {1e10f, 400.f}, {270.f, 1e10f}, {-1e30f, -1e30f}, {huge, huge}, {std::numeric_limits<float>::infinity(), 400.f}};
  for (const glm::vec2 pointer : pointers) {
    SCOPED_TRACE(testing::Message() << pointer.x << ", " << pointer.y);
    input.Press({270.f, 400.f});
    player->Update();
    input.EndFrame();
    input.Move(pointer);
    player->Update();
    input.EndFrame();
    const glm::vec3 p = player->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << p.x << " " << p.y << " " << p.z;
    input.Release();
    input.EndFrame();
  }
  RunFrames(3);  // the ground's cut-out is rebuilt around the hole where it stands
}

}  // namespace
