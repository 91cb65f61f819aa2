#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Paces interstitials. A missing timer counts as not ready.
class AdsGapTimer : public engine::Component {
  SINKHOLE_COMPONENT(AdsGapTimer)
 public:
  static inline engine::Ref<AdsGapTimer> instance;
  bool canShowAd = false;
  float timeLeft = 20.f;

  static bool Ready() { return instance && instance->canShowAd; }
  static void Describe(engine::ComponentTypeBuilder<AdsGapTimer>&) {}
};

}  // namespace game
