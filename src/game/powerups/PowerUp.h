#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// A power-up button of the HUD with its locked and unlocked forms.
class PowerUp : public engine::Component {
  SINKHOLE_COMPONENT(PowerUp)
 public:
  engine::Ref<engine::GameObject> lockedForm;
  engine::Ref<engine::GameObject> unlockedForm;
  bool isUnlocked = false;

  void Unlock();

  static void Describe(engine::ComponentTypeBuilder<PowerUp>& t) {
    t.Field("lockedForm", &PowerUp::lockedForm).Field("unlockedForm", &PowerUp::unlockedForm);
  }
};

}  // namespace game
