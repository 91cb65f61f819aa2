#include <gtest/gtest.h>

#include "HoleFixture.h"
#include "engine/allocations/HeapCounter.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {

TEST_F(HoleFixture, TheSteeringStepAllocatesNothing) {
  engine::Input input;
  world.services().input = &input;
  engine::GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform().SetPosition({0.f, 13.f, -9.f});
  cameraObject.transform().SetEulerAngles({52.f, 0.f, 0.f});
  cameraObject.AddComponent<engine::Camera>();
  Build({5}, 40);
  RunFrames(2);
  input.Press({270.f, 400.f});
  player->Update();  // the press frame, outside the count
  input.EndFrame();
  const uint64_t before = engine::HeapAllocations();
  for (int i = 0; i < 120; ++i) {
    input.Move({270.f + i, 400.f + i * 0.5f});
    player->Update();
    input.EndFrame();
  }
  EXPECT_EQ(engine::HeapAllocations() - before, 0u);
  EXPECT_NE(player->transform().position(), glm::vec3(0.f)) << "it did steer";
}

}  // namespace
