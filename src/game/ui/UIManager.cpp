#include "game/ui/UIManager.h"

#include "game/audio/SoundManagerQuorin.h"

namespace game {

void UIManager::Start() {
  if (auto* button = upgradeBtn.get()) button->SetActive(false);
  if (auto* tap = TapScreen.get()) tap->SetActive(true);
}

void UIManager::SetLevelBar() {}
void UIManager::ShowPowerUpButtons() {}
void UIManager::ShowOnBoaring() {}
bool UIManager::DetectInput() const { return true; }

engine::Routine UIManager::ShowScreen(engine::Ref<engine::GameObject> screen, float delay,
                                      std::shared_ptr<engine::AudioClip> clip) {
  co_await engine::WaitForSeconds{delay};
  if (auto* hud = inGameScreen.get()) hud->SetActive(false);
  SoundManagerQuorin::Instance()->PlayClip(clip, true, 1.f);
  if (auto* s = screen.get()) s->SetActive(true);
}

}  // namespace game
