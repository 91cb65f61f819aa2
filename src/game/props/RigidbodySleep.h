#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace game {

// Puts its prop's body to sleep on the first frame, so a stack stays put until something touches it.
class RigidbodySleep : public engine::Component {
  SINKHOLE_COMPONENT(RigidbodySleep)
 public:
  void Start() override;

  static void Describe(engine::ComponentTypeBuilder<RigidbodySleep>&) {}
};

}  // namespace game
