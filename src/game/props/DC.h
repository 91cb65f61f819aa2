#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// Records, when created, how far its object stands from a target; only there to be inspected.
class DC : public engine::Component {
  SINKHOLE_COMPONENT(DC)
 public:
  float Distance = 0.f;  // world units
  engine::Ref<engine::Transform> Target;

  void Awake() override;

  static void Describe(engine::ComponentTypeBuilder<DC>& t) { t.Field("Target", &DC::Target); }
};

}  // namespace game
