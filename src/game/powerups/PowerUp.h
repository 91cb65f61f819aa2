#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// A power-up button of the HUD with its locked and unlocked forms. A click on
// an unlocked button asks GameManager for the power-up its id names; a locked
// one does nothing.
class PowerUp : public engine::Component {
  SINKHOLE_COMPONENT(PowerUp)
 public:
  // The id each button passes as its click argument.
  enum Id { kHoleSize = 0, kMagnet = 1, kFreeze = 2 };

  bool isUnlocked = false;
  engine::Ref<engine::GameObject> unlockedForm;
  engine::Ref<engine::GameObject> lockedForm;

  void Unlock();
  void OnClicked(int id);

  static void Describe(engine::ComponentTypeBuilder<PowerUp>& t) {
    t.Field("lockedForm", &PowerUp::lockedForm)
        .Field("unlockedForm", &PowerUp::unlockedForm)
        .Method("OnClicked", &PowerUp::OnClicked);
  }
};

}  // namespace game
