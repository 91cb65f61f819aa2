#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/AbstractSingleton.h"
#include "game/ui/OnBoaringManager.h"

namespace game {

// The interface of the gameplay scene: screens, HUD, level bar, input blocking.
class UIManager : public AbstractSingleton<UIManager> {
  SINKHOLE_COMPONENT(UIManager)
 public:
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::GameObject> upgradeBtn;
  engine::Ref<engine::GameObject> TapScreen;
  engine::Ref<engine::GameObject> inGameScreen;
  engine::Ref<engine::GameObject> winScreen;
  engine::Ref<engine::GameObject> loseScreen;
  engine::Ref<engine::GameObject> loseScreen_Special;
  engine::Ref<engine::GameObject> joystick;
  engine::Ref<OnBoaringManager> onBoaringManager;

  void Start() override;
  // Redraws the five-step level bar from the stored "Level".
  void SetLevelBar();
  void ShowPowerUpButtons();
  void ShowOnBoaring();
  // True while none of the input-blocking panels is active.
  bool DetectInput() const;
  // Waits, hides the in-game HUD, plays the clip with its pulse, shows the screen.
  engine::Routine ShowScreen(engine::Ref<engine::GameObject> screen, float delay,
                             std::shared_ptr<engine::AudioClip> clip);

  static void Describe(engine::ComponentTypeBuilder<UIManager>& t) {
    t.Field("levelText", &UIManager::levelText)
        .Field("upgradeBtn", &UIManager::upgradeBtn)
        .Field("TapScreen", &UIManager::TapScreen)
        .Field("inGameScreen", &UIManager::inGameScreen)
        .Field("winScreen", &UIManager::winScreen)
        .Field("loseScreen", &UIManager::loseScreen)
        .Field("loseScreen_Special", &UIManager::loseScreen_Special)
        .Field("joystick", &UIManager::joystick)
        .Field("onBoaringManager", &UIManager::onBoaringManager);
  }
};

}  // namespace game
