#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/AbstractSingleton.h"
#include "game/skins/SkinPanelManager.h"
#include "game/ui/OnBoaringManager.h"

namespace game {

// The interface of the gameplay scene: tap-to-play, HUD and level bar, the
// result screens, input blocking and the onboarding panels.
class UIManager : public AbstractSingleton<UIManager> {
  SINKHOLE_COMPONENT(UIManager)
 public:
  engine::Ref<OnBoaringManager> _onBoaringManager;
  engine::Ref<SkinPanelManager> _skinPanelManager;
  std::vector<engine::Ref<engine::GameObject>> panelToBlockInput;
  engine::Ref<engine::GameObject> winScreen;
  engine::Ref<engine::GameObject> winScreen_mrec;
  engine::Ref<engine::GameObject> loseScreen;
  engine::Ref<engine::GameObject> loseScreen_Special;
  engine::Ref<engine::GameObject> SkinsScreen;
  engine::Ref<engine::GameObject> inGameScreen;
  engine::Ref<engine::GameObject> clickScreen;
  engine::Ref<engine::GameObject> upgradeBtn;
  engine::Ref<engine::GameObject> hole_UP_Btn;
  engine::Ref<engine::GameObject> magnet_UP_Btn;
  engine::Ref<engine::GameObject> freeze_UP_Btn;
  engine::Ref<engine::Text> levelText;
  std::vector<engine::Ref<engine::Transform>> levelTextBGs;
  std::vector<engine::Ref<engine::Text>> levelTexts;
  engine::Ref<engine::GameObject> joystick;
  engine::Ref<engine::GameObject> TapScreen;
  engine::Ref<engine::GameObject> cubesCounter;  // shown only in levels that place cubes to collect
  bool camZoom = false;

  void Start() override;
  // Hides the tap screen; the first tap of a scene also zooms the camera in once.
  void TapToPlay();
  // Shows the block of five levels holding the current one, with its marker.
  void SetLevelBar();
  void ShowPowerUpButtons();
  void ShowOnBoaring();
  // True while none of the input-blocking panels is active in the scene.
  bool DetectInput() const;
  // The HUD's skins button and the skins screen's close button.
  void OpenSkins();
  void CloseSkins();
  // Puts on skin `value` (when there is a hole), then closes and refreshes the skins screen.
  void SelectSkin(int value);
  // The cube counter can only change where the level places cubes, so it shows only there.
  void ShowResourceCounters(engine::GameObject* level);
  void ShowScreenWithDelay(engine::Ref<engine::GameObject> screen, float delay,
                           std::shared_ptr<engine::AudioClip> clip);
  // Waits, hides the in-game HUD, plays the clip with its pulse, shows the screen.
  engine::Routine ShowScreen(engine::Ref<engine::GameObject> screen, float delay,
                             std::shared_ptr<engine::AudioClip> clip);

  static void Describe(engine::ComponentTypeBuilder<UIManager>& t);
};

}  // namespace game
