#pragma once
#include <glm/glm.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/geometry/Ray.h"

namespace engine {

// A camera looking along its object's forward (+z) axis, its right (+x) to the
// right of the screen and its up (+y) up. Screen points are
// pixels with the origin at the bottom-left; viewport points run 0..1.
class Camera : public Component {
  SINKHOLE_COMPONENT(Camera)
 public:
  Camera() { Enlist(); }  // found every frame by those who ask for the main camera
  bool orthographic = true;
  float orthographicSize = 10.f;  // half the view's height in world units
  float fieldOfView = 60.f;       // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  glm::vec4 backgroundColor{0.55f, 0.78f, 0.95f, 1.f};

  // The first active camera tagged "MainCamera" (in creation order).
  static Camera* main();

  float aspect() const;
  glm::vec2 screenSize() const;
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;
  Ray ScreenPointToRay(const glm::vec2& pixel) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

  static void Describe(ComponentTypeBuilder<Camera>& t) {
    t.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor);
  }
};

}  // namespace engine
