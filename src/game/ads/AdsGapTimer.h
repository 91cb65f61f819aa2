#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The minimum gap between full-screen ads, counted in scaled time from the
// latest restart (and from the app's start). A missing timer counts as not ready.
class AdsGapTimer : public engine::Component {
  SINKHOLE_COMPONENT(AdsGapTimer)
 public:
  static inline engine::Ref<AdsGapTimer> instance;
  float timeLeft = 20.f;  // the gap; the remote configuration may replace it
  float time = 0.f;
  bool canShowAd = false;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void ResetTimer();

  static bool Ready() { return instance && instance->canShowAd; }
  // What the ad managers do whenever a full-screen ad shows: the same as ResetTimer.
  static void Restart() {
    if (AdsGapTimer* t = instance.get()) t->ResetTimer();
  }
  static void Describe(engine::ComponentTypeBuilder<AdsGapTimer>& t) {
    t.Field("timeLeft", &AdsGapTimer::timeLeft).Method("ResetTimer", &AdsGapTimer::ResetTimer);
  }
};

}  // namespace game
