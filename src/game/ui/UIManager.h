#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/AbstractSingleton.h"

namespace game {

// The interface of the gameplay scene: screens, HUD, level bar, input blocking.
class UIManager : public AbstractSingleton<UIManager> {
  SINKHOLE_COMPONENT(UIManager)
 public:
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::GameObject> upgradeBtn;
  engine::Ref<engine::GameObject> TapScreen;

  void Start() override;
  // Redraws the five-step level bar from the stored "Level".
  void SetLevelBar();
  void ShowPowerUpButtons();
  void ShowOnBoaring();
  // True while none of the input-blocking panels is active.
  bool DetectInput() const;

  static void Describe(engine::ComponentTypeBuilder<UIManager>& t) {
    t.Field("levelText", &UIManager::levelText)
        .Field("upgradeBtn", &UIManager::upgradeBtn)
        .Field("TapScreen", &UIManager::TapScreen);
  }
};

}  // namespace game
