#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// One skin of the skins screen. Whether the skin is owned is stored under the
// button object's name (1 once bought or unlocked), so that name is the
// skin's key for good; the caption on the first child names its design event.
class SkinButton : public engine::Component {
  SINKHOLE_COMPONENT(SkinButton)
 public:
  engine::Ref<engine::GameObject> tick;
  engine::Ref<engine::GameObject> coinsHolder;
  engine::Ref<engine::GameObject> rewHolder;
  engine::Ref<engine::Text> coinsValueTxt;  // authored with the price; never written here
  int index = 0;
  bool byDefaultUnlock = false;
  bool isOnCash = false;  // bought with coins; otherwise unlocked by a rewarded video
  int price = 100;
  engine::Ref<engine::GameObject> outOfCoinsPanel;

  void Start() override;
  // Badges for a skin not owned yet; the tick for the chosen one.
  void UpdateStatus();
  // Selects an owned skin, or buys it (coins or a video) and then selects it.
  void OnClicked();
  // Records the skin as owned and selects it; also the reward of a video skin.
  void ApplySkin();

  bool IsOwned() const;

  static void Describe(engine::ComponentTypeBuilder<SkinButton>& t);
};

}  // namespace game
