/*
 * Builds a camera's view and projection matrices from its object's placement and its lens fields,
 * and uses them to map points between the world, the viewport and screen pixels. Both directions
 * share the same two matrices and screenSize, so a pixel's ray and a projected point agree.
 * Nothing is cached: each call works from the current fields and transform.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

Camera* Camera::main() {
  World* world = World::Current();
  if (!world) return nullptr;
  for (Camera* c : world->Roster<Camera>())
    if (!c->isDestroyed() && c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

glm::vec2 Camera::screenSize() const {
  const Input* input = world().services().input;
  return input ? glm::vec2(input->screenWidth(), input->screenHeight()) : glm::vec2(540.f, 960.f);
}

float Camera::aspect() const {
  const glm::vec2 s = screenSize();
  return s.y > 0.f ? s.x / s.y : 1.f;
}

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // The object's scale is left out, so scaling it does not stretch the view.
  const glm::mat4 placement = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
  // The camera looks along its +z, GL along -z: flip z, so the object's right stays right on screen.
  return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(placement);
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    // With size 10 on a 540x960 screen the aspect is 0.5625, so the view reaches 10 units up and
    // down and 5.625 to each side.
    const float h = orthographicSize, w = orthographicSize * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel) const {
  const glm::vec2 size = screenSize();
  // Pixels 0..size become -1..1: on a 540-wide screen, x = 0 gives -1, 270 gives 0 and 540 gives
  // 1.
  const glm::vec2 ndc = {pixel.x / size.x * 2.f - 1.f, pixel.y / size.y * 2.f - 1.f};
  const glm::mat4 inverse = glm::inverse(projectionMatrix() * viewMatrix());
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.f, 1.f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.f, 1.f);
  // Undoing a perspective projection leaves w other than 1, so both points are divided by it
  // before they are subtracted. The ray starts on the near plane, not at the camera.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.f);
  glm::vec4 clip = projectionMatrix() * view;
  clip /= clip.w;
  // View space looks along -z, so the negated z is the distance in front of the camera in world
  // units, and is negative behind it.
  return {clip.x * 0.5f + 0.5f, clip.y * 0.5f + 0.5f, -view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  const glm::vec2 size = screenSize();
  return {v.x * size.x, v.y * size.y, v.z};
}

}  // namespace engine
