#pragma once
#include <glm/glm.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/geometry/Ray.h"
#include "engine/render/Camera.h"

namespace game {

// Drags its object over the horizontal plane at its starting height with the
// primary pointer: the grab offset is kept, the motion smoothed and held
// inside a fixed rectangle. A press anywhere whose ray meets the plane starts a drag.
class MouseDrive : public engine::Component {
  SINKHOLE_COMPONENT(MouseDrive)
 public:
  static constexpr float kMinX = -2.25f, kMaxX = 2.25f;
  static constexpr float kMinZ = -4.75f, kMaxZ = 4.75f;

  engine::Ref<engine::Camera> cam;  // the main camera when unset
  float moveSpeed = 15.f;           // each frame covers min(1, moveSpeed × frame time) of the way left
  glm::vec3 offset{0.f};            // object position minus the grabbed ground point
  float fixedY = 0.f;
  bool dragging = false;
  engine::Plane groundPlane;

  void Start() override;
  void Update() override;

  static void Describe(engine::ComponentTypeBuilder<MouseDrive>& t);
};

}  // namespace game
