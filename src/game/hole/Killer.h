#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace game {

class Scalar;

// The trigger below the ground: counts each fallen object once on entry and
// removes it on exit.
class Killer : public engine::Component {
  SINKHOLE_COMPONENT(Killer)
 public:
  engine::Ref<Scalar> scalar;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Describe(engine::ComponentTypeBuilder<Killer>& t);
};

}  // namespace game
