/*
 * Switches the gameplay scene's screens and HUD parts on and off, skipping references that are not
 * set. The power-up buttons and onboarding follow GameManager's current level definition, while
 * the level number and the unlocked power-ups are read from Prefs. SelectSkin links the skins
 * screen to the player: SkinButton calls it, and it ends by refreshing SkinPanelManager.
 * ShowScreenWithDelay starts the ShowScreen coroutine, which swaps the HUD for the given screen
 * after a wait.
 */
#include "game/ui/UIManager.h"

#include "engine/render/Camera.h"
#include "engine/settings/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManagerQuorin.h"
#include "game/effects/GameResource.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefsKeys.h"
#include "game/hole/Player.h"
#include "game/powerups/PowerUp.h"

namespace game {

void UIManager::Describe(engine::ComponentTypeBuilder<UIManager>& t) {
  t.Field("_onBoaringManager", &UIManager::_onBoaringManager)
      .Field("_skinPanelManager", &UIManager::_skinPanelManager)
      .Field("panelToBlockInput", &UIManager::panelToBlockInput)
      .Field("winScreen", &UIManager::winScreen)
      .Field("winScreen_mrec", &UIManager::winScreen_mrec)
      .Field("loseScreen", &UIManager::loseScreen)
      .Field("loseScreen_Special", &UIManager::loseScreen_Special)
      .Field("SkinsScreen", &UIManager::SkinsScreen)
      .Field("inGameScreen", &UIManager::inGameScreen)
      .Field("clickScreen", &UIManager::clickScreen)
      .Field("upgradeBtn", &UIManager::upgradeBtn)
      .Field("hole_UP_Btn", &UIManager::hole_UP_Btn)
      .Field("magnet_UP_Btn", &UIManager::magnet_UP_Btn)
      .Field("freeze_UP_Btn", &UIManager::freeze_UP_Btn)
      .Field("levelText", &UIManager::levelText)
      .Field("levelTextBGs", &UIManager::levelTextBGs)
      .Field("levelTexts", &UIManager::levelTexts)
      .Field("joystick", &UIManager::joystick)
      .Field("TapScreen", &UIManager::TapScreen)
      .Field("cubesCounter", &UIManager::cubesCounter)
      .Method("TapToPlay", &UIManager::TapToPlay)
      .Method("SetLevelBar", &UIManager::SetLevelBar)
      .Method("OpenSkins", &UIManager::OpenSkins)
      .Method("CloseSkins", &UIManager::CloseSkins)
      .Method("SelectSkin", &UIManager::SelectSkin);
}

void UIManager::Start() {
  // Stays hidden until ShowPowerUpButtons turns it on.
  if (auto* button = upgradeBtn.get()) button->SetActive(false);
  if (auto* tap = TapScreen.get()) tap->SetActive(true);
}

void UIManager::TapToPlay() {
  if (auto* tap = TapScreen.get()) tap->SetActive(false);
  // A later call still hides the tap screen but does not divide the camera size a second time.
  if (camZoom) return;
  camZoom = true;
  // A smaller orthographic size brings the view closer: 11.5 goes to 10 over one second.
  if (engine::Camera* camera = engine::Camera::main())
    engine::TweenOrthographicSize(*camera, camera->orthographicSize / 1.15f, 1.f);
}

void UIManager::SetLevelBar() {
  const int level = engine::Prefs::GetInt(keys::kLevel, 0);
  // The stored level counts from 0 and the labels from 1: level 7 gives base 5 and labels 6 to 10.
  // Negative levels use the first block, since -7 would otherwise give a base of -5.
  const int base = level < 0 ? 0 : 5 * (level / 5);
  for (int i = 0; i < 5 && i < static_cast<int>(levelTexts.size()); ++i)
    if (auto* label = levelTexts[i].get()) label->text = std::to_string(base + 1 + i);
  // Finds the marker within the block: level 7 gives r = 3, so entry 2, the one labelled 8, and
  // its first child. Level 9 gives r = 0, which stands for the fifth entry, whose marker is taken
  // from the second child.
  const int r = (level + 1) % 5;
  const int entry = r > 0 ? r - 1 : 4;
  const int child = r > 0 ? 0 : 1;
  if (entry >= static_cast<int>(levelTextBGs.size())) return;
  engine::Transform* background = levelTextBGs[entry].get();
  if (background && child < background->childCount()) background->GetChild(child)->SetLocalScale(glm::vec3(1.f));
}

void UIManager::ShowPowerUpButtons() {
  GameManager* gm = GameManager::Instance();
  // The level's unlocks are stored before the flags are read below, so a power-up it introduces is
  // unlocked in this same call. The flags are not cleared here, so it stays unlocked on later
  // levels that do not use it.
  if (const LevelDefinition* d = gm->curLevelDefinition.get()) {
    if (d->useHolePowerUp) engine::Prefs::SetInt(keys::kHolePowerUpUnlocked, 1);
    if (d->useMagnetPowerUp) engine::Prefs::SetInt(keys::kMagnetPowerUpUnlocked, 1);
    if (d->useFreezePowerUp) engine::Prefs::SetInt(keys::kFreezePowerUpUnlocked, 1);
  }
  const std::pair<const char*, engine::GameObject*> buttons[] = {
      {keys::kHolePowerUpUnlocked, hole_UP_Btn.get()},
      {keys::kMagnetPowerUpUnlocked, magnet_UP_Btn.get()},
      {keys::kFreezePowerUpUnlocked, freeze_UP_Btn.get()},
  };
  for (const auto& [key, button] : buttons)
    if (button && engine::Prefs::GetInt(key, 0) == 1)
      if (auto* powerUp = button->GetComponent<PowerUp>()) powerUp->Unlock();
  if (auto* button = upgradeBtn.get()) button->SetActive(true);
}

void UIManager::ShowOnBoaring() {
  const LevelDefinition* d = GameManager::Instance()->curLevelDefinition.get();
  // ShowOnBoarding itself turns away a panel already seen, so no check is needed here.
  if (d && d->isOnBoardingLevel)
    if (auto* onboarding = _onBoaringManager.get()) onboarding->ShowOnBoarding(d->onBoardingId);
}

void UIManager::OpenSkins() {
  if (auto* skins = SkinsScreen.get()) skins->SetActive(true);
}

void UIManager::CloseSkins() {
  if (auto* skins = SkinsScreen.get()) skins->SetActive(false);
}

void UIManager::SelectSkin(int value) {
  if (Player* player = world().FindFirstActive<Player>()) player->SetSkin(value);
  if (auto* skins = SkinsScreen.get()) skins->SetActive(false);
  // Comes last, so the buttons show the ownership that ApplySkin stored just before calling here.
  // It does not depend on a player having been found.
  if (auto* panel = _skinPanelManager.get()) panel->UpdateSkinsData();
}

void UIManager::ShowResourceCounters(engine::GameObject* level) {
  engine::GameObject* counter = cubesCounter.get();
  if (!counter) return;
  // A null level counts as one without cubes, so the counter is hidden.
  bool cubes = false;
  if (level)
    for (const GameResource* r : level->GetComponentsInChildren<GameResource>(true))
      cubes = cubes || r->resourseType == ResourceManager::ResourseType::Cube;
  counter->SetActive(cubes);
}

bool UIManager::DetectInput() const {
  // Uses the state in the hierarchy, so a panel that is itself active inside a hidden parent does
  // not block input.
  for (const auto& panel : panelToBlockInput)
    if (auto* p = panel.get(); p && p->activeInHierarchy()) return false;
  return true;
}

void UIManager::ShowScreenWithDelay(engine::Ref<engine::GameObject> screen, float delay,
                                    std::shared_ptr<engine::AudioClip> clip) {
  StartCoroutine(ShowScreen(std::move(screen), delay, std::move(clip)));
}

// Takes its parameters by value because it resumes after the caller has returned; they live in the
// coroutine's frame across the wait, where references could dangle.
engine::Routine UIManager::ShowScreen(engine::Ref<engine::GameObject> screen, float delay,
                                      std::shared_ptr<engine::AudioClip> clip) {
  co_await engine::WaitForSeconds{delay};
  // The references are looked up only after the wait, so an object that went away in the meantime
  // is skipped.
  if (auto* hud = inGameScreen.get()) hud->SetActive(false);
  SoundManagerQuorin::Instance()->PlayClip(clip, true, 1.f);
  if (auto* s = screen.get()) s->SetActive(true);
}

}  // namespace game
