#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// The HUD's coin counter: shows the wallet at every level start (each start
// reloads the scene, so a claim made on the result screen shows in the next level).
class CoinCounter : public engine::Component {
  SINKHOLE_COMPONENT(CoinCounter)
 public:
  engine::Ref<engine::Text> coinsText;
  void Start() override;
  static void Describe(engine::ComponentTypeBuilder<CoinCounter>& t) { t.Field("coinsText", &CoinCounter::coinsText); }
};

}  // namespace game
