#include "game/powerups/PowerUp.h"

#include "engine/core/GameObject.h"

namespace game {

void PowerUp::Unlock() {
  isUnlocked = true;
  if (auto* locked = lockedForm.get()) locked->SetActive(false);
  if (auto* unlocked = unlockedForm.get()) unlocked->SetActive(true);
}

}  // namespace game
