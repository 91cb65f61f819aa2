/*
 * Unlock sets the flag that OnClicked tests and swaps the two forms; OnClicked then picks the
 * GameManager call by the id it is given, not by anything stored in the button.
 */
#include "game/powerups/PowerUp.h"

#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"

namespace game {

void PowerUp::Unlock() {
  isUnlocked = true;
  if (auto* unlocked = unlockedForm.get()) unlocked->SetActive(true);
  if (auto* locked = lockedForm.get()) locked->SetActive(false);
}

void PowerUp::OnClicked(int id) {
  if (!isUnlocked) return;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  switch (id) {
    case kHoleSize:
      gm->HoleSizePoweUP();
      break;
    case kMagnet:
      gm->MagnetPoweUP();
      break;
    case kFreeze:
      gm->FreezePoweUP();
      break;
    default:
      break;
  }
}

}  // namespace game
