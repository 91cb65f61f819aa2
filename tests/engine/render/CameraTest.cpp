#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {

// The camera's right is the screen's right: content is laid out in those terms
// (LeftEyeMount sits at -x), and a mirrored view would swap every side.
TEST(Camera, WorldSidesLandOnTheSameScreenSides) {
  engine::World world;
  engine::Input input;
  input.SetScreenSize(540, 960);
  world.services().input = &input;
  engine::GameObject& o = world.CreateObject("Main Camera");
  o.transform().SetPosition({0, 13, -9.2f});
  o.transform().SetLocalEulerAngles({52, 0, 0});  // as the gameplay scene has it
  auto& camera = o.AddComponent<engine::Camera>();
  camera.orthographicSize = 7.f;

  const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 270.f, 1e-3);
  const struct {
    glm::vec3 world;
    int right, up;  // expected sign of the screen offset from the centre
  } cases[] = {
      {{2, 0, 0}, +1, 0}, {{-2, 0, 0}, -1, 0}, {{0, 0, 3}, 0, +1}, {{0, 0, -3}, 0, -1}, {{0, 2, 0}, 0, +1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
    const glm::vec3 s = camera.WorldToScreenPoint(c.world);
    if (c.right) {
      EXPECT_EQ(s.x > centre.x, c.right > 0);
    } else {
      EXPECT_NEAR(s.x, centre.x, 1e-3);
    }
    if (c.up) {
      EXPECT_EQ(s.y > centre.y, c.up > 0);
    }
    EXPECT_GT(s.z, 0.f) << "in front of the camera";
    // Picking goes back through the same point.
    const engine::Ray ray = camera.ScreenPointToRay({s.x, s.y});
    const glm::vec3 toPoint = c.world - ray.origin;
    EXPECT_LT(glm::length(toPoint - ray.direction * glm::dot(toPoint, ray.direction)), 1e-3f);
  }
}

}  // namespace
