#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// Keeps its object (a camera) facing a target every frame, world up kept up.
class CameraFollow : public engine::Component {
  SINKHOLE_COMPONENT(CameraFollow)
 public:
  engine::Ref<engine::Transform> look;

  void Update() override;

  static void Describe(engine::ComponentTypeBuilder<CameraFollow>& t) { t.Field("look", &CameraFollow::look); }
};

}  // namespace game
