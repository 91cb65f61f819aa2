#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The secondary ad network's manager; absent until that network is wired in.
class AdMob : public engine::Component {
  SINKHOLE_COMPONENT(AdMob)
 public:
  static inline engine::Ref<AdMob> instance;
  void ShowRewardAd() {}
  static void Describe(engine::ComponentTypeBuilder<AdMob>&) {}
};

}  // namespace game
