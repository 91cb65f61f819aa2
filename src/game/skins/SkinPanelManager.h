#pragma once
#include <memory>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/skins/SkinButton.h"

namespace game {

// The skins screen: the coin total, one button per skin, the preview of the
// chosen skin, the add-coins offer and the out-of-coins notice. It refreshes
// each time it opens.
class SkinPanelManager : public engine::Component {
  SINKHOLE_COMPONENT(SkinPanelManager)
 public:
  static constexpr int kCoinsOffer = 500;

  std::vector<engine::Ref<SkinButton>> skinBtns;
  engine::Ref<engine::Image> activeSkinImage;
  std::vector<std::shared_ptr<engine::Sprite>> skinSprites;
  engine::Ref<engine::Text> totalCoinsTxt;
  engine::Ref<engine::GameObject> outOfCoinsObj;

  void OnEnable() override;
  void UpdateSkinsData();
  // A rewarded video for kCoinsOffer coins.
  void OnClickAddCoins();
  void CoinsAdded();
  // Back to the notice's hidden resting pose.
  void CloseOutOfCoinAnim();

  static void Describe(engine::ComponentTypeBuilder<SkinPanelManager>& t);
};

}  // namespace game
