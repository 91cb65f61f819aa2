/*
 * Turns pointer input into a smoothed drag over a level plane. Start fixes the plane at the
 * object's height, and Update casts the pointer onto it, then handles press, hold and release in
 * that order, so the grab offset is ready before the first move.
 */
#include "game/props/MouseDrive.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game {

void MouseDrive::Describe(engine::ComponentTypeBuilder<MouseDrive>& t) {
  t.Field("cam", &MouseDrive::cam).Field("moveSpeed", &MouseDrive::moveSpeed);
}

void MouseDrive::Start() {
  if (!cam) cam = engine::Camera::main();
  fixedY = transform().position().y;
  groundPlane = engine::Plane::Through({0.f, 1.f, 0.f}, {0.f, fixedY, 0.f});
}

void MouseDrive::Update() {
  const engine::Camera* camera = cam.get();
  const engine::Input* input = world().services().input;
  if (!camera || !input) return;
  const engine::Ray ray = camera->ScreenPointToRay(input->mousePosition());
  std::optional<glm::vec3> ground;
  if (const auto distance = groundPlane.Raycast(ray)) ground = ray.GetPoint(*distance);
  if (ground && !(std::isfinite(ground->x) && std::isfinite(ground->z)))
    ground.reset();  // a ray nearly along the ground

  if (input->GetMouseButtonDown(0) && ground) {
    // Keeping this offset stops the object from jumping to the pointer when it is grabbed
    // off-centre.
    offset = transform().position() - *ground;
    dragging = true;
  }
  if (dragging && input->GetMouseButton(0) && ground) {
    // The grab's height is ignored: the object is drawn back to fixedY.
    const glm::vec3 goal{std::clamp(ground->x + offset.x, kMinX, kMaxX), fixedY,
                         std::clamp(ground->z + offset.z, kMinZ, kMaxZ)};
    // At speed 15 a 0.02 s frame covers 0.3 of the way left; a 0.1 s frame would give 1.5, and the
    // clamp to 1 prevents overshooting the goal.
    const float f = std::clamp(moveSpeed * world().time().deltaTime, 0.f, 1.f);
    const glm::vec3 position = transform().position();
    transform().SetPosition(position + (goal - position) * f);
  }
  if (input->GetMouseButtonUp(0)) dragging = false;
}

}  // namespace game
