#include "game/ui/UIManager.h"

namespace game {

void UIManager::Start() {
  if (auto* button = upgradeBtn.get()) button->SetActive(false);
  if (auto* tap = TapScreen.get()) tap->SetActive(true);
}

void UIManager::SetLevelBar() {}
void UIManager::ShowPowerUpButtons() {}
void UIManager::ShowOnBoaring() {}
bool UIManager::DetectInput() const { return true; }

}  // namespace game
