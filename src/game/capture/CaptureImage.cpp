#include "game/capture/CaptureImage.h"

#include "game/audio/SoundManagerQuorin.h"
#include "game/ui/UIManager.h"

namespace game {

void CaptureImage::TakeScreenshot(float wait) {
  // A delay of zero or less lands on the next frame (delayed calls never fire in the frame they are made).
  Invoke("_ShowClick", wait - 0.75f);
  Invoke("PlayClick", (wait - 0.75f) + 0.2f);
  Invoke("_SC", wait);
}

void CaptureImage::_ShowClick() {
  UIManager* ui = UIManager::Instance();
  if (auto* hud = ui->inGameScreen.get()) hud->SetActive(false);
  if (auto* overlay = ui->clickScreen.get()) overlay->SetActive(true);
}

void CaptureImage::PlayClick() {
  SoundManagerQuorin* sound = SoundManagerQuorin::Instance();
  sound->PlayClip(sound->cameraShutter, true, 1.f);
}

void CaptureImage::_SC() {
  if (auto* overlay = UIManager::Instance()->clickScreen.get()) overlay->SetActive(false);
}

}  // namespace game
